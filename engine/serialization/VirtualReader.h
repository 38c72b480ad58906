#pragma once
// A cursor over a parsed document: enter a member or an array element, read typed values by key or index,
// leave again. Reading a key that is not there leaves the caller's variable as it was, so a variable's value
// before the read is its default.

#include <istream>
#include <string>

namespace DEVizedu2 {

class VirtualReader {
public:
    // The expected kind of the value `enter` and `enterIndex` move to; any other value expects a JSON null.
    static constexpr int KindObject = 0;
    static constexpr int KindArray = 1;
    static constexpr int KindNull = 2;

    virtual ~VirtualReader() = default;

    // Makes element index of the current array current when it is of the expected kind; false otherwise,
    // and the current value stays as it was.
    virtual bool enterIndex(unsigned index, int kind) = 0;
    // Makes member name of the current object current when it is of the expected kind; false otherwise,
    // and the current value stays as it was. Call leave only after an enter that returned true.
    virtual bool enter(const char* name, int kind) = 0;
    // Goes back to the enclosing value; at the root it does nothing.
    virtual void leave() = 0;
    // Reads a whole document into the current value. A syntax error keeps what was read before it. Returns
    // why the text does not parse (the parser's message with its line and column), empty when it parses.
    virtual std::string parse(std::istream& in, const std::string& sourceName) = 0;
    virtual std::string parse(std::istream& in) = 0;
    [[nodiscard]] virtual bool hasKey(const char* name) = 0;
    // Elements of the current array, members of the current object, 0 for any other value.
    [[nodiscard]] virtual unsigned size() = 0;
    [[nodiscard]] virtual bool isArray() = 0;
    [[nodiscard]] virtual bool isObject() = 0;
    // Whether the member of that name of the current object, or element index of the current array, is a
    // string; a reader that must not take text for a number or a flag asks first.
    [[nodiscard]] virtual bool isText(const char* name) = 0;
    [[nodiscard]] virtual bool isTextAt(unsigned index) = 0;

    virtual void read(const char* name, bool& out) = 0;
    virtual void read(const char* name, std::string& out) = 0;
    virtual void read(const char* name, double& out) = 0;
    virtual void read(const char* name, float& out) = 0;
    virtual void read(const char* name, unsigned& out) = 0;
    virtual void read(const char* name, int& out) = 0;

    virtual void readAt(unsigned index, bool& out) = 0;
    virtual void readAt(unsigned index, std::string& out) = 0;
    virtual void readAt(unsigned index, double& out) = 0;
    virtual void readAt(unsigned index, float& out) = 0;
    virtual void readAt(unsigned index, unsigned& out) = 0;
    virtual void readAt(unsigned index, int& out) = 0;
};

} // namespace DEVizedu2
