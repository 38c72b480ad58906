/*
 * Stores JSON values as nodes that refer to each other, and to their text, by index, so growing or
 * copying the arrays breaks no link. The Builder fills a document from the leaves up: the children
 * of a container are stored next to each other when it closes, and the root goes in last. Lookup
 * and comparison depend on the member order that closing an object sets up. Conversion from a
 * jsoncpp tree goes through the same Builder, so its objects follow the same order.
 */
#include "engine/serialization/JsonDocument.h"

#include <algorithm>
#include <cstring>

#include <json/value.h>

namespace DEVizedu2 {
namespace {

bool isContainer(JsonDocument::Kind kind)
{
    return kind == JsonDocument::Kind::Array || kind == JsonDocument::Kind::Object;
}

// Objects of up to this many members are sorted in place; larger ones with the library's stable sort.
constexpr std::size_t SmallObject = 16;

} // namespace

JsonDocument::JsonDocument()
{
    // The root index starts at 0, which is this node, so lookups in a new document find an empty
    // object and not an empty array of nodes.
    Node empty;
    empty.kind = Kind::Object;
    empty.range = {0, 0};
    nodes.push_back(empty);
}

std::string_view JsonDocument::textOf(const Node& string) const
{
    return {text.data() + string.range.first, string.range.count};
}

std::string_view JsonDocument::keyOf(const Node& member) const
{
    return {text.data() + member.keyAt, member.keyLength};
}

JsonDocument::Index JsonDocument::element(Index array, std::uint64_t index) const
{
    const Node& container = nodes[array];
    // The index is compared in 64 bits before it is narrowed: 4294967296 against a count of 3
    // gives NoNode, where narrowing first would turn it into element 0.
    if (container.kind != Kind::Array || index >= container.range.count) {
        return NoNode;
    }
    return container.range.first + static_cast<Index>(index);
}

JsonDocument::Index JsonDocument::member(Index object, std::string_view name) const
{
    const Node& container = nodes[object];
    if (container.kind != Kind::Object) {
        return NoNode;
    }
    // Binary search works only because close sorted these members with the same string_view
    // comparison; a member added or renamed in any other way could be missed.
    const auto first = nodes.begin() + container.range.first;
    const auto last = first + container.range.count;
    const auto found =
        std::lower_bound(first, last, name, [this](const Node& member, std::string_view key) { return keyOf(member) < key; });
    // The search stops at the first key not less than the name: among a and c, a search for b
    // lands on c, and the second test turns it away.
    if (found == last || keyOf(*found) != name) {
        return NoNode;
    }
    return static_cast<Index>(found - nodes.begin());
}

JsonDocument::Index JsonDocument::size(Index at) const
{
    const Node& value = nodes[at];
    return isContainer(value.kind) ? value.range.count : 0;
}

// Appends the other document's nodes and text, then shifts the copied positions. With 10 nodes and
// 50 characters already here, a copied array whose elements began at node 2 has them at 12, and a
// copied string at 4 moves to 54. Nothing already stored is moved to another index or erased, so
// indices held by callers stay valid, but references to nodes and string views may not, since both
// buffers can reallocate. The replaced value's children stay stored, though no longer reachable
// through it.
void JsonDocument::place(Index at, const JsonDocument& other)
{
    const auto nodeBase = static_cast<Index>(nodes.size());
    const auto textBase = static_cast<Index>(text.size());
    text += other.text;
    nodes.reserve(nodes.size() + other.nodes.size());
    for (Node copied : other.nodes) {
        copied.keyAt += textBase;
        // The union holds a position only for these kinds; shifting it in a number or a boolean
        // would change the value.
        if (isContainer(copied.kind)) {
            copied.range.first += nodeBase;
        } else if (copied.kind == Kind::String) {
            copied.range.first += textBase;
        }
        nodes.push_back(copied);
    }
    Node value = nodes[nodeBase + other.rootNode];
    // The key belongs to the place and not to the value: the parent object is sorted by it, so
    // taking the other root's key would break the search for this member.
    value.keyAt = nodes[at].keyAt;
    value.keyLength = nodes[at].keyLength;
    nodes[at] = value;
}

bool JsonDocument::operator==(const JsonDocument& other) const
{
    return sameValue(rootNode, other, other.rootNode);
}

// Walks both trees in step. Objects can be compared position by position because their members are
// sorted and free of duplicates, so equal objects list the same names in the same order. Kinds are
// compared first, so the integer 1 and the double 1.0 differ.
bool JsonDocument::sameValue(Index at, const JsonDocument& other, Index otherAt) const
{
    const Node& mine = nodes[at];
    const Node& theirs = other.nodes[otherAt];
    if (mine.kind != theirs.kind) {
        return false;
    }
    switch (mine.kind) {
    case Kind::Null: return true;
    case Kind::Int: return mine.integer == theirs.integer;
    case Kind::UInt: return mine.unsignedInteger == theirs.unsignedInteger;
    case Kind::Real: return mine.real == theirs.real;
    case Kind::Boolean: return mine.boolean == theirs.boolean;
    case Kind::String: return textOf(mine) == other.textOf(theirs);
    case Kind::Array:
    case Kind::Object:
        if (mine.range.count != theirs.range.count) {
            return false;
        }
        for (Index i = 0; i < mine.range.count; ++i) {
            const Index a = mine.range.first + i;
            const Index b = theirs.range.first + i;
            if (mine.kind == Kind::Object && keyOf(nodes[a]) != other.keyOf(other.nodes[b])) {
                return false;
            }
            if (!sameValue(a, other, b)) {
                return false;
            }
        }
        return true;
    }
    return false;
}

namespace {

// Turns one library value into a node, storing its descendants on the way. The node itself is only
// returned: the caller puts it in the list of the enclosing container, or finish stores it as the
// root.
JsonDocument::Node fromLibraryValue(JsonDocument::Builder& builder, const Json::Value& value, std::size_t depth)
{
    using Kind = JsonDocument::Kind;
    JsonDocument::Node node;
    switch (value.type()) {
    case Json::nullValue: break;
    case Json::intValue:
        node.kind = Kind::Int;
        node.integer = value.asLargestInt();
        break;
    case Json::uintValue:
        node.kind = Kind::UInt;
        node.unsignedInteger = value.asLargestUInt();
        break;
    case Json::realValue:
        node.kind = Kind::Real;
        node.real = value.asDouble();
        break;
    case Json::booleanValue:
        node.kind = Kind::Boolean;
        node.boolean = value.asBool();
        break;
    case Json::stringValue: {
        // The text is taken by its two ends and not as a C string, so a zero character inside it
        // does not cut it short.
        const char* begin = nullptr;
        const char* end = nullptr;
        value.getString(&begin, &end);
        node = builder.string(begin ? std::string_view(begin, static_cast<std::size_t>(end - begin)) : std::string_view());
        break;
    }
    case Json::arrayValue: {
        std::vector<JsonDocument::Node>& items = builder.items(depth);
        for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
            items.push_back(fromLibraryValue(builder, value[i], depth + 1));
        }
        node = builder.close(Kind::Array, items);
        break;
    }
    case Json::objectValue: {
        std::vector<JsonDocument::Node>& items = builder.items(depth);
        for (auto member = value.begin(); member != value.end(); ++member) {
            const char* end = nullptr;
            const char* name = member.memberName(&end);
            JsonDocument::Node item = fromLibraryValue(builder, *member, depth + 1);
            builder.name(item, std::string_view(name, static_cast<std::size_t>(end - name)));
            items.push_back(item);
        }
        node = builder.close(Kind::Object, items);
        break;
    }
    }
    return node;
}

} // namespace

