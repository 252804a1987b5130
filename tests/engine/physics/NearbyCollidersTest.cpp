#include "PhysicsTest.h"
#include "engine/physics/NearbyColliders.h"

namespace engine::test {
namespace {

using Nearby = PhysicsTest;

auto Essence(const std::optional<RaycastHit>& hit) {
    return hit ? std::tuple(hit->collider, hit->distance, hit->point, hit->normal, hit->triangle)
               : std::tuple(Ref<Collider>(), -1.0f, Vec3(), Vec3(), -2);
}

/// Props of every shape about a table, on two layers, some of them bodies, with a trigger among them and two blocks in
/// one place, so that lines meet both at once.
class NearbyFixture : public Nearby {
protected:
    NearbyFixture() {
        TriangleFloor();
        Block("Table", {0, 0.7f, 0}, {1.2f, 0.05f, 0.8f});
        twin = &Block("Twin", {0.3f, 0.8f, 0.1f}, {0.1f, 0.1f, 0.1f}, {0, 30, 0});
        Block("Twin", {0.3f, 0.8f, 0.1f}, {0.1f, 0.1f, 0.1f}, {0, 30, 0});
        Make("Trigger", {-0.2f, 0.9f, 0}, R"("SphereCollider": {"radius": 0.15, "isTrigger": true})");
        const std::string_view shapes[] = {Crate, Ball, Bottle, Plate, Rod, Shard};
        for (int i = 0; i < 30; ++i) {
            const Vec3 place = Scatter(i) * Vec3(0.6f, 0.5f, 0.4f) + Vec3(0, 0.95f, 0);
            SceneObject& prop = i % 3 == 0 ? Body(place, shapes[i % 6], Weightless).Owner()
                                           : Make("Prop", place, shapes[i % 6], Vec3(i * 31));
            prop.SetLayer(i % 4 == 0 ? 3 : 0);
            if (i == 0) crate = &prop;
        }
    }

    SceneObject* twin = nullptr;
    SceneObject* crate = nullptr;  ///< A body, at the middle of the table.

