/*
 * Builds a jsoncpp tree from the inside out and prints it as indented text. The container being
 * filled sits at the back of the deque; when it ends it moves into the one before it, as an
 * element of an array or under the given name in an object. Scalars take the same way through
 * store and add, which pass over what the open value cannot hold. Each begin needs its end before
 * save, which prints the value at the back.
 */
#include "engine/serialization/JSONWriter.h"

#include <utility>

namespace DEVizedu2 {
namespace {
constexpr const char* Indentation = "  ";
}

JSONWriter::JSONWriter()
{
    openValues.emplace_back(Json::objectValue);
}

void JSONWriter::begin(bool isArray)
{
    openValues.emplace_back(isArray ? Json::arrayValue : Json::objectValue);
}

void JSONWriter::end(const char* name)
{
    // The root has nothing to be put into; it stays open for save.
    if (openValues.size() <= 1)
        return;
    // Taken out before the pop destroys it; afterwards the back is the parent, whose kind decides
    // whether the name is used.
    Json::Value closed = std::move(openValues.back());
    openValues.pop_back();
    if (openValues.back().isArray())
        add(std::move(closed));
    else
        store(name, std::move(closed));
}

bool JSONWriter::isArray()
{
    return openValues.back().isArray();
}

bool JSONWriter::isObject()
{
    return openValues.back().isObject();
}

void JSONWriter::save(std::ostream& out)
{
    // The styled writer ends the document with its line end.
    Json::StyledStreamWriter styled(Indentation);
    styled.write(out, openValues.back());
}

void JSONWriter::store(const char* name, Json::Value value)
{
    // A second store under one name replaces the first value; a null name stores nothing.
    if (name && openValues.back().isObject())
        openValues.back()[name] = std::move(value);
}

void JSONWriter::add(Json::Value value)
{
    if (openValues.back().isArray())
        openValues.back().append(std::move(value));
}

void JSONWriter::write(const char* name, bool value) { store(name, Json::Value(value)); }
void JSONWriter::write(const char* name, const std::string& value) { store(name, Json::Value(value)); }
void JSONWriter::write(const char* name, const char* value)
{
    // A null pointer leaves the member out, so the key is absent instead of holding null.
    if (value)
        store(name, Json::Value(value));
}
void JSONWriter::write(const char* name, double value) { store(name, Json::Value(value)); }
void JSONWriter::write(const char* name, unsigned value) { store(name, Json::Value(value)); }
void JSONWriter::write(const char* name, int value) { store(name, Json::Value(value)); }

void JSONWriter::append(bool value) { add(Json::Value(value)); }
void JSONWriter::append(const std::string& value) { add(Json::Value(value)); }
void JSONWriter::append(const char* value)
{
    if (value)
        add(Json::Value(value));
}
void JSONWriter::append(double value) { add(Json::Value(value)); }
void JSONWriter::append(unsigned value) { add(Json::Value(value)); }
void JSONWriter::append(int value) { add(Json::Value(value)); }

} // namespace DEVizedu2
