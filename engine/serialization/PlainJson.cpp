#include "engine/serialization/PlainJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>

namespace DEVizedu2 {
namespace {

// Deeper documents go to the library's parser, which has its own limit.
constexpr int DeepestNesting = 256;
// Integers of more digits may not fit 64 bits; the library's parser decides what they become.
constexpr int LongestInteger = 18;

class PlainParser {
public:
    explicit PlainParser(std::string_view text) : at(text.data()), end(text.data() + text.size()) {}

    bool document(Json::Value& root)
    {
        skipSpaces();
        if (!value(root, 0)) {
            return false;
        }
        skipSpaces();
        return at == end;
    }

private:
    const char* at;
    const char* end;
    std::string key; // reused for every member name

    [[nodiscard]] bool next(char c) const { return at != end && *at == c; }
    [[nodiscard]] bool digitNext() const { return at != end && *at >= '0' && *at <= '9'; }

    // The value's payload into its place, as the library's parser fills a place (a plain document has no
    // comments to move).
    static void set(Json::Value& place, Json::Value&& value) { place.swapPayload(value); }

    void skipSpaces()
    {
        while (at != end && (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r')) {
            ++at;
        }
    }

    bool value(Json::Value& out, int depth)
    {
        if (at == end) {
            return false;
        }
        switch (*at) {
        case '{':
            return object(out, depth + 1);
        case '[':
            return array(out, depth + 1);
        case '"': {
            std::string text;
            if (!string(text)) {
                return false;
            }
            set(out, Json::Value(text));
            return true;
        }
        case 't':
            return literal("true", Json::Value(true), out);
        case 'f':
            return literal("false", Json::Value(false), out);
        case 'n':
            return literal("null", Json::Value(), out);
        default:
            return number(out);
        }
    }

    // An object or an array from its opening bracket; readItem reads one member or element into it.
    template <class ReadItem>
    bool container(Json::Value& out, int depth, Json::ValueType kind, char close, ReadItem readItem)
    {
        if (depth > DeepestNesting) {
            return false;
        }
        ++at;
        set(out, Json::Value(kind));
        skipSpaces();
        if (next(close)) {
            ++at;
            return true;
        }
        for (;;) {
            skipSpaces();
            if (!readItem(out)) {
                return false;
            }
            skipSpaces();
            if (next(',')) {
                ++at;
            } else if (next(close)) {
                ++at;
                return true;
            } else {
                return false;
            }
        }
    }

    bool object(Json::Value& out, int depth)
    {
        return container(out, depth, Json::objectValue, '}', [this, depth](Json::Value& object) {
            if (!next('"') || !string(key)) {
                return false;
            }
            skipSpaces();
            if (!next(':')) {
                return false;
            }
            ++at;
            skipSpaces();
            // A name given twice keeps its last value, as with the library's parser.
            return value(object[key], depth);
        });
    }

    bool array(Json::Value& out, int depth)
    {
        return container(out, depth, Json::arrayValue, ']',
                         [this, depth](Json::Value& array) { return value(array.append(Json::Value()), depth); });
    }

    // From the opening quote; escapes other than the one-letter ones are left to the library.
    bool string(std::string& out)
    {
        ++at;
        out.clear();
        const char* run = at;
        while (at != end) {
            const char c = *at;
            if (c == '"') {
                out.append(run, at);
                ++at;
                return true;
            }
            if (c != '\\') {
                ++at;
                continue;
            }
            out.append(run, at);
            if (++at == end) {
                return false;
            }
            switch (*at) {
            case '"':
            case '/':
            case '\\':
                out += *at;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            default:
                return false;
            }
            run = ++at;
        }
        return false;
    }

    bool literal(std::string_view word, Json::Value meaning, Json::Value& out)
    {
        if (static_cast<std::size_t>(end - at) < word.size() || std::string_view(at, word.size()) != word) {
            return false;
        }
        at += word.size();
        set(out, std::move(meaning));
        return true;
    }

    // JSON's number grammar; an integer becomes a 64-bit integer and anything with a fraction or an exponent
    // a double.
    bool number(Json::Value& out)
    {
        const char* start = at;
        const bool negative = next('-');
        if (negative) {
            ++at;
        }
        const char* digits = at;
        if (next('0')) {
            ++at;
        } else if (digitNext()) {
            while (digitNext()) {
                ++at;
            }
        } else {
            return false;
        }
        const char* integerEnd = at;
        bool integral = true;
        if (next('.')) {
            integral = false;
            ++at;
            if (!digitNext()) {
                return false;
            }
            while (digitNext()) {
                ++at;
            }
        }
        const char* mantissaEnd = at;
        if (next('e') || next('E')) {
            integral = false;
            ++at;
            if (next('+') || next('-')) {
                ++at;
            }
            if (!digitNext()) {
                return false;
            }
            while (digitNext()) {
                ++at;
            }
        }
        if (integral) {
            if (integerEnd - digits > LongestInteger) {
                return false;
            }
            std::int64_t magnitude = 0;
            for (const char* digit = digits; digit != integerEnd; ++digit) {
                magnitude = magnitude * 10 + (*digit - '0');
            }
            // As the library decodes them: past the largest 32-bit integer a positive one is unsigned.
            if (!negative && magnitude > Json::Value::maxInt) {
                set(out, Json::Value(static_cast<Json::UInt64>(magnitude)));
            } else {
                set(out, Json::Value(static_cast<Json::Int64>(negative ? -magnitude : magnitude)));
            }
            return true;
        }
        double decoded = 0.0;
        const auto [stop, error] = std::from_chars(start, at, decoded);
        if (error != std::errc() || stop != at || !std::isfinite(decoded)) {
            return false;
        }
        // Values too small for a normal double (or rounded to zero) are left to the library.
        if (decoded == 0.0 ? std::string_view(digits, static_cast<std::size_t>(mantissaEnd - digits))
                                     .find_first_of("123456789") != std::string_view::npos
                           : !std::isnormal(decoded)) {
            return false;
        }
        set(out, Json::Value(decoded));
        return true;
    }
};

} // namespace

bool parsePlainJson(std::string_view text, Json::Value& root)
{
    Json::Value parsed;
    if (!PlainParser(text).document(parsed)) {
        return false;
    }
    root.swapPayload(parsed);
    return true;
}

} // namespace DEVizedu2