JsonDocument JsonDocument::fromLibrary(const Json::Value& tree)
{
    JsonDocument document;
    Builder builder(document);
    builder.finish(fromLibraryValue(builder, tree, 0));
    return document;
}

Json::Value JsonDocument::toLibrary(Index at) const
{
    const Node& value = nodes[at];
    switch (value.kind) {
    case Kind::Null: return {};
    case Kind::Int: return Json::Value(static_cast<Json::Int64>(value.integer));
    case Kind::UInt: return Json::Value(static_cast<Json::UInt64>(value.unsignedInteger));
    case Kind::Real: return Json::Value(value.real);
    case Kind::Boolean: return Json::Value(value.boolean);
    case Kind::String: {
        const std::string_view string = textOf(value);
        return Json::Value(string.data(), string.data() + string.size());
    }
    case Kind::Array: {
        Json::Value array(Json::arrayValue);
        for (Index i = 0; i < value.range.count; ++i) {
            array.append(toLibrary(value.range.first + i));
        }
        return array;
    }
    case Kind::Object: {
        Json::Value object(Json::objectValue);
        for (Index i = 0; i < value.range.count; ++i) {
            // Keys lie in the shared buffer without a terminator between them, so the member is
            // made from both ends of the key; a plain C string would run on into the text that
            // follows.
            const std::string_view key = keyOf(nodes[value.range.first + i]);
            *object.demand(key.data(), key.data() + key.size()) = toLibrary(value.range.first + i);
        }
        return object;
    }
    }
    return {};
}

