#pragma once
// The per-type caches of file-backed resources. Each resource class T has one ResourceBucket<T>, keyed by
// file name, that builds a T once per file and hands out shared handles to it. A change of game state drops
// what nothing but its cache holds; the end of the main loop unloads everything and deletes the caches.
//
// A resource class plugs in from its own header, without anything here changing, by offering:
//   - a constructor from the file name (const std::string&), which opens and reads the file itself;
//   - optionally `static constexpr const char* missingFileFallback`: the file whose entry is handed out
//     instead when a requested file does not open (the textures' error picture);
//   - optionally a constructor from std::istream&, for resources built from a text in memory
//     (ResourceBucket::getFromText, reached for archetypes through getArchetypeFromText).

#include <cerrno>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/resources/UnreadableFile.h"

namespace DEVizedu2 {

class Archetype;

namespace ResourceManager {

// Estimated bytes released by erasing one cache entry, besides the resource itself when it goes too.
inline constexpr int EntryBytes = 36;

// 32-bit FNV-1 over every (length / 10 + 1)-th character of a type name, each character taken as a signed
// byte.
[[nodiscard]] std::uint32_t typeKey(std::string_view typeName);
// The key of a type: typeKey of its run-time type name.
[[nodiscard]] std::uint32_t typeKey(const std::type_info& type);

class Bucket {
public:
    virtual ~Bucket() = default;
    // Erases that entry; returns the estimated bytes released (0 when there is no such entry).
    virtual int unload(const std::string& name) = 0;
    [[nodiscard]] virtual int count() { return 0; }
    // Erases every entry.
    virtual int unloadAll() = 0;
    // Erases every entry that only the bucket still holds.
    virtual int unloadUnused() = 0;
};

// The program-wide map from type key to bucket, made on first use, owning its buckets.
std::map<std::uint32_t, std::unique_ptr<Bucket>>& buckets();

template <class T>
concept HasMissingFileFallback = requires {
    { T::missingFileFallback } -> std::convertible_to<const char*>;
};

template <class T>
class ResourceBucket final : public Bucket {
public:
    std::shared_ptr<T> missing;                          // always empty; given for files that do not open
    std::map<std::string, std::shared_ptr<T>> resources; // by file name

    // The cached resource of that file, built on the first request. A file that does not open is named on
    // standard error (once) and not cached, so a later request tries it again; the caller gets the empty
    // handle, or the fallback's entry for a type that names one.
    std::shared_ptr<T> get(const std::string& name)
    {
        if (auto found = resources.find(name); found != resources.end())
            return found->second;
        errno = 0;
        if (!fileOpens(name)) {
            reportUnreadableFile(name, doesNotOpen());
            if constexpr (HasMissingFileFallback<T>) {
                const std::string fallback = T::missingFileFallback;
                if (name != fallback)
                    return get(fallback);
            }
            return missing;
        }
        auto resource = std::make_shared<T>(name);
        resources.emplace(name, resource);
        return resource;
    }

    // The resource built from a text in memory, one per text object: the key is "0x" and the text
    // object's address, so equal texts in two objects give two resources.
    std::shared_ptr<T> getFromText(const std::string& text)
    {
        // Asked for every tile of a map as it loads, so the key is written without a stream.
        char digits[2 + 2 * sizeof(std::uintptr_t)] = {'0', 'x'};
        const auto written =
            std::to_chars(digits + 2, std::end(digits), reinterpret_cast<std::uintptr_t>(&text), 16).ptr;
        const std::string key(digits, written);
        if (auto found = resources.find(key); found != resources.end())
            return found->second;
        std::istringstream in(text);
        auto resource = std::make_shared<T>(in);
        resources.emplace(key, resource);
        return resource;
    }

    int unload(const std::string& name) override
    {
        auto found = resources.find(name);
        if (found == resources.end())
            return 0;
        // The handle leaves the map before the resource can go, so a resource's destructor that asks the
        // cache for something finds the map in order.
        std::shared_ptr<T> released = std::move(found->second);
        resources.erase(found);
        return released.use_count() == 1 ? releasedBytes() : EntryBytes;
    }

    int count() override { return static_cast<int>(resources.size()); }

    int unloadAll() override
    {
        auto released = std::move(resources);
        resources.clear();
        int bytes = 0;
        for (const auto& [name, handle] : released)
            bytes += handle.use_count() == 1 ? releasedBytes() : EntryBytes;
        return bytes;
    }

    int unloadUnused() override
    {
        // One pass decides what goes; the resources are destroyed after it, so one freed in this pass that
        // held another entry of this cache leaves that entry for the next change of state.
        std::vector<std::shared_ptr<T>> released;
        int bytes = 0;
        for (auto entry = resources.begin(); entry != resources.end();) {
            if (entry->second.use_count() == 1) {
                bytes += releasedBytes();
                released.push_back(std::move(entry->second));
                entry = resources.erase(entry);
            } else {
                ++entry;
            }
        }
        return bytes;
    }

private:
    static int releasedBytes() { return EntryBytes + static_cast<int>(sizeof(T)); }
};

// The bucket of T, made and entered in the map on its first request. Should two types' keys ever collide,
// the later type takes the next free key rather than being handed the other type's bucket.
template <class T>
ResourceBucket<T>& getBucket()
{
    auto& map = buckets();
    for (std::uint32_t key = typeKey(typeid(T));; ++key) {
        auto found = map.find(key);
        if (found == map.end()) {
            auto bucket = std::make_unique<ResourceBucket<T>>();
            auto& result = *bucket;
            map.emplace(key, std::move(bucket));
            return result;
        }
        if (auto* bucket = dynamic_cast<ResourceBucket<T>*>(found->second.get()))
            return *bucket;
    }
}

template <class T>
std::shared_ptr<T> get(const std::string& name)
{
    return getBucket<T>().get(name);
}

template <class T>
std::shared_ptr<T> get(const char* name)
{
    return getBucket<T>().get(name ? std::string(name) : std::string());
}

// The archetype built from a built-in archetype text, one per text object.
template <class T = Archetype>
std::shared_ptr<T> getArchetypeFromText(const std::string& text)
{
    return getBucket<T>().getFromText(text);
}

// The sum of every bucket's unloadAll, in key order; the byte estimate.
std::size_t unloadAll();
// The sum of every bucket's unloadUnused: drops every resource that only its cache holds.
std::size_t unloadUnused();
// Deletes every bucket and empties the map, so a later request starts a fresh cache.
void destroyBuckets();

} // namespace ResourceManager
} // namespace DEVizedu2
