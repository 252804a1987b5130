#include <memory>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/platform/Memory.h"
#include "soak/MemoryReport.h"

namespace fernwick::soak {
namespace {

TEST(SoakMemoryReport, ReadsTheWholeResidentMemoryAndFindsTheMainHeapAndItsOwnProgram) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's own allocator keeps its heap apart from the C library's";
#endif
    // Free pages that earlier tests left resident would take the new blocks without showing.
    engine::Memory::GiveBackFreed();
    const ResidentMemory before = MeasureResidentMemory();
    // 32 MB in blocks small enough to come from the main thread's heap, every page touched.
    constexpr size_t BlockSize = 16 << 10;
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 2048; ++i) {
        blocks.push_back(std::make_unique_for_overwrite<char[]>(BlockSize));
        std::fill_n(blocks.back().get(), BlockSize, 1);
    }
    const ResidentMemory after = MeasureResidentMemory();

    EXPECT_GE(after.firstHeap - before.firstHeap, 30 << 10);
    EXPECT_GE(after.heapInUse - before.heapInUse, 32 << 10);
    EXPECT_NEAR(static_cast<double>(after.total), ResidentMegabytes() * 1024.0, 2048);
    EXPECT_GT(after.files.at("tools_soak_tests"), 0);
    EXPECT_GE(after.arenaCount, 1);
}

/// A block that nothing reads may be left out by the compiler.
char* volatile keptBlock = nullptr;

TEST(SoakMemoryReport, NamesAThreadsHeapByItsSizeAndCountsABlockMappedOnItsOwn) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's own allocator keeps its heap apart from the C library's";
#endif
    // 12 MB in small blocks from a thread's own heap, every page touched, and one block larger than any heap.
    constexpr size_t BlockSize = 4 << 10;
    std::vector<std::unique_ptr<char[]>> blocks;
    std::thread([&] {
        for (int i = 0; i < 3072; ++i) {
            blocks.push_back(std::make_unique_for_overwrite<char[]>(BlockSize));
            std::fill_n(blocks.back().get(), BlockSize, 1);
        }
    }).join();
    const auto large = std::make_unique_for_overwrite<char[]>(size_t{80} << 20);
    keptBlock = large.get();
    const ResidentMemory memory = MeasureResidentMemory();

    ASSERT_FALSE(memory.arenaHeaps.empty());
    EXPECT_GE(memory.arenaHeaps.front(), 12 << 10);
    EXPECT_GE(memory.heapOwnBlocks, 80 << 10);
    EXPECT_NE(DescribeResidentMemory(memory).find("in all) " + fmt::format("{:.1f}", memory.arenas / 1024.0) + " ("),
              std::string::npos);
}

}  // namespace
}  // namespace fernwick::soak
