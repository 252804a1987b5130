#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/physics/geometry/BoundsTree.h"

namespace engine::test {
namespace {

using physics::BoundsTree;

struct Thing {
    Bounds bounds;
    BoundsTree::Kinds kinds = 0;
    BoundsTree::Leaf leaf = nullptr;
};

std::vector<const Thing*> Found(const BoundsTree& tree, const Bounds& bounds, BoundsTree::Kinds kinds) {
    std::vector<const Thing*> found;
    tree.Overlap(
        bounds, [&](void* item) { found.push_back(static_cast<const Thing*>(item)); }, kinds);
    return found;
}

// A crowd of things of four kinds that come, go, move and change kind as in a busy club: a search for some kinds finds
// exactly those of the search for all that are of them, in the same order, and the search for all finds every box
// that it meets.
TEST(BoundsTrees, ASearchForSomeKindsFindsThemInTheOrderOfASearchForAll) {
    RandomGenerator random(3);
    const auto someBox = [&](float size) {
        return Bounds{random.Range(Vec3(-5), Vec3(5)), random.Range(Vec3(0.05f), Vec3(size))};
    };
    const auto someKind = [&] { return BoundsTree::Kinds{1} << random.Range(0, 4); };

    BoundsTree tree;
    std::vector<std::unique_ptr<Thing>> things;
    const auto add = [&] {
        things.push_back(std::make_unique<Thing>(Thing{someBox(0.6f), someKind()}));
        things.back()->leaf = tree.Insert(things.back()->bounds, things.back().get(), things.back()->kinds);
    };
    for (int i = 0; i < 150; ++i) add();

    for (int round = 0; round < 400; ++round) {
        // So many at once that the tree is built again.
        if (round == 200)
            for (int i = 0; i < 120; ++i) add();
        const int change = random.Range(0, 20);
        Thing& some = *things[random.Range(0, things.size())];
        if (change < 14) {
            some.bounds = {some.bounds.center + random.Range(Vec3(-0.5f), Vec3(0.5f)), some.bounds.extents};
            tree.Move(some.leaf, some.bounds);
        } else if (change < 16) {
            some.kinds = someKind();
            tree.SetKinds(some.leaf, some.kinds);
            EXPECT_EQ(BoundsTree::KindsOf(some.leaf), some.kinds);
        } else if (change < 18) {
            tree.Remove(some.leaf);
            std::erase_if(things, [&](const auto& thing) { return thing.get() == &some; });
        } else {
            add();
        }
        tree.Balance();

        const Bounds searched = someBox(3);
        const std::vector<const Thing*> all = Found(tree, searched, BoundsTree::AllKinds);
        for (const auto& thing : things) {
            EXPECT_EQ(std::ranges::count(all, thing.get()), thing->bounds.Intersects(searched) ? 1 : 0)
                << "round " << round;
        }
        for (const BoundsTree::Kinds kinds : {1u, 4u, 2u | 4u, 1u | 2u | 8u}) {
            std::vector<const Thing*> expected;
            std::ranges::copy_if(all, std::back_inserter(expected),
                                 [&](const Thing* thing) { return (thing->kinds & kinds) != 0; });
            ASSERT_EQ(Found(tree, searched, kinds), expected) << "round " << round << ", kinds " << kinds;
        }
    }
}

}  // namespace
}  // namespace engine::test
