#include "engine/core/PooledAllocation.h"

// Under AddressSanitizer every block comes from the plain heap, so a use after delete is still caught.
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

#include <cstdlib> // defines __GLIBC__ on the GNU C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace DEVizedu2 {

namespace {

std::size_t poolIndex(std::size_t size)
{
    return size == 0 ? 0 : (size - 1) / BlockPools::Alignment;
}

} // namespace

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
        auto* chunk = static_cast<std::byte*>(::operator new(Alignment + blocks * blockSize));
        lastChunk = new (chunk) ChunkLink{lastChunk};
        pool.unused = chunk + Alignment;
        pool.chunkEnd = pool.unused + blocks * blockSize;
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

#if ZV_POOL_ALLOCATIONS
namespace {

// Never destroyed: blocks are given back by static destructors after this thread's storage is gone.
BlockPools& threadPools()
{
    static thread_local BlockPools* pools = new BlockPools;
    return *pools;
}

} // namespace

void* poolAllocate(std::size_t size)
{
    return threadPools().allocate(size);
}

void poolFree(void* block, std::size_t size) noexcept
{
    threadPools().free(block, size);
}
#else
void* poolAllocate(std::size_t size)
{
    return ::operator new(size);
}

void poolFree(void* block, std::size_t) noexcept
{
    ::operator delete(block);
}
#endif

} // namespace DEVizedu2
