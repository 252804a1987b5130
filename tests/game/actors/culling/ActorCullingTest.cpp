/*
 * Tests when an actor counts as active for culling and what its eyes do meanwhile. The fixture's
 * own actor is moved about a fixed camera, with a frame run after each move so that the culling
 * can answer, and its state changes are collected in a list. The eye tests build a second actor,
 * whose eyes follow a target, and move it in and out of view.
 */
#include "../ActorBodyTest.h"
#include "game/actors/culling/ActorCullingModule.h"
#include "game/actors/face/eyes/EyesModule.h"

namespace fernwick {
namespace {

/// The club's bands end at 4, 9 and 16 m; the camera looks along +Z from the origin.
class ActorCulling : public ActorBodyTest {
protected:
    ActorCulling() {
        culling = NewActor(R"("CullingGroupElement": {"radius": 0.5}, "ActorCullingModule": {})")
                      .GetModule<ActorCullingModule>();
        culling->OnCullingStateChanged.Add([this](const ActorCullingEvent& change) { changes.push_back(change); });
        // The first frame lets the culling group place the actor before a test reads its state.
        RunFrames();
    }

    bool ActiveAt(Vec3 position) {
        culling->Owner().SetPosition(position);
        RunFrames();
        return culling->IsActive();
    }

    /// A head with two eyes that turn towards their target at `lerpSpeed` and never blink.
    Actor& NewEyedActor(float lerpSpeed) {
        // Doubled braces are literal ones for fmt; the only value filled in is lerpSpeed. The
        // blink period of 100 s outlasts both tests, so no blink disturbs the eyes.
        return NewActor(
            fmt::format(R"("Actor": {{}}, "CullingGroupElement": {{"radius": 0.5}}, "ActorCullingModule": {{}},
            "BodyReferencesModule": {{"leftEyeTransform": "Head/LeftEye", "rightEyeTransform": "Head/RightEye",
                                     "headPoint": "Head"}},
            "FaceBlendshapesModule": {{}}, "EyesModule": {{"rotationMin": [-20, -30, 0], "rotationMax": [20, 30, 0],
                "lerpSpeed": {}, "blinkPeriodMin": 100, "blinkPeriodMax": 100}})",
                        lerpSpeed),
            R"({"Head": {"position": [0, 1.5, 0], "children": {
                "LeftEye": {"position": [-0.03, 0.05, 0.1]}, "RightEye": {"position": [0.03, 0.05, 0.1]}}}})");
    }

    Ref<ActorCullingModule> culling;
    std::vector<ActorCullingEvent> changes;
};

TEST_F(ActorCulling, IsActiveNearOrInViewButNotFarBehind) {
    // Out of view only the nearest band counts: at z = -6 the sphere of 0.5 m still begins 5.5 m
    // away, past the 4 m limit, while at z = 12 being in view is enough.
    for (const auto& [position, active] : {std::pair(Vec3(0, 0, 2), true),
                                           {Vec3(0, 0, -2), true},
                                           {Vec3(0, 0, -6), false},
                                           {Vec3(0, 0, 12), true},
                                           {Vec3(0, 0, -12), false}}) {
        EXPECT_EQ(ActiveAt(position), active) << position.z;
    }
}

TEST_F(ActorCulling, ForcingRaisesItsOwnEventsForAnActorOutOfView) {
    ASSERT_FALSE(ActiveAt({0, 0, -12}));
    // Drops the events of getting here, so that the indexes below count from the forcing.
    changes.clear();
    culling->SetForceVisible(true);
    EXPECT_TRUE(culling->IsActive());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes[0].isVisible && changes[0].hasBecomeVisible && !changes[0].wasVisible);

    // Back to the nearest band, unseen: released, it follows the camera alone.
    ASSERT_TRUE(ActiveAt({0, 0, -2}));
    culling->SetForceVisible(false);
    EXPECT_FALSE(culling->IsActive());
    // One event from forcing, one from the move into the nearest band, one from the release.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_TRUE(changes[2].wasVisible && changes[2].hasBecomeInvisible && !changes[2].isVisible);
}

TEST_F(ActorCulling, TheEyesRestWhileNobodyCanSeeThemAndFindTheirAimAgainInView) {
    // So fast a turn ends within the two frames lookAt allows, and an eye that misses its target
    // is resting, not late.
    Actor& actor = NewEyedActor(1000);
    const Ref<SceneObject> eye = actor.Owner().Find("Head/LeftEye");
    SceneObject& target = Spawn("{}");
    actor.GetModule<EyesModule>()->SetTarget(target);
    const auto lookAt = [&](Vec3 place, Vec3 offset) {
        actor.Owner().SetPosition(place);
        RunFrames(2);  // the view's news comes with the culling, after the eyes of the frame
        // Placed from the eye's new position, after the move, so the offset is the exact direction
        // wanted. Its yaw of about 18 degrees stays within the limit of 30.
        target.SetPosition(eye->Position() + offset);
        RunFrames(2);
        return Dot(eye->Forward(), Normalized(offset)) > 0.99f;
    };
    EXPECT_TRUE(lookAt({0, 0, 12}, {1, 0, 3})) << "in view";
    EXPECT_TRUE(lookAt({0, 0, -2}, {-1, 0, 3})) << "unseen but near";
    // The side changed from the call before: an eye still resting on (-1, 0, 3) has a dot product
    // of 0.8 with (1, 0, 3), so it cannot pass by chance.
    EXPECT_FALSE(lookAt({0, 0, -12}, {1, 0, 3})) << "unseen and far";
    EXPECT_TRUE(lookAt({0, 0, 12}, {1, 0, 3})) << "in view again";
}

TEST_F(ActorCulling, EyesThatRestedGlideOnFromWhereTheHeadTurnedThem) {
    Actor& actor = NewEyedActor(14);
    const Ref<SceneObject> eye = actor.Owner().Find("Head/LeftEye");
    SceneObject& target = Spawn("{}");
    actor.GetModule<EyesModule>()->SetTarget(target);
    const auto aimAhead = [&] { target.SetPosition(eye->Position() + actor.Owner().Forward() * 3.0f); };
    actor.Owner().SetPosition({0, 0, 12});
    aimAhead();
    RunSeconds(1);
    // Turned about while nobody sees it, still looking ahead, then seen again.
    actor.Owner().SetPosition({0, 0, -12});
    RunFrames(2);
    // The head turns with the eyes at rest. A glide resumed from the old world direction would
    // start about 180 degrees off in the head's own space.
    actor.Owner().SetRotation(Euler(0, 180, 0));
    aimAhead();
    RunFrames(2);
    actor.Owner().SetPosition({0, 0, 12});
    for (int frame = 0; frame < 10; ++frame) {
        RunFrames(1);
        // Checked in every frame because a bad start would be gone once the glide ends. The angle
        // must be signed, or 350 degrees would fail although it is 10 the other way.
        EXPECT_LT(std::abs(SignedDegrees(eye->LocalEulerAngles().y)), 31) << frame;
    }
}

}  // namespace
}  // namespace fernwick
