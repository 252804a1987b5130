#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Memory.h"

namespace engine {
namespace {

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

}  // namespace
}  // namespace engine
