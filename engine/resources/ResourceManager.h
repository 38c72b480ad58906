#pragma once
// The resource caches, one per resource type. Caches nothing yet.

#include <cstddef>

namespace DEVizedu2::ResourceManager {

// Drops every cached resource; returns the bytes freed.
std::size_t unloadAll();
// Deletes the caches themselves.
void destroyBuckets();
// Drops every cached resource that only its cache still holds; returns the bytes freed.
std::size_t unloadUnused();

} // namespace DEVizedu2::ResourceManager
