#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/simulation/Slab.h"
#include "support/AllocationCounter.h"

namespace engine::test {
namespace {

/// A type of its own, so that the slab it comes from holds nothing else.
struct Part {
    int value = 0;
};
using Parts = physics::Slab<Part, 8>;

TEST(Slabs, HandOutTheLowestFreePlaceAndTakeNoMemoryOnceTheirBlocksAreMade) {
    // Three blocks' worth, so that the places freed lie in more than one.
    std::vector<Parts::Ptr> parts;
    for (int i = 0; i < 24; ++i) parts.push_back(Parts::Make());
    const std::vector<Part*> places = [&] {
        std::vector<Part*> all;
        for (const Parts::Ptr& part : parts) all.push_back(part.get());
        return all;
    }();

    const std::vector<int> freed = {20, 3, 11, 5};
    // The lowest of the free places, whatever order they were freed in and whichever block they lie in.
    std::vector<Part*> lowest = {places[3], places[5], places[11], places[20]};
    std::ranges::sort(lowest);
    const AllocationCounter allocations;
    for (const int i : freed) parts[i].reset();
    for (const int i : freed) parts[i] = Parts::Make();
    EXPECT_EQ(parts[20].get(), lowest[0]);
    EXPECT_EQ(parts[3].get(), lowest[1]);
    EXPECT_EQ(parts[11].get(), lowest[2]);
    EXPECT_EQ(parts[5].get(), lowest[3]);
    for (int round = 0; round < 3; ++round) {
        for (Parts::Ptr& part : parts) part.reset();
        for (Parts::Ptr& part : parts) part = Parts::Make();
    }
    EXPECT_EQ(allocations.Count(), 0u);
}

}  // namespace
}  // namespace engine::test
