/*
 * Parses the common form of JSON in one pass by recursive descent and gives up at the first thing
 * it does not handle. Each parsing method starts at the current character and, on success, leaves
 * the position just past what it read; false travels straight up and ends the parse. Strings,
 * names and finished containers go to the document's Builder, while scalars are returned as nodes
 * for the enclosing list. The caller's document is replaced only when the whole text was accepted.
 */
#include "engine/serialization/PlainJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/serialization/JsonDocument.h"

namespace DEVizedu2 {
namespace {

// Deeper documents go to the library's parser, which has its own limit.
constexpr int DeepestNesting = 256;
// Integers of more digits may not fit 64 bits; the library's parser decides what they become.
constexpr int LongestInteger = 18;
// Longer texts would not fit the document's indices.
constexpr std::size_t LongestText = std::size_t{JsonDocument::NoNode} / 2;

using Kind = JsonDocument::Kind;
using Node = JsonDocument::Node;

class PlainParser {
public:
    PlainParser(std::string_view text, JsonDocument& document)
        : at(text.data()), end(text.data() + text.size()), builder(document)
    {
    }

    bool document()
    {
        skipSpaces();
        Node root;
        if (!value(root, 0)) {
            return false;
        }
        skipSpaces();
        builder.finish(root);
        // Anything but spaces after the root value, such as a comment or a second value, leaves
        // the position short of the end and refuses the text.
        return at == end;
    }

private:
    // The text need not end in a zero character, so the position is compared with the end before
    // each character is read.
    const char* at;
    const char* end;
    JsonDocument::Builder builder;
    std::string text; // reused for every string and member name

    [[nodiscard]] bool next(char c) const { return at != end && *at == c; }
    [[nodiscard]] bool digitNext() const { return at != end && *at >= '0' && *at <= '9'; }

    void skipSpaces()
    {
        while (at != end && (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r')) {
            ++at;
        }
    }

    bool value(Node& out, int depth)
    {
        if (at == end) {
            return false;
        }
        switch (*at) {
        case '{':
            // The root container has depth 1, so 256 nested brackets are accepted and the next one
            // is refused before any deeper recursion.
            return container(out, depth + 1, Kind::Object, '}');
        case '[':
            return container(out, depth + 1, Kind::Array, ']');
        case '"':
            if (!string(text)) {
                return false;
            }
            out = builder.string(text);
            return true;
        case 't':
            out.kind = Kind::Boolean;
            out.boolean = true;
            return literal("true");
        case 'f':
            out.kind = Kind::Boolean;
            out.boolean = false;
            return literal("false");
        case 'n':
            out.kind = Kind::Null;
            return literal("null");
        default:
            return number(out);
        }
    }

    // An object or an array from its opening bracket; each member or element is gathered in the builder's
    // list for this depth, and the container made when it closes.
    bool container(Node& out, int depth, Kind kind, char close)
    {
        if (depth > DeepestNesting) {
            return false;
        }
        ++at;
        std::vector<Node>& items = builder.items(static_cast<std::size_t>(depth));
        skipSpaces();
        // Only an empty container may close here. After a comma the loop demands another item, so
        // in [1,] the closing bracket is tried as a number and the text is refused.
        if (!next(close)) {
            for (;;) {
                skipSpaces();
                if (!(kind == Kind::Object ? member(items, depth) : element(items, depth))) {
                    return false;
                }
                skipSpaces();
                if (next(',')) {
                    ++at;
                } else if (next(close)) {
                    break;
                } else {
                    return false;
                }
            }
        }
        ++at;
        out = builder.close(kind, items);
        return true;
    }

    bool member(std::vector<Node>& items, int depth)
    {
        if (!next('"') || !string(text)) {
            return false;
        }
        Node named;
        // The name goes to the builder before the value is parsed, because a string anywhere in
        // the value reuses the same text buffer.
        builder.name(named, text);
        skipSpaces();
        if (!next(':')) {
            return false;
        }
        ++at;
        skipSpaces();
        Node item;
        if (!value(item, depth)) {
            return false;
        }
        // Set only now, since parsing a string or a container assigns the whole node and would
        // wipe a key stored earlier.
        item.keyAt = named.keyAt;
        item.keyLength = named.keyLength;
        items.push_back(item);
        return true;
    }

    bool element(std::vector<Node>& items, int depth)
    {
        Node item;
        if (!value(item, depth)) {
            return false;
        }
        items.push_back(item);
        return true;
    }

    // From the opening quote; escapes other than the one-letter ones are left to the library.
    bool string(std::string& out)
    {
        ++at;
        out.clear();
        // Start of the characters not yet copied. Plain stretches are appended in one piece: for
        // a\nb the a is copied at the backslash, then the line end is added, and b is copied at
        // the closing quote.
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
            // Steps over the escape letter, so that an escaped quote is not taken for the end of
            // the string.
            run = ++at;
        }
        return false;
    }

    bool literal(std::string_view word)
    {
        // The length is tested first, so the comparison cannot read past the end. Letters after
        // the word, as in truex, are left for the caller, which finds no comma, bracket or end
        // there and refuses them.
        if (static_cast<std::size_t>(end - at) < word.size() || std::string_view(at, word.size()) != word) {
            return false;
        }
        at += word.size();
        return true;
    }

    // JSON's number grammar; an integer becomes a 64-bit integer and anything with a fraction or an exponent
    // a double.
    bool number(Node& out)
    {
        const char* start = at;
        const bool negative = next('-');
        if (negative) {
            ++at;
        }
        const char* digits = at;
        // A leading zero is a whole integer part: of 012 only the 0 is taken, and the 1 left
        // behind makes the caller refuse the text.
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
            // Eighteen digits reach at most 999999999999999999, below the signed 64-bit limit, so
            // neither the sum below nor its negation can overflow.
            if (integerEnd - digits > LongestInteger) {
                return false;
            }
            std::int64_t magnitude = 0;
            for (const char* digit = digits; digit != integerEnd; ++digit) {
                magnitude = magnitude * 10 + (*digit - '0');
            }
            // As the library decodes them: past the largest 32-bit integer a positive one is unsigned.
            if (!negative && magnitude > std::numeric_limits<std::int32_t>::max()) {
                out.kind = Kind::UInt;
                out.unsignedInteger = static_cast<std::uint64_t>(magnitude);
            } else {
                out.kind = Kind::Int;
                out.integer = negative ? -magnitude : magnitude;
            }
            return true;
        }
        double decoded = 0.0;
        // from_chars ignores the locale, so the decimal point is always a dot. It starts at the
        // sign and must stop exactly where the scan above did.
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
        out.kind = Kind::Real;
        out.real = decoded;
        return true;
    }
};

} // namespace

bool parsePlainJson(std::string_view text, JsonDocument& document)
{
    // Each node and each stored character uses up at least one character of the text, so under
    // this limit no position can reach NoNode.
    if (text.size() > LongestText) {
        return false;
    }
    // Parsed into a local document, because a refusal can come after much has been built and must
    // leave the caller's document as it was.
    JsonDocument parsed;
    if (!PlainParser(text, parsed).document()) {
        return false;
    }
    document = std::move(parsed);
    return true;
}

} // namespace DEVizedu2
