/*
 * Tests what surrounds the player: the hand's finger capsules and swing speed, the covers over the
 * view, the camera's shake and the ghost flight. Each test spawns a small object from JSON, sets
 * it going and compares positions or visibility after a set time, so the waits are part of the
 * sums.
 */
#include "engine/physics/CapsuleCollider.h"
#include "game/grab/GrabTest.h"
#include "game/grab/rig/HandColliderHumanoid.h"
#include "game/grab/rig/HandSwingVelocity.h"
#include "game/grab/view/BlackScreen.h"
#include "game/grab/view/CameraShaker.h"
#include "game/grab/view/Vignette.h"
#include "support/input/FakeInput.h"

namespace fernwick::test {

class RigAndView : public GrabTest {};

TEST_F(RigAndView, FingerCapsulesFollowAPose) {
    auto& hand = Make<HandVisual>(R"({"position": [2, 2, 0], "components": {
            "HandVisual": {"handTransform": {"index": ["A"]}}, "HandColliderHumanoid": {"handVisual": ".", "target": "."}},
        "children": {"A": {"children": {"B": {"position": [0.04, 0, 0], "children": {"C": {"position": [0.02, 0, 0]}}}}}}})");
    const std::vector<Ref<CapsuleCollider>> capsules = hand.GetComponentsInChildren<CapsuleCollider>();
    ASSERT_EQ(capsules.size(), 2u);
    EXPECT_NEAR(capsules[0]->Height(), 0.055f, 1e-4f);

    HandPose open, bent, pose;
    bent.index[0].localRotation = Euler(0, 0, 45);
    // `Lerp` isn't clamped: a factor of 2 takes the bend of 45 degrees on to 90. That swings B
    // from 0.04 along x to 0.04 along y, which lifts the second capsule to (2, 2.04, 0).
    hand.GetHandTransform().ApplyPose(HandPose::Lerp(pose, open, bent, 2), {.position = false});
    RunFrames();
    EXPECT_TRUE(Near(capsules[1]->Owner().Position(), {2, 2.04f, 0}));
}

TEST_F(RigAndView, WalkingIsNoSwing) {
    auto& swing = Make<HandSwingVelocity>(R"({"position": [2, 2, 0], "children": {
        "Player": {"components": {"RigidBody": {"useGravity": false}}},
        "Hand": {"components": {"RigidBody": {"useGravity": false}, "HandSwingVelocity": {"referenceTransform": "../Player"}}}}})");
    swing.Owner().Find("../Player")->GetComponent<RigidBody>()->SetVelocity({0, 0, 3});
    swing.GetComponent<RigidBody>()->SetVelocity({1, 0, 3});
    RunFrames(10);
    // The hand's (1, 0, 3) less the player's (0, 0, 3) leaves the sideways 1.
    EXPECT_TRUE(Near(swing.SwingVelocity(), {1, 0, 0}, 0.01f));
}

TEST_F(RigAndView, TheCoverWaitsForTheSceneAndReportsOnce) {
    struct Skin final : Component, IStartFadeBlocker {
        bool IsSetUp() const override { return ready; }
        bool ready = false;
    };
    Skin& skin = SceneObject::Create("Guest").AddComponent<Skin>();
    auto& cover = Make<Vignette>(R"({"components": {"MeshRenderer": {}, "Vignette": {"fadeOutOnStart": true}}})");
    int fadeOuts = 0;
    cover.OnFadedOut.Add([&] { ++fadeOuts; });
    RunSeconds(2);
    EXPECT_EQ(cover.Visibility(), 1);
    skin.ready = true;
    RunSeconds(0.5f);
    EXPECT_NEAR(cover.Visibility(), 0.5f, 0.05f);

    cover.StartRoutine(cover.Fading(0, 2));
    RunSeconds(1);
    // The new fade starts from the visibility it finds, not from 1: half of its 2 s takes 0.5 down
    // to 0.25. It also replaces the fade under way, so one fade-out is reported for the two.
    EXPECT_NEAR(cover.Visibility(), 0.25f, 0.03f);
    RunSeconds(2);
    EXPECT_EQ(fadeOuts, 1);
}

TEST_F(RigAndView, ABlackScreenGoesOffOnlyWhenFaint) {
    auto& screen = Make<BlackScreen>(R"({"components": {"MeshRenderer": {}, "BlackScreen": {}}})");
    for (const float target : {0.2f, 0.1f}) {
        screen.StartRoutine(screen.Fading(target, 0.1f));
        RunSeconds(0.2f);
        // The renderer must stay on at 0.2 and be off at 0.1; 0.15 merely tells the two cases
        // apart.
        EXPECT_EQ(screen.GetComponent<Renderer>()->IsEnabled(), target > 0.15f);
    }
}

TEST_F(RigAndView, OverlappingShakesEndAtRest) {
    auto& shaker = Make<CameraShaker>(R"({"components": {"CameraShaker": {"head": "."}}})");
    for (int shake = 0; shake < 2; ++shake) {
        shaker.Shake();
        RunSeconds(0.15f);
        // The second shake begins while the camera may still be displaced by the first. Were that
        // taken as its place of rest, the camera would not end at zero.
        EXPECT_FALSE(IsZero(shaker.Owner().Position()));
    }
    RunSeconds(1);
    EXPECT_TRUE(Near(shaker.Owner().Position(), Vector::Zero));
}

TEST_F(RigAndView, AGhostTurnsOncePerPushAndFliesWhereItLooks) {
    WriteContent("config/ghost.json", R"({"name": "Ghost", "maps": [{"name": "Ghost",
        "actions": [{"name": "GhostMode"}, {"name": "Boost"},
                    {"name": "LeftThumbstick", "type": "Value"}, {"name": "RightThumbstick", "type": "Value"}],
        "bindings": [{"action": "GhostMode", "path": "<Keyboard>/g"},
            {"action": "LeftThumbstick", "path": "2DVector", "isComposite": true},
            {"action": "LeftThumbstick", "name": "up", "path": "<Keyboard>/w", "isPartOfComposite": true},
            {"action": "RightThumbstick", "path": "2DVector", "isComposite": true},
            {"action": "RightThumbstick", "name": "right", "path": "<Keyboard>/d", "isPartOfComposite": true}]}]})");
    const SceneObject& rig = Spawn(R"({"components": {"GhostModeController": {
        "actions": "config/ghost", "xrOrigin": ".", "trackingSpace": ".", "head": ".", "snapTurningAngle": 90}}})");
    RunFrames();
    for (const Key key : {Key::G, Key::D, Key::W}) {
        FakeInput::KeyDown(key);
        RunSeconds(1);
    }
    // The keys stay down once pressed. G starts the ghost mode, and D turns it by 90 degrees just
    // once although it is held for two seconds, so W flies along +x instead of +z, about 15 m in
    // its one second. A second turn would send it elsewhere.
    EXPECT_TRUE(Near(rig.Position(), {15, 0, 0}, 0.7f));
}

}  // namespace fernwick::test
