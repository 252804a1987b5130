#include "engine/audio/Audio.h"
#include "engine/physics/ArticulationBody.h"
#include "game/actors/body/carry/ActorCarryService.h"
#include "game/actors/framework/ActorTempValues.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/visuals/outline/OutlineRenderer.h"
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
    // Under him a little to the east of its middle, away from the hand, so that the plate's push has a way to go.
    SceneObject& drum = Spawn(fmt::format(R"({{"prefab": "prefabs/weapons/drum", "position": [{}, -0.02, {}]}})",
                                          Feet(walt).x - 0.35f, Feet(walt).z));
    const RotateDrumActorContainer& riders = *drum.Find("Plate")->GetComponent<RotateDrumActorContainer>();
    const RotateDrum& spinner = *drum.Find("Plate")->GetComponent<RotateDrum>();
    ASSERT_TRUE(player.WaitUntil([&] { return riders.IsRiding(walt); }, 1)) << "Walt stands on it";

    TakeThePlate(drum);
    ASSERT_TRUE(Get<HandsGrabber>().IsGrabbed()) << "the plate in the hand";
    const Vec3 standing = drum.Find("Plate")->Position();
    EXPECT_FALSE(Machine(walt).IsState(ActorStates::Knockout)) << "still up while it stands still";
    player.TakePicture("gadgets_drum_rider");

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
    EXPECT_GT(FlatDistance(Feet(walt), drum.Position()), 0.8f) << "flung out from the middle, off the plate";
    // Thrown clear of it, he no longer rides, and his body is his own again.
    EXPECT_TRUE(player.WaitUntil([&] { return !riders.IsRiding(walt); }, 3)) << "off the drum";
    EXPECT_EQ(walt.MoveableTransform().Parent(), &walt.Owner());
    EXPECT_TRUE(player.WaitUntil([&] { return !spinner.IsTornadoCreated(); }, 20)) << "it winds down";
    EXPECT_TRUE(player.WaitUntil([&] { return !IsHeard("sounds/gadgets#drum_hum"); }, 10));
}

// Walking, a guest's body moves under the physics. Onto the plate as it spins, he goes down at once and is thrown
// off it; from then on his walking body is the knockout's, off the physics and without its capsule while he lies, so
// that nothing of him sinks into the floor; and on his feet again he walks on.
TEST_P(Turntables, AGuestWhoWalksOntoItSpinningIsThrownOffAndGetsUpAgain) {
    SceneObject& drum = Player::Find("Props/Games/Drum1");
    const RotateDrumActorContainer& riders = *drum.Find("Plate")->GetComponent<RotateDrumActorContainer>();
    Actor& walt = Guest("Walt");
    const float floor = drum.Position().y;
    walt.MoveableTransform().SetWorldPose({drum.Position() + Vec3(0.3f, 0, -2.6f), Quat()});
    Machine(walt).ChangeState(ActorStates::IdleStanding);
    const RigidBody& body = *walt.GetModule<BodyReferencesModule>()->Rigidbody();
    const auto lowestLimb = [&] {
        float y = Infinity;
        for (const Ref<ActorBone>& bone : walt.GetModule<RagdollModule>()->Bones())
            if (bone && bone->RigidBody()) y = Min(y, bone->RigidBody()->Position().y);
        return y;
    };
    // Lying, the walking body keeps a hip's height under the hips: a little under the floor's top.
    const auto walkingBodyHeight = [&] { return Min(body.Position().y, Feet(walt).y); };

    TakeThePlate(drum);
    ASSERT_TRUE(Get<HandsGrabber>().IsGrabbed()) << "the plate in the hand";
    Sweep(drum, -40, 25);
    LetGoWithAFlick();
    ASSERT_GT(Speed(drum), 0.5f) << "it spins on";

    const int knockouts = walt.GetTemp(ActorTempValues::KnockoutsCount);
    SceneObject& across = SceneObject::Create("AcrossThePlate");
    across.SetPosition(drum.Position() + Vec3(0, 0, 0.4f));
    walt.GetModule<LocomotionAnimatorModule>()->MoveTo(across, LocomotionType::Default, PathfindingType::OnStart, true,
                                                       false, -1, true);
    bool walkedUnderPhysics = false;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            walkedUnderPhysics |= !riders.IsRiding(walt) && !body.IsKinematic();
            return Machine(walt).IsState(ActorStates::Knockout);
        },
        6))
        << "he walks over the plate and is thrown down";
    ASSERT_TRUE(walkedUnderPhysics) << "his walking body moved under the physics as he came";

    // Down: thrown clear, and lying still on the floor till he gets up by himself.
    int framesUnderPhysics = 0;
    float deepestLimb = lowestLimb();
    float deepestWalkingBody = walkingBodyHeight();
    bool stoodUp = false;
    bool sentHome = false;
    for (float t = 0; t < 12 && !stoodUp; t += 0.02f) {
        player.Wait(0.02f);
        if (t < 1 && t + 0.02f >= 1) {
            player.LookAt(walt.GetModule<RagdollModule>()->Bones().front()->RigidBody()->Position());
            player.TakePicture("gadgets_drum_walker_thrown_off");
        }
        if (Machine(walt).IsState(ActorStates::Knockout)) {
            framesUnderPhysics += !body.IsKinematic();
            deepestLimb = Min(deepestLimb, lowestLimb());
            deepestWalkingBody = Min(deepestWalkingBody, walkingBodyHeight());
        }
        stoodUp = Machine(walt).IsState(ActorStates::Standup);
        sentHome |= Machine(walt).IsState(ActorStates::ReturnToIdle);
    }
    EXPECT_FALSE(riders.IsRiding(walt)) << "off the plate";
    EXPECT_EQ(walt.MoveableTransform().Parent(), &walt.Owner());
    EXPECT_EQ(framesUnderPhysics, 0) << "his walking body left to fall while he lay";
    EXPECT_GT(deepestLimb, floor - 0.05f) << "a limb sank into the floor";
    EXPECT_GT(deepestWalkingBody, floor - 0.25f) << "his walking body fell through the floor";
    EXPECT_EQ(walt.GetTemp(ActorTempValues::KnockoutsCount), knockouts + 1) << "thrown down once";
    ASSERT_TRUE(stoodUp) << "he gets up by himself, not taken home unseen";
    EXPECT_FALSE(sentHome);

    // And on his feet, he walks on.
    ASSERT_TRUE(player.WaitUntil([&] { return !Machine(walt).IsState(ActorStates::Standup); }, 4));
    const Vec3 up = Feet(walt);
    EXPECT_TRUE(player.WaitUntil([&] { return FlatDistance(Feet(walt), up) > 1; }, 10)) << "walks again";
    player.LookAt(Feet(walt) + Vec3(0, 1, 0));
    player.TakePicture("gadgets_drum_walker_up_again");
    EXPECT_GT(body.Position().y, floor - 0.05f);
    EXPECT_FALSE(Machine(walt).IsState(ActorStates::Knockout));
}

