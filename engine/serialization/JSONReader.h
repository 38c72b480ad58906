#pragma once
// The reader on jsoncpp. jsoncpp throws on mismatched types (member access on an array, a string read as a
// bool, a negative number read as unsigned...), so every access here checks the value's type first and does
// the conversions itself: a malformed data file leaves targets unchanged instead of ending the program.

#include "engine/serialization/VirtualReader.h"

#include <json/json.h>

#include <deque>
#include <string>

namespace DEVizedu2 {

class JSONReader : public VirtualReader {
public:
    JSONReader();
    JSONReader(const JSONReader&) = delete;
    JSONReader& operator=(const JSONReader&) = delete;

    bool enterIndex(unsigned index, int kind) override;
    bool enter(const char* name, int kind) override;
    void leave() override;
    std::string parse(std::istream& in, const std::string& sourceName) override;
    std::string parse(std::istream& in) override;
    bool hasKey(const char* name) override;
    unsigned size() override;
    bool isArray() override;
    bool isObject() override;
    bool isText(const char* name) override;
    bool isTextAt(unsigned index) override;

    void read(const char* name, bool& out) override;
    void read(const char* name, std::string& out) override;
    void read(const char* name, double& out) override;
    void read(const char* name, float& out) override;
    void read(const char* name, unsigned& out) override;
    void read(const char* name, int& out) override;

    void readAt(unsigned index, bool& out) override;
    void readAt(unsigned index, std::string& out) override;
    void readAt(unsigned index, double& out) override;
    void readAt(unsigned index, float& out) override;
    void readAt(unsigned index, unsigned& out) override;
    void readAt(unsigned index, int& out) override;

    [[nodiscard]] const std::string& getSourceName() const { return sourceName; }
    // The whole document, and a copy of another reader's document in place of this one's (at its root), for
    // a file that is parsed once and read many times.
    [[nodiscard]] const Json::Value& document() const { return root; }
    void assign(const Json::Value& document, const std::string& name);

private:
    Json::Value& current() { return *valueStack.back(); }
    // The member of that name of the current object, or null when there is none; never inserts one, so a
    // failed look-up cannot turn into a JSON null member that a later read would zero its target from.
    const Json::Value* member(const char* name);
    // The element at index of the current array, or null when there is none.
    const Json::Value* element(unsigned index);

    // The place of the last element read by index, so that an array read in order (a tile layer's cells)
    // steps from one element to the next instead of searching for each: the parser keeps an array's elements
    // in a tree by index. Forgotten whenever the document changes.
    struct ArrayCursor {
        const Json::Value* array = nullptr;
        Json::Value::const_iterator at;
        unsigned index = 0;
    };
    ArrayCursor cursor;

    std::string sourceName = "None provided";
    std::deque<Json::Value*> valueStack; // the current value at the back; the root is never popped
    Json::Value root{Json::objectValue};
};

} // namespace DEVizedu2
