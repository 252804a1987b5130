#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include "engine/platform/Memory.h"
#include "support/LargePages.h"

namespace engine {
namespace {

using test::LargePageKilobytes;

TEST(Memory, FreedPagesInTheMiddleOfTheHeapGoBack) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's own allocator keeps its heap apart from the C library's";
#endif
    // Blocks small enough to come from the heap itself, freed all but the last, so that none of the free space lies at
    // the heap's top, which is all that the allocator hands back of itself.
    constexpr int Blocks = 2048;
    constexpr size_t BlockSize = 32 << 10;
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < Blocks; ++i) {
        blocks.push_back(std::make_unique_for_overwrite<char[]>(BlockSize));
        std::fill_n(blocks.back().get(), BlockSize, static_cast<char>(i));
    }
    for (int i = 0; i + 1 < Blocks; ++i) blocks[i].reset();

    const long before = Memory::ResidentKilobytes();
    Memory::GiveBackFreed();
    const long given = before - Memory::ResidentKilobytes();
    EXPECT_GT(given, 48 << 10) << "of the 64 MB freed, only " << given << " kB went back";
    EXPECT_EQ(blocks.back()[BlockSize - 1], static_cast<char>(Blocks - 1));
}

/// Blocks of 32 kB, small enough to come from the heap itself.
std::vector<std::unique_ptr<char[]>> TakeBlocks(int megabytes) {
    std::vector<std::unique_ptr<char[]>> blocks(static_cast<size_t>(megabytes) * 32);
    for (auto& block : blocks) block = std::make_unique_for_overwrite<char[]>(32 << 10);
    return blocks;
}

TEST(Memory, WhatIsBuiltInARoomLiesOnLargePagesAndWhatIsWrittenAfterOnSmallOnes) {
    Memory::UseLargePages();
    if (!Memory::UsesLargePages()) GTEST_SKIP() << "no large pages here, or the allocator is a sanitizer's";
    if (!test::SystemHasLargePagesFree(64)) GTEST_SKIP() << "the system has not 64 MB of large pages free just now";
    // What lies free now would take the blocks without the heap growing.
    Memory::GiveBackFreed();

    const long before = LargePageKilobytes();
    std::vector<std::unique_ptr<char[]>> built;
    {
        const Memory::HeapRoom room(size_t{96} << 20);
        built = TakeBlocks(64);
        for (auto& block : built) std::fill_n(block.get(), 32 << 10, 1);
    }
    if (LargePageKilobytes() - before <= (32 << 10) && !test::SystemHasLargePagesFree(64)) {
        GTEST_SKIP() << "the system ran out of large pages meanwhile";
    }
    EXPECT_GT(LargePageKilobytes() - before, 32 << 10) << "of 64 MB written in the room";

    // What lies free goes back, though it lay on large pages. The last block keeps the rest off the heap's top.
    for (size_t i = 0; i + 1 < built.size(); ++i) built[i].reset();
    const long full = Memory::ResidentKilobytes();
    Memory::GiveBackFreed();
    const long handedBack = Memory::ResidentKilobytes();
    EXPECT_GT(full - handedBack, 48 << 10);

    // Blocks taken there again, a byte written in one of each 64: a small page each, not a large one.
    const auto again = TakeBlocks(64);
    for (size_t i = 0; i < again.size(); i += 64) again[i][0] = 1;
    EXPECT_LT(Memory::ResidentKilobytes() - handedBack, 24 << 10);
}

TEST(Memory, WhatARoomGotOnSmallPagesItAsksLargeOnesForAsItEnds) {
    Memory::UseLargePages();
    if (!Memory::UsesLargePages()) GTEST_SKIP() << "no large pages here, or the allocator is a sanitizer's";
    if (!test::SystemHasLargePagesFree(64)) GTEST_SKIP() << "the system has not 64 MB of large pages free just now";
    Memory::GiveBackFreed();

    const long before = LargePageKilobytes();
    std::vector<std::unique_ptr<char[]>> built;
    {
        const Memory::HeapRoom room(size_t{96} << 20);
        // The room is the free space at the heap's top. Written as where the system had no large page free: on small
        // pages, asked for before the allocator's first write there.
        const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
        const auto end = reinterpret_cast<uintptr_t>(sbrk(0)) & ~(page - 1);
        const uintptr_t from = (end - mallinfo2().keepcost + page - 1) & ~(page - 1);
        ASSERT_GT(end, from + (size_t{80} << 20));
        auto* free = reinterpret_cast<void*>(from);
        ASSERT_EQ(madvise(free, end - from, MADV_NOHUGEPAGE), 0);
        built = TakeBlocks(64);
        for (auto& block : built) std::fill_n(block.get(), 32 << 10, 1);
        ASSERT_EQ(madvise(free, end - from, MADV_HUGEPAGE), 0);
        ASSERT_LT(LargePageKilobytes() - before, 4 << 10);
    }
    if (LargePageKilobytes() - before <= (48 << 10) && !test::SystemHasLargePagesFree(64)) {
        GTEST_SKIP() << "the system ran out of large pages meanwhile";
    }
    EXPECT_GT(LargePageKilobytes() - before, 48 << 10) << "of 64 MB written in the room";
}

}  // namespace
}  // namespace engine