// Down on the plate by another's doing, a guest who walked onto it is still its rider; carried off it by the hand, he
// is let off it with his walking body as the knockout holds it, off the physics, and lies where he is let go.
TEST_P(Turntables, AGuestKnockedOutOnItAndCarriedOffLiesWhereHeIsLetGo) {
    SceneObject& drum = Player::Find("Props/Games/Drum1");
    const RotateDrumActorContainer& riders = *drum.Find("Plate")->GetComponent<RotateDrumActorContainer>();
    Actor& walt = Guest("Walt");
    const float floor = drum.Position().y;
    walt.MoveableTransform().SetWorldPose({drum.Position() + Vec3(0.3f, 0, -2.6f), Quat()});
    Machine(walt).ChangeState(ActorStates::IdleStanding);
    const RigidBody& body = *walt.GetModule<BodyReferencesModule>()->Rigidbody();
    SceneObject& onThePlate = SceneObject::Create("OnThePlate");
    onThePlate.SetPosition(drum.Position() + Vec3(0.2f, 0, 0));
    walt.GetModule<LocomotionAnimatorModule>()->MoveTo(onThePlate, LocomotionType::Default, PathfindingType::OnStart,
                                                       true, false, -1, true);
    ASSERT_TRUE(player.WaitUntil(
        [&] { return riders.IsRiding(walt) && FlatDistance(Feet(walt), onThePlate.Position()) < 0.3f; }, 6))
        << "he walks onto the plate";
    // Down as a blow would put him, while the plate stands still.
    Machine(walt).ChangeState(ActorStates::Knockout);
    player.Wait(1);
    ASSERT_TRUE(riders.IsRiding(walt)) << "he lies on the plate";

    SceneObject& hips = *walt.Owner().Find("Ragdoll/HipsBody");
    player.PlaceAt(hips.Position() + Vec3(1.1f, 0, 0), 270);
    player.LookAt(hips);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(Get<ActorCarryService>().IsCarrying());
    ASSERT_TRUE(player.WalkNear(drum.Position() + Vec3(0.3f, 0, -2.6f), 0.3f));
    EXPECT_FALSE(riders.IsRiding(walt)) << "carried off the plate";
    player.Press(Verb::Grab);
    EXPECT_FALSE(Get<ActorCarryService>().IsCarrying());

    int framesUnderPhysics = 0;
    float deepestWalkingBody = Infinity;
    for (float t = 0; t < 2; t += 0.02f) {
        player.Wait(0.02f);
        if (!Machine(walt).IsState(ActorStates::Knockout)) break;
        framesUnderPhysics += !body.IsKinematic();
        deepestWalkingBody = Min(deepestWalkingBody, Min(body.Position().y, Feet(walt).y));
    }
    player.LookAt(hips);
    player.TakePicture("gadgets_drum_carried_off");
    EXPECT_EQ(framesUnderPhysics, 0) << "his walking body left to fall while he lay";
    EXPECT_GT(deepestWalkingBody, floor - 0.25f) << "his walking body fell through the floor";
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

// Looked at within reach, the plate is outlined round its rim, and only there: the whirlwind over it, hidden while
// the plate stands still, has no outline of its own.
TEST_P(Turntables, LookedAtThePlateIsOutlinedRoundItsRimAlone) {
    SceneObject& drum = Player::Find("Props/Games/Drum1");
    SceneObject& plate = *drum.Find("Plate");
    OutlineRenderer& outline = *plate.GetComponent<OutlineRenderer>();
    player.PlaceAt(drum.Position() + Vec3(0, 0, 1.3f), 180);
    player.LookAt(plate.Position());
    ASSERT_TRUE(player.WaitUntil([&] { return outline.IsActive(); }, 1)) << "outlined";
    player.Wait(0.5f);
    player.TakePicture("gadgets_drum_outlined");
    ASSERT_TRUE(outline.ProcessedMesh());
    const Bounds& drawn = outline.ProcessedMesh()->LocalBounds();
    EXPECT_LT(drawn.Max().y, 0.15f) << "the outline reaches " << drawn.Max().y << " m above the plate";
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
