#include "engine/resources/ResourceManager.h"

namespace DEVizedu2::ResourceManager {
namespace {
constexpr std::uint32_t FnvOffsetBasis = 2166136261u;
constexpr std::uint32_t FnvPrime = 16777619u;
// Only every (length / SampleDivisor + 1)-th character of a name takes part in its key.
constexpr std::size_t SampleDivisor = 10;
} // namespace

std::uint32_t typeKey(std::string_view typeName)
{
    const std::size_t length = typeName.size();
    const std::size_t step = length / SampleDivisor + 1;
    std::uint32_t hash = FnvOffsetBasis;
    for (std::size_t pos = 0; pos < length; pos += step) {
        const auto character = static_cast<std::int32_t>(static_cast<signed char>(typeName[pos]));
        hash = (hash * FnvPrime) ^ static_cast<std::uint32_t>(character);
    }
    return hash;
}

std::uint32_t typeKey(const std::type_info& type)
{
    return typeKey(std::string_view(type.name()));
}

std::map<std::uint32_t, std::unique_ptr<Bucket>>& buckets()
{
    static std::map<std::uint32_t, std::unique_ptr<Bucket>> map;
    return map;
}

// A resource's destructor may ask for a bucket not made yet; an insertion into the map leaves these walks
// valid.
std::size_t unloadAll()
{
    std::size_t bytes = 0;
    for (auto& [key, bucket] : buckets())
        bytes += static_cast<std::size_t>(bucket->unloadAll());
    return bytes;
}

std::size_t unloadUnused()
{
    std::size_t bytes = 0;
    for (auto& [key, bucket] : buckets())
        bytes += static_cast<std::size_t>(bucket->unloadUnused());
    return bytes;
}

void destroyBuckets()
{
    // The buckets leave the map before they are deleted, so resources they still hold find an empty map
    // if their destructors ask the caches for anything.
    auto doomed = std::move(buckets());
    buckets().clear();
    doomed.clear();
}

} // namespace DEVizedu2::ResourceManager
