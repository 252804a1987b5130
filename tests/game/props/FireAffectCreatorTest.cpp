/*
 * Sends flames, shaped as capsules, through colliders and checks which receivers get FireAffect,
 * how often and at what strength. The fixture loads the creator and the asynchronous query
 * factory, and the tests put receivers along z at height 1, where Burn draws its line. One
 * receiver records its calls, the other destroys objects from inside the call. Two tests count
 * allocations once an earlier flame has warmed up the queries, and the last passes the hits of a
 * batched sphere query to the creator by hand.
 */
#include "engine/physics/Collider.h"
#include "engine/scene/Scenes.h"
#include "game/props/fire/FireAffectCreator.h"
#include "game/props/fire/IFireAffectable.h"
#include "game/spatial/queries/AsyncPhysicsQueryFactory.h"
#include "support/AllocationCounter.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

using namespace engine::test;

/// Counts the flames that reach it.
struct Kindling final : Component, IFireAffectable {
    static void Describe(Schema<Kindling>& schema) { schema.NoSettings(); }
    void FireAffect(float fireStrength) override {
        ++calls;
        lastStrength = fireStrength;
    }

    // Goes up once per collider hit, so one flame test over a receiver with three colliders adds
    // 3.
    int calls = 0;
    float lastStrength = 0;
};

/// Lets go of what it holds the first time a flame reaches it, as a singer drops her microphone's joint when a flame
/// ends her song.
struct Tinder final : Component, IFireAffectable {
    static void Describe(Schema<Tinder>& schema) { schema.NoSettings(); }
    void FireAffect(float) override {
        // Runs while the creator is still handing out its hits. A Ref is tested first because its
        // object may already be gone, and clearing the list makes a second call do nothing.
        for (const Ref<SceneObject>& object : held)
            if (object) object->Destroy();
        held.clear();
    }

    std::vector<Ref<SceneObject>> held;
};

class FireAffectCreatorTest : public EngineTest {
protected:
    FireAffectCreatorTest() {
        WriteContent("scenes/yard.json", R"({"children": {
            "Queries": {"components": {"AsyncPhysicsQueryFactory": {}}},
            "Fire": {"components": {"FireAffectCreator": {"detectMask": ["Pickups", "ActorBodies"]},
                                    "FireAffectCreatorInstaller": {"fireAffectCreator": "."}}}}})");
        Scenes::LoadNow("yard");
        creator = Scenes::Find("Fire")->GetComponent<FireAffectCreator>();
        queries = Scenes::Find("Queries")->GetComponent<AsyncPhysicsQueryFactory>();
    }

    /// A ball of kindling at `z` on the line of the flame, with `parts` colliders of its own below it.
    static Kindling& Stick(float z, int parts = 1, std::string_view layer = "Pickups") {
        std::string children;
        // The colliders sit on children while Kindling is on the parent, so a hit has to be traced
        // up from the collider to its receiver. Parts are 0.02 apart, which keeps three of them
        // well inside the flame's radius of 0.1. The comma goes before every part but the first,
        // to keep the JSON valid.
        for (int i = 0; i < parts; ++i)
            children += fmt::format(R"({}"Part{}": {{"layer": "{}", "position": [0, {}, 0],
                                         "components": {{"SphereCollider": {{"radius": 0.05}}}}}})",
                                    i ? ", " : "", i, layer, 0.02f * i);
        return *Spawn(fmt::format(R"({{"position": [0, 1, {}], "components": {{"Kindling": {{}}}},
                                     "children": {{{}}}}})",
                                  z, children))
                    .GetComponent<Kindling>();
    }

    void Burn(float strength = 5) const { creator->CheckCapsuleAffect({0, 1, 0}, {0, 1, 10}, 0.1f, strength); }

    Ref<FireAffectCreator> creator;
    Ref<AsyncPhysicsQueryFactory> queries;
};

