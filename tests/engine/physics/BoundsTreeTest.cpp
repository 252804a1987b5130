#include <algorithm>
#include <array>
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
    BoundsTree::Layers layers = 0;
    BoundsTree::Leaf leaf = nullptr;
};

std::vector<const Thing*> Found(const BoundsTree& tree, const Bounds& bounds, BoundsTree::Kinds kinds,
                                BoundsTree::Layers layers = BoundsTree::AllLayers) {
    std::vector<const Thing*> found;
    tree.Overlap(
        bounds, [&](void* item) { found.push_back(static_cast<const Thing*>(item)); }, kinds, layers);
    return found;
}

/// As `Found`, each checked for the corners of the box it was put in with.
std::vector<const Thing*> FoundWithBoxes(const BoundsTree& tree, const Bounds& bounds, BoundsTree::Layers layers) {
    std::vector<const Thing*> found;
    tree.OverlapWithBoxes(
        bounds,
        [&](void* item, Vec3 low, Vec3 high) {
            const auto* thing = static_cast<const Thing*>(item);
            EXPECT_EQ(low, thing->bounds.Min());
            EXPECT_EQ(high, thing->bounds.Max());
            found.push_back(thing);
        },
        BoundsTree::AllKinds, layers);
    return found;
}

std::vector<const Thing*> FoundNear(const BoundsTree& tree, const Bounds& bounds, const BoundsTree::Segment& near,
                                    BoundsTree::Layers layers = BoundsTree::AllLayers) {
    std::vector<const Thing*> found;
    tree.Overlap(
        bounds, near, [&](void* item) { found.push_back(static_cast<const Thing*>(item)); }, BoundsTree::AllKinds,
        layers);
    return found;
}

std::vector<const Thing*> Swept(const BoundsTree& tree, const Bounds& bounds, Vec3 motion,
                                BoundsTree::Layers layers = BoundsTree::AllLayers) {
    std::vector<const Thing*> found;
    tree.Sweep(
        bounds, motion,
        [&](void* item) {
            found.push_back(static_cast<const Thing*>(item));
            return 1.0f;
        },
        layers);
    return found;
}

// A crowd of things of four kinds on four layers that come, go, move and change kind and layer as in a busy club: a
// search for some kinds or layers finds exactly those of the search for all that are of them, in the same order, and
// the search for all finds every box that it meets. So do a sweep for some layers and a search near a segment, such as
// a flame's, which finds those whose boxes it passes near. The layers are far apart, so that their marks are of every
// sort of number that the tree's boxes could hold.
TEST(BoundsTrees, ASearchForSomeKindsOrLayersFindsThemInTheOrderOfASearchForAll) {
    RandomGenerator random(3);
    const auto someBox = [&](float size) {
        return Bounds{random.Range(Vec3(-5), Vec3(5)), random.Range(Vec3(0.05f), Vec3(size))};
    };
    const auto someKind = [&] { return BoundsTree::Kinds{1} << random.Range(0, 4); };
    const auto someLayer = [&] { return BoundsTree::Layers{1} << std::array{0, 5, 23, 31}[random.Range(0, 4)]; };

    BoundsTree tree;
    std::vector<std::unique_ptr<Thing>> things;
    const auto add = [&] {
        things.push_back(std::make_unique<Thing>(Thing{someBox(0.6f), someKind(), someLayer()}));
        Thing& thing = *things.back();
        thing.leaf = tree.Insert(thing.bounds, &thing, thing.kinds, thing.layers);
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
        } else if (change < 15) {
            some.kinds = someKind();
            tree.SetKinds(some.leaf, some.kinds);
            EXPECT_EQ(BoundsTree::KindsOf(some.leaf), some.kinds);
        } else if (change < 16) {
            some.layers = someLayer();
            tree.SetLayers(some.leaf, some.layers);
            EXPECT_EQ(BoundsTree::LayersOf(some.leaf), some.layers);
        } else if (change < 18) {
            tree.Remove(some.leaf);
            std::erase_if(things, [&](const auto& thing) { return thing.get() == &some; });
        } else {
            add();
        }
        tree.Balance();

        const Bounds searched = someBox(3);
        const std::vector<const Thing*> all = Found(tree, searched, BoundsTree::AllKinds);
        ASSERT_EQ(FoundWithBoxes(tree, searched, BoundsTree::AllLayers), all) << "round " << round;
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
        // A segment slanted across the searched box, now and then along an axis or a point.
        Vec3 start = random.Range(searched.Min(), searched.Max()), end = random.Range(searched.Min(), searched.Max());
        if (round % 7 == 0) end.y = start.y;
        if (round % 31 == 0) end = start;
        const BoundsTree::Segment near{start, end, random.Range(0.0f, 0.3f)};
        const auto passesNear = [&](const Thing* thing) {
            return physics::SegmentMeetsBox(start, end, thing->bounds.Min() - Vec3(near.reach),
                                            thing->bounds.Max() + Vec3(near.reach));
        };
        std::vector<const Thing*> nearAll;
        std::ranges::copy_if(all, std::back_inserter(nearAll), passesNear);
        ASSERT_EQ(FoundNear(tree, searched, near), nearAll) << "round " << round;
        const Vec3 motion = random.Range(Vec3(-4), Vec3(4));
        const std::vector<const Thing*> sweptAll = Swept(tree, searched, motion);
        for (const BoundsTree::Layers layers : {1u, 1u << 5 | 1u << 31, 1u << 23, ~1u}) {
            const auto isOn = [&](const Thing* thing) { return (thing->layers & layers) != 0; };
            std::vector<const Thing*> expected;
            std::ranges::copy_if(all, std::back_inserter(expected), isOn);
            ASSERT_EQ(Found(tree, searched, BoundsTree::AllKinds, layers), expected)
                << "round " << round << ", layers " << layers;
            ASSERT_EQ(FoundWithBoxes(tree, searched, layers), expected) << "round " << round << ", layers " << layers;
            expected.clear();
            std::ranges::copy_if(sweptAll, std::back_inserter(expected), isOn);
            ASSERT_EQ(Swept(tree, searched, motion, layers), expected) << "round " << round << ", layers " << layers;
            expected.clear();
            std::ranges::copy_if(nearAll, std::back_inserter(expected), isOn);
            ASSERT_EQ(FoundNear(tree, searched, near, layers), expected) << "round " << round << ", layers " << layers;
        }
    }
}

}  // namespace
}  // namespace engine::test
