#include "engine/serialization/JSONReader.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <sstream>
#include <string>
#include <utility>

#include <json/json.h>

#include "engine/serialization/PlainJson.h"

namespace DEVizedu2 {
namespace {

using Kind = JsonDocument::Kind;
using Node = JsonDocument::Node;

bool isKind(const Node& value, int kind)
{
    switch (kind) {
    case VirtualReader::KindObject: return value.kind == Kind::Object;
    case VirtualReader::KindArray: return value.kind == Kind::Array;
    default: return value.kind == Kind::Null;
    }
}

// jsoncpp's conversions of a scalar to an integer type (reals truncate, booleans give 0 or 1, null gives 0),
// except that where jsoncpp would throw (out of range, negative into unsigned, strings) the target is left
// unchanged.
template <class Int>
void convertInteger(const Node& value, Int& out)
{
    constexpr auto lowest = std::numeric_limits<Int>::min();
    constexpr auto highest = std::numeric_limits<Int>::max();
    switch (value.kind) {
    case Kind::Null: out = 0; break;
    case Kind::Boolean: out = value.boolean ? 1 : 0; break;
    case Kind::Int:
        if (value.integer >= static_cast<std::int64_t>(lowest) && value.integer <= static_cast<std::int64_t>(highest))
            out = static_cast<Int>(value.integer);
        break;
    case Kind::UInt:
        if (value.unsignedInteger <= static_cast<std::uint64_t>(highest))
            out = static_cast<Int>(value.unsignedInteger);
        break;
    case Kind::Real:
        if (value.real >= static_cast<double>(lowest) && value.real <= static_cast<double>(highest))
            out = static_cast<Int>(value.real);
        break;
    default: break; // strings: no conversion
    }
}

void convert(const JsonDocument&, const Node& value, int& out) { convertInteger(value, out); }
void convert(const JsonDocument&, const Node& value, unsigned& out) { convertInteger(value, out); }

void convert(const JsonDocument&, const Node& value, double& out)
{
    switch (value.kind) {
    case Kind::Null: out = 0.0; break;
    case Kind::Boolean: out = value.boolean ? 1.0 : 0.0; break;
    case Kind::Int: out = static_cast<double>(value.integer); break;
    case Kind::UInt: out = static_cast<double>(value.unsignedInteger); break;
    case Kind::Real: out = value.real; break;
    default: break; // strings: no conversion
    }
}

// The double value narrowed; one beyond the range of a float is out of range like a too large integer.
void convert(const JsonDocument& document, const Node& value, float& out)
{
    double wide = out;
    convert(document, value, wide);
    if (wide >= -std::numeric_limits<float>::max() && wide <= std::numeric_limits<float>::max())
        out = static_cast<float>(wide);
}

// A number is true when it is not zero (a real that is not a number is false, as with jsoncpp), a text when
// it is not empty.
void convert(const JsonDocument& document, const Node& value, bool& out)
{
    switch (value.kind) {
    case Kind::Null: out = false; break;
    case Kind::Boolean: out = value.boolean; break;
    case Kind::Int: out = value.integer != 0; break;
    case Kind::UInt: out = value.unsignedInteger != 0; break;
    case Kind::Real: {
        const int classification = std::fpclassify(value.real);
        out = classification != FP_ZERO && classification != FP_NAN;
        break;
    }
    case Kind::String: out = !document.textOf(value).empty(); break;
    default: break;
    }
}

void convert(const JsonDocument& document, const Node& value, std::string& out)
{
    switch (value.kind) {
    case Kind::Null: out.clear(); break;
    case Kind::Boolean: out = value.boolean ? "true" : "false"; break;
    case Kind::String: out = document.textOf(value); break;
    default: break; // numbers: no conversion
    }
}

// Arrays and objects never convert to a scalar: the target stays as it was.
template <class T>
void convertScalar(const JsonDocument& document, const Node* value, T& out)
{
    if (value && value->kind != Kind::Array && value->kind != Kind::Object)
        convert(document, *value, out);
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
    valueStack.push_back(parsed.root());
}

const Node* JSONReader::member(const char* name) const
{
    if (!name) {
        return nullptr;
    }
    const JsonDocument::Index found = parsed.member(current(), name);
    return found == JsonDocument::NoNode ? nullptr : &parsed.node(found);
}

const Node* JSONReader::element(unsigned index) const
{
    const JsonDocument::Index found = parsed.element(current(), index);
    return found == JsonDocument::NoNode ? nullptr : &parsed.node(found);
}

bool JSONReader::enterIndex(unsigned index, int kind)
{
    const JsonDocument::Index found = parsed.element(current(), index);
    if (found == JsonDocument::NoNode || !isKind(parsed.node(found), kind))
        return false;
    valueStack.push_back(found);
    return true;
}

bool JSONReader::enter(const char* name, int kind)
{
    if (!name)
        return false;
    const JsonDocument::Index found = parsed.member(current(), name);
    if (found == JsonDocument::NoNode || !isKind(parsed.node(found), kind))
        return false;
    valueStack.push_back(found);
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

void JSONReader::assign(const JsonDocument& document, const std::string& name)
{
    parsed = document;
    valueStack.assign(1, parsed.root());
    sourceName = name;
}

std::string JSONReader::parse(std::istream& in)
{
    // The stream's text is copied out in blocks.
    std::ostringstream copy;
    copy << in.rdbuf();
    const std::string text = copy.str();
    JsonDocument document;
    if (!parsePlainJson(text, document)) {
        return parseWithLibrary(text);
    }
    takeDocument(std::move(document));
    return {};
}

std::string JSONReader::parseWithLibrary(const std::string& text)
{
    // jsoncpp fills the value it is given as far as it gets, so it is given the current value.
    Json::Value tree = parsed.toLibrary(current());
    std::string problem;
    // A syntax error keeps the part of the document read before it. The parser throws only past its nesting
    // limit; what it built up to there is kept the same way.
    try {
        Json::Reader parser;
        if (!parser.parse(text.data(), text.data() + text.size(), tree, true)) {
            problem = oneLine(parser.getFormattedErrorMessages());
        }
    } catch (const std::exception& error) {
        problem = oneLine(error.what());
    }
    takeDocument(JsonDocument::fromLibrary(tree));
    return problem;
}

void JSONReader::takeDocument(JsonDocument&& document)
{
    if (valueStack.size() == 1) {
        parsed = std::move(document);
        valueStack.assign(1, parsed.root());
    } else {
        parsed.place(current(), document);
    }
}

bool JSONReader::hasKey(const char* name)
{
    return member(name) != nullptr;
}

unsigned JSONReader::size()
{
    return parsed.size(current());
}

bool JSONReader::isArray()
{
    return parsed.node(current()).kind == Kind::Array;
}

bool JSONReader::isObject()
{
    return parsed.node(current()).kind == Kind::Object;
}

bool JSONReader::isText(const char* name)
{
    const Node* value = member(name);
    return value && value->kind == Kind::String;
}

bool JSONReader::isTextAt(unsigned index)
{
    const Node* value = element(index);
    return value && value->kind == Kind::String;
}

void JSONReader::read(const char* name, bool& out) { convertScalar(parsed, member(name), out); }
void JSONReader::read(const char* name, std::string& out) { convertScalar(parsed, member(name), out); }
void JSONReader::read(const char* name, double& out) { convertScalar(parsed, member(name), out); }
void JSONReader::read(const char* name, float& out) { convertScalar(parsed, member(name), out); }
void JSONReader::read(const char* name, unsigned& out) { convertScalar(parsed, member(name), out); }
void JSONReader::read(const char* name, int& out) { convertScalar(parsed, member(name), out); }

void JSONReader::readAt(unsigned index, bool& out) { convertScalar(parsed, element(index), out); }
void JSONReader::readAt(unsigned index, std::string& out) { convertScalar(parsed, element(index), out); }
void JSONReader::readAt(unsigned index, double& out) { convertScalar(parsed, element(index), out); }
void JSONReader::readAt(unsigned index, float& out) { convertScalar(parsed, element(index), out); }
void JSONReader::readAt(unsigned index, unsigned& out) { convertScalar(parsed, element(index), out); }
void JSONReader::readAt(unsigned index, int& out) { convertScalar(parsed, element(index), out); }

} // namespace DEVizedu2
