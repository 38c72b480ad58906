#pragma once
// Builds a document the way a reader walks one: open an object or array, write members into it, close it
// under a name in the enclosing value, and save the root at the end.

#include <ostream>
#include <string>

namespace DEVizedu2 {

class VirtualWriter {
public:
    virtual ~VirtualWriter() = default;

    // Opens a new array (true) or object (false); it becomes the open value.
    virtual void begin(bool isArray) = 0;
    // Closes the open value and puts it into the enclosing one: appended to an array, stored under name in
    // an object.
    virtual void end(const char* name) = 0;
    [[nodiscard]] virtual bool isArray() = 0;
    [[nodiscard]] virtual bool isObject() = 0;
    // Writes the open value, normally the root once every begin has been ended.
    virtual void save(std::ostream& out) = 0;

    // Stores a value under name in the open object, replacing a member of that name.
    virtual void write(const char* name, bool value) = 0;
    virtual void write(const char* name, const std::string& value) = 0;
    virtual void write(const char* name, const char* value) = 0;
    virtual void write(const char* name, double value) = 0;
    virtual void write(const char* name, unsigned value) = 0;
    virtual void write(const char* name, int value) = 0;

    // Adds a value as the new last element of the open array.
    virtual void append(bool value) = 0;
    virtual void append(const std::string& value) = 0;
    virtual void append(const char* value) = 0;
    virtual void append(double value) = 0;
    virtual void append(unsigned value) = 0;
    virtual void append(int value) = 0;
};

} // namespace DEVizedu2