    static Vec3 Scatter(int i) { return {std::sin(i * 1.7f), std::sin(i * 2.9f), std::sin(i * 0.37f)}; }
    /// Short lines about the table, as a handful of crumbs makes in a step: `count` of them inside `place`.
    static std::vector<std::pair<Vec3, Vec3>> Lines(const Bounds& place, int count) {
        std::vector<std::pair<Vec3, Vec3>> lines;
        for (int i = 0; i < count; ++i) {
            const Vec3 from = place.center + Scatter(i + 100) * place.extents;
            const Vec3 to = place.center + Scatter(i * 7 + 3) * place.extents;
            // Every fourth falls straight down, as most crumbs do, and so meets the twins' top face at once.
            lines.emplace_back(from, i % 4 == 0 ? Vec3(from.x, place.Min().y, from.z) : to);
        }
        return lines;
    }
};

TEST_F(NearbyFixture, LinesWithinThePlaceFindWhatTheWorldsCastFindsToTheBitTiesIncluded) {
    const Bounds place{{0, 0.9f, 0}, {0.7f, 0.45f, 0.5f}};
    const std::vector<std::pair<Vec3, Vec3>> lines = Lines(place, 3000);
    const QueryFilter filters[] = {
        {LayerMask::Everything, Triggers::Ignore}, {LayerMask::Everything}, {LayerMask::Of(3), Triggers::Ignore}};
    Physics::NearbyColliders nearby;
    for (const QueryFilter& filter : filters) {
        SCOPED_TRACE(filter.layers.bits + static_cast<int>(filter.triggers));
        nearby.Gather(place, filter);
        ASSERT_GT(nearby.Count(), 0);
        int hits = 0, twins = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            const auto& [from, to] = lines[i];
            const std::optional<RaycastHit> expected = Physics::Linecast(from, to, filter);
            const std::optional<RaycastHit> found = nearby.Linecast(from, to, filter);
            ASSERT_TRUE(nearby.Answers(from, to, filter)) << i;
            ASSERT_TRUE(Essence(found) == Essence(expected)) << i;
            hits += expected.has_value();
            twins += expected && expected->GetObject()->Name() == "Twin";
        }
        EXPECT_GT(hits, 400);
        if (filter.layers.bits == LayerMask::Everything.bits) {
            EXPECT_GT(twins, 10);
        }
    }
}

TEST_F(NearbyFixture, WhatChangedSinceTheLookOrLiesBeyondItIsFoundAsTheWorldFindsIt) {
    const Bounds place{{0, 0.9f, 0}, {0.7f, 0.45f, 0.5f}};
    const QueryFilter filter{LayerMask::Everything, Triggers::Ignore};
    Physics::NearbyColliders nearby;
    // Each of these is cast through the world, and finds what it finds there.
    const auto agrees = [&](Vec3 from, Vec3 to, QueryFilter asked) {
        return !nearby.Answers(from, to, asked) &&
               Essence(nearby.Linecast(from, to, asked)) == Essence(Physics::Linecast(from, to, asked));
    };
    const Vec3 above{-0.45f, 1.3f, 0.3f}, below{-0.45f, 0.6f, 0.3f};

    // Put there after the look, and gone after another.
    nearby.Gather(place, filter);
    SceneObject& late = Block("Late", {-0.45f, 1.1f, 0.3f}, {0.1f, 0.1f, 0.1f});
    ASSERT_TRUE(agrees(above, below, filter));
    EXPECT_EQ(nearby.Linecast(above, below, filter)->GetObject()->Name(), "Late");
    nearby.Gather(place, filter);
    late.SetActive(false);
    ASSERT_TRUE(agrees(above, below, filter));
    EXPECT_NE(nearby.Linecast(above, below, filter)->GetObject()->Name(), "Late");

    // Moved into the way after the look.
    nearby.Gather(place, filter);
    twin->SetPosition({-0.45f, 1.0f, 0.3f});
    ASSERT_TRUE(agrees(above, below, filter));
    EXPECT_EQ(nearby.Linecast(above, below, filter)->GetObject()->Name(), "Twin");

    // A body moved by less than what its place in the trees allows for: answered from the look, where it now is.
    nearby.Gather(place, filter);
    crate->SetPosition(crate->Position() + Vec3(0.02f, 0, 0));
    // Over the strip of its top that was not there before the move.
    const Vec3 edge = crate->Position() + Vec3(0.09f, 0.13f, 0), down{0, -0.06f, 0};
    ASSERT_TRUE(nearby.Answers(edge, edge + down, filter));
    const std::optional<RaycastHit> onEdge = nearby.Linecast(edge, edge + down, filter);
    EXPECT_TRUE(Essence(onEdge) == Essence(Physics::Linecast(edge, edge + down, filter)));
    ASSERT_TRUE(onEdge);
    EXPECT_TRUE(onEdge->GetObject() == crate);

    // A line from outside the place, one asked with another filter, and a look that found too many to be worth it.
    nearby.Gather(place, filter);
    EXPECT_TRUE(agrees({-0.45f, 3, 0.3f}, below, filter));
    EXPECT_TRUE(nearby.Answers(above, below, filter));
    EXPECT_TRUE(agrees({-0.4f, 0.9f, 0}, {0, 0.9f, 0}, {}));
    EXPECT_EQ(nearby.Linecast({-0.4f, 0.9f, 0}, {0, 0.9f, 0}, {})->GetObject()->Name(), "Trigger");
    for (int i = 0; i < 60; ++i) Block("Heap", Scatter(i) * 0.3f + Vec3(0, 1, 0), Vector::One * 0.02f);
    nearby.Gather(place, filter);
    EXPECT_EQ(nearby.Count(), -1);
    for (const auto& [from, to] : Lines(place, 200)) ASSERT_TRUE(agrees(from, to, filter));
    nearby.Gather({{0, 1, 0}, {0.05f, 0.05f, 0.05f}}, filter);
    EXPECT_GT(nearby.Count(), 0);
}

}  // namespace
}  // namespace engine::test
