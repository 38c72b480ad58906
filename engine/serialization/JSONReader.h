#pragma once
// The JSON reader. Documents in the plain form the data files are written in are read quickly into a flat
// document; anything else (comments above all) is parsed by jsoncpp and its tree copied into one, so
// jsoncpp's readings and its error messages hold for it. Values convert as jsoncpp converts them, except
// where jsoncpp would throw (out of range, a negative number read as unsigned, text read as a number): there
// the target is left unchanged, so a malformed data file cannot end the program.

#include "engine/serialization/JsonDocument.h"
#include "engine/serialization/VirtualReader.h"

#include <string>
#include <vector>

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
    [[nodiscard]] const JsonDocument& document() const { return parsed; }
    void assign(const JsonDocument& document, const std::string& name);

private:
    [[nodiscard]] JsonDocument::Index current() const { return valueStack.back(); }
    // The member of that name of the current object, or null when there is none.
    [[nodiscard]] const JsonDocument::Node* member(const char* name) const;
    // The element at index of the current array, or null when there is none.
    [[nodiscard]] const JsonDocument::Node* element(unsigned index) const;
    // Reads the text as jsoncpp does into the current value: what it parsed before an error is kept.
    std::string parseWithLibrary(const std::string& text);
    // A parsed document in place of the current value: the whole document at the root, else that value only.
    void takeDocument(JsonDocument&& document);

    std::string sourceName = "None provided";
    std::vector<JsonDocument::Index> valueStack; // the current value at the back; the root is never popped
    JsonDocument parsed; // an empty object at first
};

} // namespace DEVizedu2
