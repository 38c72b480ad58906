#include "engine/serialization/JSONReader.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <sstream>
#include <string>

#include "engine/serialization/PlainJson.h"

namespace DEVizedu2 {
namespace {

bool isKind(const Json::Value& value, int kind)
{
    switch (kind) {
    case VirtualReader::KindObject: return value.isObject();
    case VirtualReader::KindArray: return value.isArray();
    default: return value.isNull();
    }
}

// Converts a JSON scalar to an integer type the way jsoncpp does (reals truncate, booleans give 0 or 1,
// null gives 0), except that where jsoncpp would throw (out of range, negative into unsigned, strings)
// the target is left unchanged.
template <class Int>
void convertInteger(const Json::Value& value, Int& out)
{
    constexpr auto lowest = std::numeric_limits<Int>::min();
    constexpr auto highest = std::numeric_limits<Int>::max();
    switch (value.type()) {
    case Json::nullValue: out = 0; break;
    case Json::booleanValue: out = value.asBool() ? 1 : 0; break;
    case Json::intValue: {
        const std::int64_t v = value.asLargestInt();
        if (v >= static_cast<std::int64_t>(lowest) && v <= static_cast<std::int64_t>(highest))
            out = static_cast<Int>(v);
        break;
    }
    case Json::uintValue: {
        const std::uint64_t v = value.asLargestUInt();
        if (v <= static_cast<std::uint64_t>(highest))
            out = static_cast<Int>(v);
        break;
    }
    case Json::realValue: {
        const double v = value.asDouble();
        if (v >= static_cast<double>(lowest) && v <= static_cast<double>(highest))
            out = static_cast<Int>(v);
        break;
    }
    default: break; // strings: no conversion
    }
}

void convert(const Json::Value& value, int& out) { convertInteger(value, out); }
void convert(const Json::Value& value, unsigned& out) { convertInteger(value, out); }

void convert(const Json::Value& value, double& out)
{
    switch (value.type()) {
    case Json::nullValue: out = 0.0; break;
    case Json::booleanValue: out = value.asBool() ? 1.0 : 0.0; break;
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue: out = value.asDouble(); break;
    default: break; // strings: no conversion
    }
}

// The double value narrowed; one beyond the range of a float is out of range like a too large integer.
void convert(const Json::Value& value, float& out)
{
    double wide = out;
    convert(value, wide);
    if (wide >= -std::numeric_limits<float>::max() && wide <= std::numeric_limits<float>::max())
        out = static_cast<float>(wide);
}

void convert(const Json::Value& value, bool& out)
{
    switch (value.type()) {
    case Json::nullValue: out = false; break;
    case Json::booleanValue:
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue: out = value.asBool(); break;
    case Json::stringValue: out = !value.asString().empty(); break;
    default: break;
    }
}

void convert(const Json::Value& value, std::string& out)
{
    switch (value.type()) {
    case Json::nullValue: out.clear(); break;
    case Json::booleanValue:
    case Json::stringValue: out = value.asString(); break;
    default: break; // numbers: no conversion
    }
}

// Arrays and objects never convert to a scalar: the target stays as it was.
template <class T>
void convertScalar(const Json::Value* value, T& out)
{
    if (value && !value->isArray() && !value->isObject())
        convert(*value, out);
}

// The parser's messages ("* Line 1, Column 9\n  Syntax error: ...\n", one pair per error) as one line:
// "Line 1, Column 9: Syntax error: ...".
std::string oneLine(const std::string& messages)
{
    std::string line;
    std::istringstream in(messages);
    bool afterPlace = false;
    for (std::string part; std::getline(in, part);) {
        const auto first = part.find_first_not_of(" \t*");
        if (first == std::string::npos) {
            continue;
        }
        part = part.substr(first, part.find_last_not_of(" \t\r.") + 1 - first);
        if (!line.empty()) {
            line += afterPlace ? ": " : "; ";
        }
        line += part;
        afterPlace = part.rfind("Line ", 0) == 0;
    }
    return line.empty() ? std::string("no document") : line;
}

} // namespace

JSONReader::JSONReader()
{
    valueStack.push_back(&root);
}

const Json::Value* JSONReader::member(const char* name)
{
    if (!name || !current().isObject())
        return nullptr;
    return current().find(name, name + std::char_traits<char>::length(name));
}

const Json::Value* JSONReader::element(unsigned index)
{
    const Json::Value& array = current();
    if (!array.isArray() || index >= array.size())
        return nullptr;
    if (cursor.array == &array && index == cursor.index + 1) {
        ++cursor.at;
        ++cursor.index;
    } else if (cursor.array != &array || index != cursor.index) {
        cursor = {&array, array.begin(), 0};
        if (index != 0) {
            cursor.array = nullptr; // out of order: searched for, and no place kept
            return &array[static_cast<Json::ArrayIndex>(index)];
        }
    }
    // An array with a gap keeps no place either: its elements are not its indices in order.
    if (cursor.at == array.end() || cursor.at.index() != index) {
        cursor.array = nullptr;
        return &array[static_cast<Json::ArrayIndex>(index)];
    }
    return &*cursor.at;
}

bool JSONReader::enterIndex(unsigned index, int kind)
{
    const Json::Value* value = element(index);
    if (!value || !isKind(*value, kind))
        return false;
    valueStack.push_back(const_cast<Json::Value*>(value));
    return true;
}

bool JSONReader::enter(const char* name, int kind)
{
    const Json::Value* value = member(name);
    if (!value || !isKind(*value, kind))
        return false;
    valueStack.push_back(const_cast<Json::Value*>(value));
    return true;
}

void JSONReader::leave()
{
    if (valueStack.size() > 1)
        valueStack.pop_back();
}

std::string JSONReader::parse(std::istream& in, const std::string& name)
{
    std::string problem = parse(in);
    sourceName = name;
    return problem;
}

void JSONReader::assign(const Json::Value& document, const std::string& name)
{
    cursor = {};
    root = document;
    valueStack.assign(1, &root);
    sourceName = name;
}

std::string JSONReader::parse(std::istream& in)
{
    cursor = {};
    // A syntax error keeps the part of the document read before it. The parser throws only past its nesting
    // limit; what it built up to there is kept the same way.
    try {
        // The stream's text is copied out in blocks; the parser's own stream overload takes it a character
        // at a time.
        std::ostringstream text;
        text << in.rdbuf();
        const std::string document = text.str();
        if (parsePlainJson(document, current())) {
            return {};
        }
        Json::Reader parser;
        if (parser.parse(document.data(), document.data() + document.size(), current(), true)) {
            return {};
        }
        return oneLine(parser.getFormattedErrorMessages());
    } catch (const std::exception& error) {
        return oneLine(error.what());
    }
}

bool JSONReader::hasKey(const char* name)
{
    return member(name) != nullptr;
}

unsigned JSONReader::size()
{
    if (current().isArray() || current().isObject())
        return current().size();
    return 0;
}

bool JSONReader::isArray()
{
    return current().isArray();
}

bool JSONReader::isObject()
{
    return current().isObject();
}

bool JSONReader::isText(const char* name)
{
    const Json::Value* value = member(name);
    return value && value->isString();
}

bool JSONReader::isTextAt(unsigned index)
{
    const Json::Value* value = element(index);
    return value && value->isString();
}

void JSONReader::read(const char* name, bool& out) { convertScalar(member(name), out); }
void JSONReader::read(const char* name, std::string& out) { convertScalar(member(name), out); }
void JSONReader::read(const char* name, double& out) { convertScalar(member(name), out); }
void JSONReader::read(const char* name, float& out) { convertScalar(member(name), out); }
void JSONReader::read(const char* name, unsigned& out) { convertScalar(member(name), out); }
void JSONReader::read(const char* name, int& out) { convertScalar(member(name), out); }

void JSONReader::readAt(unsigned index, bool& out) { convertScalar(element(index), out); }
void JSONReader::readAt(unsigned index, std::string& out) { convertScalar(element(index), out); }
void JSONReader::readAt(unsigned index, double& out) { convertScalar(element(index), out); }
void JSONReader::readAt(unsigned index, float& out) { convertScalar(element(index), out); }
void JSONReader::readAt(unsigned index, unsigned& out) { convertScalar(element(index), out); }
void JSONReader::readAt(unsigned index, int& out) { convertScalar(element(index), out); }

} // namespace DEVizedu2
