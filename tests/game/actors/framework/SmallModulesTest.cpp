/*
 * Covers two small components in scenes of their own: a listener that passes on what enters and
 * leaves a trigger, and a chooser of task targets that counts the pickups in play. The first is
 * driven by moving a ball and letting physics run a few frames, the second by taking items from a
 * pool and asking again.
 */
#include "engine/physics/Collider.h"
#include "game/actors/framework/ActorsTest.h"
#include "game/actors/references/ActorTaskTargets.h"
#include "game/actors/references/TriggerEnterListener.h"
#include "game/grab/pool/PickupPooling.h"

namespace fernwick {
namespace {

class SmallModulesTest : public ActorsTest {};

TEST_F(SmallModulesTest, ATriggerTellsOfWhatPassesThroughIt) {
    // The box reaches 0.5 m from the origin, so the ball with its radius of 0.2 m is well clear at
    // z = 3 and inside at z = 0.
    SceneObject& gate = Spawn(R"({"components": {"RigidBody": {"kinematic": true},
        "BoxCollider": {"isTrigger": true, "size": 1}, "TriggerEnterListener": {}}})");
    SceneObject& ball = Spawn(R"({"position": [0, 0, 3], "components": {
        "RigidBody": {"kinematic": true}, "SphereCollider": {"radius": 0.2}}})");
    RunFrames(3);  // Nobody listens yet.
    // A first pass with no listeners must do no harm. It ends outside, so that the pass below
    // enters afresh.
    ball.SetPosition({0, 0, 0});
    RunFrames(3);
    ball.SetPosition({0, 0, 3});
    RunFrames(3);

    std::string heard;
    TriggerEnterListener& listener = *gate.GetComponent<TriggerEnterListener>();
    listener.TriggerEntered.Add([&](Collider& other) { heard += "+" + other.Owner().Name(); });
    listener.TriggerExited.Add([&](Collider& other) { heard += "-" + other.Owner().Name(); });
    ball.SetName("Ball");
    ball.SetPosition({0, 0, 0});
    RunFrames(3);
    ball.SetPosition({0, 0, 3});
    RunFrames(3);
    EXPECT_EQ(heard, "+Ball-Ball");
}

class TaskTargetsTest : public ActorsTest {
protected:
    TaskTargetsTest() {
        WriteContent("prefabs/target_glass.json", R"({"components": {"RigidBody": {"kinematic": true},
            "SphereCollider": {"radius": 0.05}, "Pickup": {}, "PickupPoolingItem": {"itemType": "Bottle"}}})");
        // A chance of 1 takes luck out of the answer. The pool may hold four items while only two
        // targets are allowed, so it is the target limit that is met first.
        SceneObject& scene = Spawn(R"({"children": {
            "Pool": {"components": {"PickupPoolingInstaller": {"pooling": "."},
                "PickupPooling": {"poolingItemCount": {"instantiateExtraItems": true, "maxCountOfEachItem": 4},
                                  "templates": ["prefabs/target_glass"]}}},
            "Targets": {"components": {"ActorTaskTargets": {"targetPickupTypes": ["Bottle"],
                "targetPickupsUsingChance": 1, "targetPickupsMaxCount": 2, "pickupPooling": "../Pool"}}}}})");
        pool = scene.Find("Pool")->GetComponent<PickupPooling>();
        targets = scene.Find("Targets")->GetComponent<ActorTaskTargets>();
        RunFrames();
    }

    Ref<PickupPooling> pool;
    Ref<ActorTaskTargets> targets;
};

TEST_F(TaskTargetsTest, SaysNoOnceAsManyTargetsAsAllowedAreInPlay) {
    EXPECT_TRUE(targets->CanUseTargetPickupTypes());
    // One bottle in play is still below the limit of two; the second one reaches it, and the
    // answer turns to no.
    ASSERT_TRUE(pool->TryGet(PickupTypes::Named("Bottle")));
    EXPECT_TRUE(targets->CanUseTargetPickupTypes());
    ASSERT_TRUE(pool->TryGet(PickupTypes::Named("Bottle")));
    EXPECT_FALSE(targets->CanUseTargetPickupTypes());

    // Only the types now listed are counted. Both bottles are still in play, but no mop is.
    targets->SetTargetPickupTypes({PickupTypes::Named("Mop")});
    EXPECT_TRUE(targets->CanUseTargetPickupTypes()) << "the glasses are no targets now";
}

}  // namespace
}  // namespace fernwick
