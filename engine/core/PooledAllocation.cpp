#include "engine/core/PooledAllocation.h"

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

} // namespace DEVizedu2
