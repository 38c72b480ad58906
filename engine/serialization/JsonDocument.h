#pragma once
// A parsed JSON document held flat for reading: every value is a small node in one array, the elements of an
// array and the members of an object side by side, and every string and member name in one text buffer. A
// document is made with one allocation per array instead of one per value, read with an index per element
// and a binary search per member name, copied with two block copies and freed at once. The JSON library's
// tree, with a node and an ordered-map entry for every value, made most of the cost of loading a level.
//
// Objects keep each name once, with its last value, as the JSON library does; their members are sorted by
// name. Numbers keep the library's kinds: integers that fit a signed 64-bit integer and are not above the
// largest signed 32-bit one are signed, larger positive ones unsigned, anything with a fraction or an
// exponent a double.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace Json {
class Value;
}

namespace DEVizedu2 {

class JsonDocument {
public:
    using Index = std::uint32_t;
    static constexpr Index NoNode = ~Index{0};

    enum class Kind : std::uint8_t { Null, Int, UInt, Real, String, Boolean, Array, Object };

    // Arrays and objects: their first element or member in the node array, and how many there are.
    // Strings: their place in the text buffer and their length.
    struct Range {
        Index first;
        Index count;
    };

    struct Node {
        Kind kind = Kind::Null;
        // The member name, when the node is a member of an object: a place in the text buffer.
        Index keyAt = 0;
        Index keyLength = 0;
        union {
            std::int64_t integer;
            std::uint64_t unsignedInteger;
            double real;
            bool boolean;
            Range range;
        };

        Node() : integer(0) {}
    };

    // A document of one empty object.
    JsonDocument();

    [[nodiscard]] Index root() const { return rootNode; }
    [[nodiscard]] const Node& node(Index at) const { return nodes[at]; }
    [[nodiscard]] std::string_view textOf(const Node& string) const;
    [[nodiscard]] std::string_view keyOf(const Node& member) const;
    // Element `index` of the array at `array`, or NoNode (not an array, or past its end).
    [[nodiscard]] Index element(Index array, std::uint64_t index) const;
    // The member of that name of the object at `object`, or NoNode.
    [[nodiscard]] Index member(Index object, std::string_view name) const;
    // Elements or members of the array or object at `at`; 0 for any other value.
    [[nodiscard]] Index size(Index at) const;

    // The value at `at` becomes a copy of the other document's whole value (at keeps its member name).
    void place(Index at, const JsonDocument& other);

    // The same values, whatever the layout: kinds, numbers, texts, member names.
    [[nodiscard]] bool operator==(const JsonDocument& other) const;

    // The JSON library's tree as a document and back, for what the library parses itself (comments, the
    // forms the quick reading leaves to it) and for comparing with it.
    [[nodiscard]] static JsonDocument fromLibrary(const Json::Value& tree);
    [[nodiscard]] Json::Value toLibrary(Index at) const;

    class Builder;

private:
    [[nodiscard]] bool sameValue(Index at, const JsonDocument& other, Index otherAt) const;

    std::vector<Node> nodes;
    std::string text;
    Index rootNode = 0;
};

// Builds a document from the leaves up: a container's elements or members are gathered in the list of its
// depth, then stored side by side when it closes. One list per depth, kept in a deque so that adding a depth
// moves no list; each keeps its storage for the next container at that depth.
class JsonDocument::Builder {
public:
    // Empties the document: it holds only what is built from here on.
    explicit Builder(JsonDocument& document);

    // The emptied list of elements or members for a container at `depth`.
    std::vector<Node>& items(std::size_t depth);
    [[nodiscard]] Node string(std::string_view value);
    void name(Node& member, std::string_view key);
    // The container of those items: an object's members sorted by name, each name kept once with its last
    // value.
    [[nodiscard]] Node close(Kind kind, std::vector<Node>& items);
    // The finished document has this value at its root.
    void finish(const Node& root);

private:
    Index appendText(std::string_view value);

    JsonDocument& document;
    std::deque<std::vector<Node>> lists;
};

} // namespace DEVizedu2
