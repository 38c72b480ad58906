#include "engine/core/PooledAllocation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <vector>

namespace {

using DEVizedu2::BlockPools;

std::uintptr_t address(const void* block)
{
    return reinterpret_cast<std::uintptr_t>(block);
}

TEST(PooledAllocationTest, BlocksOfOneSizeComeInAddressOrderAlignedAndFreedOnesAreTakenFirst)
{
    BlockPools pools;
    // 40 bytes take blocks of 48: consecutive allocations lie side by side.
    std::vector<void*> blocks;
    for (int i = 0; i < 100; ++i) {
        blocks.push_back(pools.allocate(40));
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(address(blocks[i]) % BlockPools::Alignment, 0u) << i;
        if (i > 0) {
            EXPECT_EQ(address(blocks[i]) - address(blocks[i - 1]), 48u) << i;
        }
    }
    // A size in another step has a pool of its own.
    void* other = pools.allocate(33);
    EXPECT_EQ(address(other) % BlockPools::Alignment, 0u);
    // The last freed block is the next one handed out, then the one freed before it.
    pools.free(blocks[10], 40);
    pools.free(blocks[20], 40);
    EXPECT_EQ(pools.allocate(40), blocks[20]);
    EXPECT_EQ(pools.allocate(40), blocks[10]);
    for (void* block : blocks) {
        pools.free(block, 40);
    }
    pools.free(other, 33);
}

TEST(PooledAllocationTest, ManyChunksAndLargeSizesAreWhole)
{
    BlockPools pools;
    // Past one chunk of 4-kilobyte blocks, and a size the pools leave to the plain heap; every byte is
    // written, so a block that overlapped another or ran past its chunk would be seen by the sanitizer.
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 40; ++i) {
        auto* block = static_cast<unsigned char*>(pools.allocate(BlockPools::LargestPooled));
        std::fill(block, block + BlockPools::LargestPooled, static_cast<unsigned char>(i));
        blocks.push_back(block);
    }
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(blocks[static_cast<std::size_t>(i)][BlockPools::LargestPooled - 1], i) << i;
    }
    auto* large = static_cast<unsigned char*>(pools.allocate(BlockPools::LargestPooled + 1));
    large[BlockPools::LargestPooled] = 7;
    pools.free(large, BlockPools::LargestPooled + 1);
    pools.free(nullptr, 16);
    for (unsigned char* block : blocks) {
        pools.free(block, BlockPools::LargestPooled);
    }
}

TEST(PooledAllocationTest, KindsOfTheSameSizeTakeBlocksOfTheirOwn)
{
    // Made alternately, as a level makes each object's parts in turn: each kind's blocks still lie side by
    // side, with no block of the other kind between them.
    struct Transforms;
    struct Contacts;
    std::vector<void*> transforms;
    std::vector<void*> contacts;
    for (int i = 0; i < 50; ++i) {
        transforms.push_back(DEVizedu2::poolsOf<Transforms>().allocate(136));
        contacts.push_back(DEVizedu2::poolsOf<Contacts>().allocate(136));
    }
    for (std::size_t i = 1; i < transforms.size(); ++i) {
        EXPECT_EQ(address(transforms[i]) - address(transforms[i - 1]), 144u) << i;
        EXPECT_EQ(address(contacts[i]) - address(contacts[i - 1]), 144u) << i;
    }
    EXPECT_NE(&DEVizedu2::poolsOf<Transforms>(), &DEVizedu2::poolsOf<Contacts>());
    for (std::size_t i = 0; i < transforms.size(); ++i) {
        DEVizedu2::poolsOf<Transforms>().free(transforms[i], 136);
        DEVizedu2::poolsOf<Contacts>().free(contacts[i], 136);
    }
}

TEST(PooledAllocationTest, PoolsOverRegionsTakeTheirChunksInOrderFromAlignedRegions)
{
    // Two pools of different sizes share the regions: their chunks come one after another, each region is
    // aligned to its size, and more than a region's worth opens further regions whose blocks are all whole.
    DEVizedu2::ChunkRegions regions;
    BlockPools small(&regions);
    BlockPools large(&regions);
    constexpr std::size_t Region = DEVizedu2::ChunkRegions::RegionBytes;
    auto* first = static_cast<unsigned char*>(small.allocate(64));
    auto* second = static_cast<unsigned char*>(large.allocate(BlockPools::LargestPooled));
    EXPECT_EQ(address(first) % Region, 0u);
    EXPECT_EQ(address(second) - address(first), BlockPools::ChunkBytes);
    std::vector<unsigned char*> blocks;
    for (std::size_t i = 0; i < 2 * Region / BlockPools::LargestPooled; ++i) {
        auto* block = static_cast<unsigned char*>(large.allocate(BlockPools::LargestPooled));
        std::fill(block, block + BlockPools::LargestPooled, static_cast<unsigned char>(i));
        blocks.push_back(block);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        ASSERT_EQ(blocks[i][0], static_cast<unsigned char>(i)) << i;
        ASSERT_EQ(blocks[i][BlockPools::LargestPooled - 1], static_cast<unsigned char>(i)) << i;
    }
    EXPECT_GE(address(blocks.back()) / Region - address(first) / Region, 2u);
    EXPECT_EQ(address(static_cast<unsigned char*>(small.allocate(64))) - address(first), 64u);
}

TEST(PooledAllocationTest, ThePoolAllocatorServesANodeContainer)
{
    std::list<int, DEVizedu2::PoolAllocator<int>> numbers;
    for (int i = 0; i < 1000; ++i) {
        numbers.push_back(i);
    }
    numbers.remove_if([](int n) { return n % 2 == 1; });
    EXPECT_EQ(numbers.size(), 500u);
    EXPECT_EQ(numbers.back(), 998);
}

} // namespace
