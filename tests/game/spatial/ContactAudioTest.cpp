/*
 * Checks which contact sound an object makes, how loud, and when it starts or stops. Some contacts
 * come from real physics, with boxes falling on a floor whose top lies at y = 0; others are handed
 * straight to the collision listener with a chosen impulse. The verdict comes from the list of
 * sounds playing at that moment, so a test has to look while a knock still sounds.
 */
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scenes.h"
#include "game/spatial/sound/BilliardBallPhysicInteractAudio.h"
#include "game/spatial/sound/IBilliardItem.h"
#include "game/spatial/sound/PhysicInteractAudio.h"
#include "support/audio/SoundTest.h"

namespace fernwick {
namespace {

class Cue final : public Component, public IBilliardItem {};

/// "one" is the soft knock, "two" the hard one, and "three" the special one.
class ContactAudioTest : public engine::test::SoundTest {
protected:
    ContactAudioTest() {
        WriteContent("scenes/Test.json", R"({"children": {
            "Core": {"prefab": "scenes/main/core", "children": {"Records": null}},
            "Floor": {"position": [0, -0.5, 0], "components": {"BoxCollider": {"size": [50, 1, 50]}}}}})");
        Scenes::LoadNow("Test");
    }

    /// A box of 20 cm with its underside at this height.
    SceneObject& Drop(float height, float mass, std::string_view settings = "") {
        // The settings are spliced in straight after the last sound, so they must begin with a
        // comma. Places count up by one metre along x from 0, which keeps the 20 cm boxes from
        // touching.
        return Spawn(fmt::format(R"({{"position": [{}, {}, 0], "components": {{
            "RigidBody": {{"mass": {}}}, "BoxCollider": {{"size": 0.2}},
            "PhysicInteractAudio": {{"softCollisionSound": "test#one", "hardCollisionSound": "test#two" {}}}}}}})",
                                 _nextPlace++, height + 0.1f, mass, settings));
    }

    static std::array<size_t, 3> Heard() {
        return {Playing("one").size(), Playing("two").size(), Playing("three").size()};
    }

    static void Hit(SceneObject& object, float impulse, SceneObject& other) {
        object.GetComponent<ICollisionListener>()->OnCollisionEnter({.thisCollider = object.GetComponent<Collider>(),
                                                                     .otherCollider = other.GetComponent<Collider>(),
                                                                     .impulse = {0, impulse, 0}});
    }

private:
    int _nextPlace = 0;
};

// Under ordinary gravity a fall of 0.5 m takes about 0.32 s and ends near 3.1 m/s: an impulse of
// about 0.5 for the 0.16 kg box and 6.3 for the 2 kg ones. The disabled box and the one already
// resting on the floor must stay silent.
TEST_F(ContactAudioTest, TheForceOfALandingPicksTheKnock) {
    Drop(0.5f, 0.16f, R"(, "useImpulseVolumeInfuence": true)");
    Drop(0.5f, 2);
    Drop(0.5f, 2,
         R"(, "haveUniqueColliderSound": true, "colliderSounds": [{"colliders": ["."], "hardSound": "test#three"}])");
    Drop(0.5f, 2).GetComponent<PhysicInteractAudio>()->SetEnabled(false);
    Drop(0, 2);
    RunSeconds(0.6f);
    ASSERT_EQ(Heard(), (std::array<size_t, 3>{1, 1, 1}));
    EXPECT_NEAR(Playing("one")[0].Volume(), 0.25f, 0.06f);
    EXPECT_NEAR(Playing("two")[0].Position().x, 1, 0.01f);
}

// From 50 m up the box cannot reach the floor in time, so the ten hits by hand are its only
// contacts. One hit a frame yields two knocks, not ten.
TEST_F(ContactAudioTest, KnocksKeepTheirDistanceInTime) {
    SceneObject& box = Drop(50, 1);
    RunSeconds(0.2f);
    for (int frame = 0; frame < 10; ++frame) {
        Hit(box, 1, box);
        RunFrames();
    }
    EXPECT_EQ(Heard(), (std::array<size_t, 3>{2, 0, 0}));
}

TEST_F(ContactAudioTest, AScrapeFollowsTheSpeedAndStopsWithItsObject) {
    SceneObject& box = Drop(0, 1, R"(, "dragSound": "test#loop")");
    const Ref<PhysicInteractAudio> audio = box.GetComponent<PhysicInteractAudio>();
    // Friction would slow the box, so its speed is set anew before each frame.
    const auto slide = [&](float speed) {
        for (int frame = 0; frame < 10; ++frame) {
            box.GetComponent<RigidBody>()->SetVelocity({0, 0, speed});
            RunFrames();
        }
        return Playing("loop");
    };
    const float slowPitch = slide(0.5f).at(0).Pitch();
    EXPECT_LT(slowPitch, 1.1f);
    const AudioInstance scrape = slide(4).at(0);
    slide(4);
    EXPECT_EQ(scrape.Pitch(), 1.3f) << "one unbroken sound, whether or not a frame has a physics step";

    // The callback is called by hand while the box stays active and keeps sliding, so the silence
    // is the component's own doing.
    audio->OnDeactivateObject();
    EXPECT_TRUE(slide(4).empty());
    audio->OnActivateObject();
    EXPECT_EQ(slide(4).size(), 1u);
    audio->SetEnabled(false);
    EXPECT_TRUE(slide(4).empty());
    audio->SetEnabled(true);
    EXPECT_EQ(slide(4).size(), 1u);
    // Nothing pushes the box any more; once it has come to rest the loop must end by itself.
    RunSeconds(3);
    EXPECT_TRUE(Playing("loop").empty());
}

TEST_F(ContactAudioTest, ABilliardBallClicksAndBumps) {
    SceneObject& ball = Spawn(R"({"components": {"SphereCollider": {}, "BilliardBallPhysicInteractAudio": {
        "defaultSoftCollisionSound": "test#one", "defaultHardCollisionSound": "test#two", "ballCollisionSound": "test#three"}}})");
    const auto audio = ball.GetComponent<BilliardBallPhysicInteractAudio>();
    SceneObject& cue = Spawn(R"({"children": {"Tip": {"components": {"BoxCollider": {}}}}})");
    cue.AddComponent<Cue>();

    // Four calls fall within one frame and three sounds come of them; the ball click is not among
    // them.
    audio->PlaySimulatedRailHit(0.6f);
    Hit(ball, 1, *Scenes::Find("Floor"));
    audio->PlaySimulatedRailHit(0.7f);
    audio->PlaySimulatedBallHit(2);
    EXPECT_EQ(Heard(), (std::array<size_t, 3>{2, 1, 0}));

    // The middle strength, 1.25, gives 0.275, halfway between the volumes 0.05 and 0.5 of the
    // weakest and the strongest hit.
    for (const auto& [strength, volume] : {std::pair(0.3f, 0.05f), {1.25f, 0.275f}, {5.0f, 0.5f}}) {
        RunSeconds(0.15f);
        // The collider struck is the child's, while the billiard item sits on its parent, so the
        // item has to be found up the hierarchy.
        Hit(ball, strength, *cue.Find("Tip"));
        EXPECT_NEAR(Playing("three").back().Volume(), volume, 1e-4f);
    }
    EXPECT_EQ(Heard()[2], 3u);
}

}  // namespace
}  // namespace fernwick