// The next call with the same depth empties the list again, so a container must be closed before
// another starts at its depth, and nested ones must use a greater depth.
std::vector<JsonDocument::Node>& JsonDocument::Builder::items(std::size_t depth)
{
    while (lists.size() <= depth) {
        lists.emplace_back();
    }
    std::vector<Node>& list = lists[depth];
    list.clear();
    return list;
}

JsonDocument::Index JsonDocument::Builder::appendText(std::string_view value)
{
    const auto at = static_cast<Index>(document.text.size());
    document.text.append(value);
    return at;
}

JsonDocument::Node JsonDocument::Builder::string(std::string_view value)
{
    Node node;
    node.kind = Kind::String;
    node.range = {appendText(value), static_cast<Index>(value.size())};
    return node;
}

void JsonDocument::Builder::name(Node& member, std::string_view key)
{
    member.keyAt = appendText(key);
    member.keyLength = static_cast<Index>(key.size());
}

// Sorts the members, drops the earlier ones of equal names and stores the rest in one run. Given
// b=1, a=2, b=3, the sort yields a=2, b=1, b=3; b=1 is skipped because its neighbour has the same
// name, leaving a=2, b=3. Array items keep their order and their number.
JsonDocument::Node JsonDocument::Builder::close(Kind kind, std::vector<Node>& items)
{
    if (kind == Kind::Object && items.size() > 1) {
        const auto byName = [this](const Node& a, const Node& b) {
            return document.keyOf(a) < document.keyOf(b);
        };
        // Stable, so that of members with one name the last given stays last.
        if (items.size() <= SmallObject) {
            for (std::size_t i = 1; i < items.size(); ++i) {
                const Node moving = items[i];
                std::size_t j = i;
                // Shifts only past names strictly greater than the moving one, so equal names keep
                // the order they came in.
                for (; j > 0 && byName(moving, items[j - 1]); --j) {
                    items[j] = items[j - 1];
                }
                items[j] = moving;
            }
        } else {
            std::stable_sort(items.begin(), items.end(), byName);
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i + 1 < items.size() && document.keyOf(items[i]) == document.keyOf(items[i + 1])) {
                continue; // a later member has this name
            }
            // The write position never passes the read position, so no item is overwritten before
            // it has been looked at.
            items[kept++] = items[i];
        }
        items.resize(kept);
    }
    Node node;
    node.kind = kind;
    // Must be worked out before the insert: the items start at the present end of the node array.
    // Their own children were stored earlier, when the inner containers closed.
    node.range = {static_cast<Index>(document.nodes.size()), static_cast<Index>(items.size())};
    document.nodes.insert(document.nodes.end(), items.begin(), items.end());
    return node;
}

JsonDocument::Builder::Builder(JsonDocument& document) : document(document)
{
    document.nodes.clear();
    document.text.clear();
}

void JsonDocument::Builder::finish(const Node& root)
{
    // The root follows all its descendants, so an array of two numbers has its elements at 0 and 1
    // and its root at 2.
    document.rootNode = static_cast<Index>(document.nodes.size());
    document.nodes.push_back(root);
}

} // namespace DEVizedu2
