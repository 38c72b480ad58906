#include "engine/core/PooledAllocation.h"

#include <cstdint>
#include <cstdlib> // defines __GLIBC__ on the GNU C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace DEVizedu2 {

namespace {

std::size_t poolIndex(std::size_t size)
{
    return size == 0 ? 0 : (size - 1) / BlockPools::Alignment;
}

// A new region of RegionBytes aligned to its size: mapped and marked for huge pages on Linux (over-mapped
// by a region and trimmed to the aligned part), from the plain heap elsewhere or when mapping fails.
std::byte* newRegion()
{
    constexpr std::size_t Bytes = ChunkRegions::RegionBytes;
#if defined(__linux__)
    void* mapped = mmap(nullptr, 2 * Bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped != MAP_FAILED) {
        auto* start = static_cast<std::byte*>(mapped);
        const auto address = reinterpret_cast<std::uintptr_t>(start);
        const std::size_t lead = (Bytes - address % Bytes) % Bytes;
        if (lead > 0) {
            munmap(start, lead);
        }
        munmap(start + lead + Bytes, Bytes - lead);
        std::byte* region = start + lead;
        madvise(region, Bytes, MADV_HUGEPAGE); // advice only: without it the region still serves
        return region;
    }
#endif
    return static_cast<std::byte*>(::operator new(Bytes, std::align_val_t{Bytes}));
}

} // namespace

void* ChunkRegions::take(std::size_t bytes)
{
    const std::size_t rounded = (bytes + BlockPools::Alignment - 1) / BlockPools::Alignment * BlockPools::Alignment;
    if (!next || static_cast<std::size_t>(end - next) < rounded) {
        // What is left of the last region is too small for the chunk and stays unused.
        next = newRegion();
        end = next + RegionBytes;
    }
    void* chunk = next;
    next += rounded;
    return chunk;
}

ChunkRegions& threadChunkRegions()
{
    static thread_local ChunkRegions* regions = new ChunkRegions;
    return *regions;
}

BlockPools::~BlockPools()
{
    while (lastChunk) {
        ChunkLink* const previous = lastChunk->previous;
        ::operator delete(lastChunk);
        lastChunk = previous;
    }
}

void* BlockPools::allocate(std::size_t size)
{
    if (size > LargestPooled) {
        return ::operator new(size);
    }
    const std::size_t index = poolIndex(size);
    Pool& pool = pools[index];
    if (FreeBlock* block = pool.freeBlocks) {
        pool.freeBlocks = block->next;
        return block;
    }
    const std::size_t blockSize = (index + 1) * Alignment;
    if (pool.unused == pool.chunkEnd) {
        const std::size_t blocks = ChunkBytes / blockSize;
        std::byte* first = nullptr;
        if (regions) {
            first = static_cast<std::byte*>(regions->take(blocks * blockSize));
        } else {
            auto* chunk = static_cast<std::byte*>(::operator new(Alignment + blocks * blockSize));
            lastChunk = new (chunk) ChunkLink{lastChunk};
            first = chunk + Alignment;
        }
        pool.unused = first;
        pool.chunkEnd = first + blocks * blockSize;
    }
    void* block = pool.unused;
    pool.unused += blockSize;
    return block;
}

void BlockPools::free(void* block, std::size_t size) noexcept
{
    if (!block) {
        return;
    }
    if (size > LargestPooled) {
        ::operator delete(block);
        return;
    }
    Pool& pool = pools[poolIndex(size)];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = pool.freeBlocks;
    pool.freeBlocks = freed;
}

void keepFreedHeapMemory()
{
#if defined(__GLIBC__)
    constexpr int KeptAtTop = 64 * 1024 * 1024;
    constexpr int LargestFromHeap = 32 * 1024 * 1024; // the largest mapping threshold the heap takes
    mallopt(M_TRIM_THRESHOLD, KeptAtTop);
    mallopt(M_MMAP_THRESHOLD, LargestFromHeap);
#endif
}

} // namespace DEVizedu2