TEST_F(FireAffectCreatorTest, TheFlameTellsEachColliderInReachOnItsLayersAndNothingElse) {
    Kindling& near = Stick(2, 3);
    // The flame's rounded end reaches z = 10 + 0.1 = 10.1, and this ball begins at 10.3 - 0.05 =
    // 10.25, so it is missed by 0.15.
    Kindling& far = Stick(10.3f);
    Kindling& wall = Stick(4, 1, "Default");
    Burn(5);
    EXPECT_EQ(near.calls, 3) << "once for each of its colliders";
    EXPECT_EQ(near.lastStrength, 5);
    EXPECT_EQ(far.calls, 0) << "beyond the flame's end";
    EXPECT_EQ(wall.calls, 0) << "not on a burnable layer";

    Burn(1);
    EXPECT_EQ(near.calls, 6) << "and again each time the flame is tested";
    EXPECT_EQ(near.lastStrength, 1);
}

TEST_F(FireAffectCreatorTest, AFullFlameReachesFiveCollidersAndCostsNoAllocation) {
    std::vector<Kindling*> sticks;
    // Six sticks at z = 1 to 6, one more than a single test takes.
    for (int i = 0; i < 6; ++i) sticks.push_back(&Stick(1 + static_cast<float>(i)));
    Burn();  // the physics' own first use of a query may set itself up
    const AllocationCounter counter;
    Burn();
    EXPECT_EQ(counter.Count(), 0u);
    int total = 0;
    for (const Kindling* stick : sticks) total += stick->calls;
    // Two flames at five hits each make 10. The sum is checked rather than each stick, since which
    // one is left out is not laid down.
    EXPECT_EQ(total, 10) << "five a test";
}

TEST_F(FireAffectCreatorTest, WhatTheFirstFlameOfTheEveningMakesAReceiverDestroyTakesNoNewMemory) {
    Tinder& tinder = *Spawn(R"({"position": [0, 1, 3], "layer": "Pickups",
                                "components": {"Tinder": {}, "SphereCollider": {"radius": 0.05}}})")
                          .GetComponent<Tinder>();
    for (int i = 0; i < 3; ++i) tinder.held.emplace_back(&Spawn(R"({"components": {"Tinder": {}}})"));
    // A copy, because the receiver clears its own list when the flame comes. It is made before the
    // counter starts, so its memory is not counted.
    const std::vector<Ref<SceneObject>> held = tinder.held;
    // A flame beside it first: the physics' own first use of a query may set itself up.
    creator->CheckCapsuleAffect({5, 1, 0}, {5, 1, 10}, 0.1f, 5);
    // Three still held proves that the flame 5 m to the side missed, so the counted one below is
    // the first to reach this receiver.
    ASSERT_EQ(tinder.held.size(), 3u);
    const AllocationCounter counter;
    Burn();
    EXPECT_EQ(counter.Count(), 0u);
    RunFrames(1);
    EXPECT_TRUE(std::ranges::none_of(held, [](const Ref<SceneObject>& object) { return bool(object); }));
}

TEST_F(FireAffectCreatorTest, ASphereAskedOfTheBatchesBurnsWhatItFoundAFrameLateAndSkipsWhatIsGone) {
    Kindling& candle = Stick(0);
    // Both balls overlap the sphere of radius 0.1 round z = 0, hence two hits.
    Kindling& wick = Stick(0.05f);
    EXPECT_EQ(creator->MaxSphereHitCount(), 5);
    // Room for hits, layers and trigger handling all come from the creator, so the batched query
    // looks for the same things as the creator itself.
    const AsyncPhysicsQueryHandle handle = queries->CreateOverlapHandle(
        creator->MaxSphereHitCount(), {creator->DetectMask(), creator->DetectQueryTriggerInteraction()});
    queries->SubmitOverlapSphere(handle, {0, 1, 0}, 0.1f);
    // The answer is not there in the frame that asks: a frame has to run before the read is Ready.
    RunFrames(1);
    std::span<const Ref<Collider>> hits;
    ASSERT_EQ(queries->TryGetOverlapHits(handle, hits), AsyncPhysicsQueryReadStatus::Ready);
    ASSERT_EQ(hits.size(), 2u);
    // Destroyed after the query found it, so the hits still have an entry whose object is gone.
    // Applying them must pass over it and still reach the candle.
    wick.Owner().Destroy();
    RunFrames(1);
    queries->TryGetOverlapHits(handle, hits);
    creator->ApplyEffectsToHits(hits, static_cast<int>(hits.size()), 1);
    EXPECT_EQ(candle.calls, 1);
    queries->ReleaseHandle(handle);
}

}  // namespace
}  // namespace fernwick
