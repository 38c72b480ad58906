#pragma once
// Pooled storage for what the engine makes by the thousand and walks every step: game objects, components,
// shapes, contacts, collision events. Memory comes from chunks of equal blocks, one pool per kind of object
// and block size, handed out in address order, so objects of a kind made one after another (a level's objects
// as it loads) lie side by side and a system's walk over them reads memory in sequence instead of jumping
// about the heap. Kinds are kept apart (a kind is the class that declares the pooled operator new, or the
// node type of a container) so that a walk over one kind does not step over blocks of others that happen to
// have the same size: the contacts made and dropped every step do not sit between the transforms, nor one
// system's list nodes between another's. A freed block goes on its pool's free list for the next one; a
// thread's chunks are never given back, so a pool holds at most as many blocks as were ever in use at once.
// Pools are kept per thread; sizes above a few kilobytes take the plain heap. Under AddressSanitizer
// everything takes the plain heap, so a use after delete is still caught.

#include <cstddef>
#include <new>

// 0 under AddressSanitizer: every block then comes from the plain heap.
#if defined(__SANITIZE_ADDRESS__)
#define ZV_POOL_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_POOL_ALLOCATIONS 0
#endif
#endif
#ifndef ZV_POOL_ALLOCATIONS
#define ZV_POOL_ALLOCATIONS 1
#endif

namespace DEVizedu2 {

// Memory for the chunks of a thread's pools: regions of RegionBytes, aligned to their size and, on Linux,
// marked for transparent huge pages, cut into chunks in the order asked. A step's walks go through every kind
// of pooled block; held in a few huge pages, their addresses need a few translation entries instead of one
// per 4-kilobyte page. Chunks are never given back, as the thread's pools never give back theirs.
class ChunkRegions {
public:
    static constexpr std::size_t RegionBytes = 2 * 1024 * 1024;

    ChunkRegions() = default;
    ChunkRegions(const ChunkRegions&) = delete;
    ChunkRegions& operator=(const ChunkRegions&) = delete;

    // A chunk of `bytes` (at most RegionBytes), aligned as the plain heap aligns.
    [[nodiscard]] void* take(std::size_t bytes);

private:
    std::byte* next = nullptr; // the current region's first byte not handed out
    std::byte* end = nullptr;
};

// Pools of equal blocks, one per block size in steps of the heap's alignment up to LargestPooled bytes.
// Blocks of a size are handed out in address order from chunks, freed blocks are taken again first (last
// freed first). Larger sizes come from the plain heap. Chunks come from the regions when given, else from the
// plain heap; destroying the pools gives back the chunks they took from the plain heap.
class BlockPools {
public:
    static constexpr std::size_t Alignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    static constexpr std::size_t LargestPooled = 4096;
    static constexpr std::size_t ChunkBytes = 64 * 1024;

    explicit BlockPools(ChunkRegions* regions = nullptr) : regions(regions) {}
    BlockPools(const BlockPools&) = delete;
    BlockPools& operator=(const BlockPools&) = delete;
    ~BlockPools();

    [[nodiscard]] void* allocate(std::size_t size);
    void free(void* block, std::size_t size) noexcept;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Pool {
        FreeBlock* freeBlocks = nullptr;
        std::byte* unused = nullptr; // the current chunk's first block never handed out
        std::byte* chunkEnd = nullptr;
    };
    // Each chunk from the plain heap starts with the link to the previous one, in a block of its own.
    struct ChunkLink {
        ChunkLink* previous;
    };
    static constexpr std::size_t PoolCount = LargestPooled / Alignment;

    Pool pools[PoolCount]{};
    ChunkRegions* regions;
    ChunkLink* lastChunk = nullptr; // of the chunks taken from the plain heap
};

// This thread's chunk regions, shared by its pools of every kind. Never destroyed, as the pools.
ChunkRegions& threadChunkRegions();

// This thread's pools for the kind. Never destroyed: blocks are given back by static destructors after the
// thread's own storage is gone.
template <class Kind>
BlockPools& poolsOf()
{
    static thread_local BlockPools* pools = new BlockPools(&threadChunkRegions());
    return *pools;
}

// A block of at least `size` bytes, aligned as the plain heap aligns, from this thread's pools for the kind
// (from the plain heap under AddressSanitizer); give it back with the same kind and size.
template <class Kind>
[[nodiscard]] void* poolAllocate(std::size_t size)
{
#if ZV_POOL_ALLOCATIONS
    return poolsOf<Kind>().allocate(size);
#else
    return ::operator new(size);
#endif
}

template <class Kind>
void poolFree(void* block, std::size_t size) noexcept
{
#if ZV_POOL_ALLOCATIONS
    poolsOf<Kind>().free(block, size);
#else
    (void)size;
    ::operator delete(block);
#endif
}

// Has the plain heap keep the memory freed at its top, and serve blocks up to tens of megabytes itself, instead
// of giving them back to the system: loading a level frees what the last one held and asks for about as much
// again, and memory given back comes again one page fault at a time. Called by the core once, at its start.
void keepFreedHeapMemory();

// A class is pooled by declaring, in its public part, with its own name as the kind,
//     static void* operator new(std::size_t size) { return poolAllocate<Class>(size); }
//     static void operator delete(void* block, std::size_t size) noexcept { poolFree<Class>(block, size); }
// (no base class, so casts through the class's own hierarchy stay as cheap as before). Deleting through a
// base pointer needs a virtual destructor, as every such class here has, so the size handed back is the
// object's own.

// A standard allocator over the pools, for the nodes of node-based containers walked every step; each node
// type is a kind of its own.
template <typename T>
struct PoolAllocator {
    using value_type = T;

    PoolAllocator() = default;
    template <typename U>
    PoolAllocator(const PoolAllocator<U>&) noexcept
    {
    }

    [[nodiscard]] T* allocate(std::size_t count) { return static_cast<T*>(poolAllocate<T>(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { poolFree<T>(block, count * sizeof(T)); }

    template <typename U>
    bool operator==(const PoolAllocator<U>&) const noexcept
    {
        return true;
    }
};

} // namespace DEVizedu2
