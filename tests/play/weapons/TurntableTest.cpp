#include "engine/audio/Audio.h"
#include "engine/physics/ArticulationBody.h"
#include "game/actors/framework/ActorTempValues.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/weapons/drum/RotateDrum.h"
#include "game/weapons/drum/RotateDrumActorContainer.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The turntable: the games room's own, and one stood under Walt where he stands talking in the hall.
class Turntables : public testing::WithParamInterface<InputMode>, public PlayTest {
protected:
    Turntables() : PlayTest(GetParam(), Crowd::In) {}

    static ArticulationBody& PlateOf(const SceneObject& drum) {
        return *drum.Find("Plate")->GetComponent<ArticulationBody>();
    }
    static float Speed(const SceneObject& drum) { return Length(PlateOf(drum).AngularVelocity()); }
    static bool IsHeard(std::string_view sound) { return !Audio::Playing(AudioEventId::Of(sound)).empty(); }

    /// Takes the plate by its rim from a step and a half off, on the drum's west.
    void TakeThePlate(const SceneObject& drum) {
        player.PlaceAt(drum.Position() + Vec3(-1.9f, 0, 0), 90);
        player.LookAt(drum.Position() + Vec3(-0.6f, 0.05f, 0));
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.3f);
    }

    /// A last sweep, up and away from the plate, and the grab button.
    void LetGoWithAFlick() {
        for (int frame = 0; frame < 6; ++frame) {
            player.Turn({-4, 5});
            player.Wait(0.02f);
        }
        player.Press(Verb::Grab);
        player.Wait(0.04f);
    }

    /// Turns the view sideways, a little every frame, as a drag would. The drum's fastest on the way.
    float Sweep(const SceneObject& drum, float degrees, int frames) {
        float fastest = 0;
        for (int frame = 0; frame < frames; ++frame) {
            player.Turn({degrees / frames, 0});
            player.Wait(0.02f);
            fastest = Max(fastest, Speed(drum));
        }
        return fastest;
    }
};
INSTANTIATE_TEST_SUITE_P(, Turntables, testing::Values(InputMode::Touch, InputMode::KeyboardAndMouse));

TEST_P(Turntables, SpunByHandItThrowsItsRiderDownAndWhirls) {
    Actor& walt = Guest("Walt");
    SceneObject& drum = Spawn(fmt::format(R"({{"prefab": "prefabs/weapons/drum", "position": [{}, -0.02, {}]}})",
                                          Feet(walt).x, Feet(walt).z));
    const RotateDrumActorContainer& riders = *drum.Find("Plate")->GetComponent<RotateDrumActorContainer>();
    const RotateDrum& spinner = *drum.Find("Plate")->GetComponent<RotateDrum>();
    ASSERT_TRUE(player.WaitUntil([&] { return riders.IsRiding(walt); }, 1)) << "Walt stands on it";

    TakeThePlate(drum);
    ASSERT_TRUE(Get<HandsGrabber>().IsGrabbed()) << "the plate in the hand";
    const Vec3 standing = drum.Find("Plate")->Position();
    EXPECT_FALSE(Machine(walt).IsState(ActorStates::Knockout)) << "still up while it stands still";
    player.TakePicture("gadgets_drum_rider");

    const Vec3 hips = walt.MoveableTransform().Position();
    const float fastest = Sweep(drum, -40, 25);
    EXPECT_TRUE(Machine(walt).IsState(ActorStates::Knockout)) << "thrown down";
    EXPECT_FALSE(walt.GetTemp(ActorTempValues::IsPlayerCausedKnockout)) << "the drum's doing";
    EXPECT_LT(Distance(drum.Find("Plate")->Position(), standing), 0.01f) << "it turns on its stand";
    EXPECT_GT(fastest, 0.5f);
    EXPECT_TRUE(spinner.IsTornadoCreated()) << "a whirlwind from half a radian a second";
    EXPECT_TRUE(IsHeard("sounds/gadgets#drum_hum"));
    EXPECT_TRUE(IsHeard("sounds/gadgets#whirlwind_loop"));

    LetGoWithAFlick();
    EXPECT_FALSE(Get<HandsGrabber>().IsGrabbed());
    EXPECT_GT(FlatDistance(walt.MoveableTransform().Position(), hips), 0.6f) << "flung out from the middle";
    // Thrown clear of it, he no longer rides, and his body is his own again.
    EXPECT_TRUE(player.WaitUntil([&] { return !riders.IsRiding(walt); }, 3)) << "off the drum";
    EXPECT_EQ(walt.MoveableTransform().Parent(), &walt.Owner());
    EXPECT_TRUE(player.WaitUntil([&] { return !spinner.IsTornadoCreated(); }, 20)) << "it winds down";
    EXPECT_TRUE(player.WaitUntil([&] { return !IsHeard("sounds/gadgets#drum_hum"); }, 10));
}

// Let go, it keeps turning, faster than the hand last turned it, and winds down by itself.
TEST_P(Turntables, LetGoItIsPushedOnByTheFlickOfTheHand) {
    SceneObject& drum = Player::Find("Props/Games/Drum1");
    TakeThePlate(drum);
    ASSERT_TRUE(Get<HandsGrabber>().IsGrabbed());
    player.TakePicture("gadgets_drum_in_the_games_room");
    Sweep(drum, -30, 15);
    const float turned = Speed(drum);
    LetGoWithAFlick();
    EXPECT_FALSE(Get<HandsGrabber>().IsGrabbed());
    EXPECT_GT(Speed(drum), turned * 1.3f) << "pushed on";
    player.LookAt(drum.Position());
    player.Wait(0.3f);
    player.TakePicture("gadgets_drum_whirlwind");
    EXPECT_TRUE(player.WaitUntil([&] { return Speed(drum) < 0.05f; }, 30)) << "and comes to rest";
}

// The whirlwind comes at half a radian a second and goes only below a tenth; between, it keeps what it was.
TEST_P(Turntables, TheWhirlwindKeepsItsStateBetweenItsThresholds) {
    SceneObject& drum = Player::Find("Props/Games/Drum1");
    const RotateDrum& spinner = *drum.Find("Plate")->GetComponent<RotateDrum>();
    ArticulationBody& plate = PlateOf(drum);
    const auto spinAt = [&](float speed) {
        for (int frame = 0; frame < 5; ++frame) {
            plate.SetAngularVelocity({0, speed, 0});
            player.Wait(0.02f);
        }
        return spinner.IsTornadoCreated();
    };
    EXPECT_FALSE(spinAt(0.45f));
    EXPECT_TRUE(spinAt(0.55f));
    EXPECT_TRUE(spinAt(0.3f)) << "it keeps on";
    EXPECT_TRUE(spinAt(0.12f));
    EXPECT_FALSE(spinAt(0.05f));
    EXPECT_FALSE(spinAt(0.3f)) << "and stays off";
}

}  // namespace
}  // namespace fernwick::test
