/*
 * Drives a sticker machine against a wall in simulated time: a sticker slides out of the slot,
 * waits, is pinned once its face is near the wall, and leaves the machine when that is pulled
 * back. The fixture builds the wall, the pool and the machine from JSON, and the tests move the
 * machine by teleporting its root. The active sticker changes as soon as one is stuck, so a test
 * that follows a particular sticker takes its reference before pinning it. The 0.8 s wait has to
 * run out before a fresh sticker can be pinned.
 */
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/grab/pickups/Pickup.h"
#include "game/weapons/WeaponsTest.h"
#include "game/weapons/stickers/Sticker.h"
#include "game/weapons/stickers/StickerMachine.h"
#include "game/weapons/stickers/StickersPool.h"

namespace fernwick {
namespace {

using namespace engine::test;

/// A sticker as the club's are made: it slides along its X, which points back into the machine, and looks along +Z.
std::string StickerJson(int i) {
    // Doubled braces are literal ones to fmt, so the number goes into the name alone: 0 gives
    // "Sticker0", which the pool's list refers to. With the slide's axis pointing into the
    // machine, a positive joint position is inside the slot: the limits allow 0.04 m in and 0.1 m
    // out, around a rest at 0.
    return fmt::format(R"("Sticker{}": {{"layer": "Pickups", "components": {{
        "ArticulationBody": {{"mass": 0.02, "useGravity": false, "anchor": {{"rotation": [0, 90, 0]}},
                              "xDrive": {{"damping": 4}}}},
        "BoxCollider": {{"size": [0.05, 0.05, 0.004]}}, "Pickup": {{}},
        "Sticker": {{"stickPart": "Face", "flipPart": "Flap", "detectFrom": "Face/From", "detectTo": "Face/To",
                     "jointDetectionLayer": ["Default"], "costTMP": "Label:Text", "detectRange": 0.06,
                     "jointMoveLimits": [-0.1, 0.04], "defaultLimit": 0}}}},
        "children": {{"Face": {{"position": [0, 0, 0.002], "children": {{
                          "From": {{"position": [-0.02, 0, 0]}}, "To": {{"position": [0.02, 0, 0]}}}}}},
                      "Flap": {{"rotation": [-150, 0, 0]}},
                      "Label": {{"prefab": "ui/world", "components": {{"Text": {{}}}}}}}}}})",
                       i);
}

/// A wall with its face at z = 0.5 and, 0.3 m before it, a machine held still by its root as the hand holds it. The
/// pool has three stickers.
class StickerMachineTest : public WeaponsTest {
protected:
    // The distance at which a pinned sticker tears loose is the one setting that differs between
    // fixtures. The default of 0.3 m leaves room for the ordinary pull-back, in which the sticker
    // is already off at 0.18 m from the wall.
    explicit StickerMachineTest(float tearAt = 0.3f) {
        wall = &Spawn(
            R"({"name": "Wall", "position": [0, 0, 0.6], "components": {"BoxCollider": {"size": [2, 2, 0.2]}}})");
        pool = Spawn(fmt::format(R"({{"name": "Stickers", "components": {{
                "StickersPool": {{"stickers": ["Sticker0:Sticker", "Sticker1:Sticker", "Sticker2:Sticker"]}},
                "StickersPoolInstaller": {{"stickersPool": "."}}}},
                "children": {{{}, {}, {}}}}})",
                                 StickerJson(0), StickerJson(1), StickerJson(2)))
                   .GetComponent<StickersPool>();
        // The slot lies 0.1 m ahead of the machine's middle, so it starts at z = 0.3, 0.2 m short
        // of the wall. The immovable root leaves the machine where the last teleport put it.
        machine = Spawn(fmt::format(R"({{"name": "Machine", "position": [0, 1, 0.2], "components": {{
            "ArticulationBody": {{"immovable": true}}, "BoxCollider": {{"size": [0.08, 0.08, 0.16]}}, "Pickup": {{}},
            "StickerMachine": {{"stickerPoint": "Slot", "spawnPoint": "Spawn", "unjointStickerProjection": {}}}}},
            "children": {{"Slot": {{"position": [0, 0, 0.1]}}, "Spawn": {{"position": [0, 0, 0.06]}}}}}})",
                                    tearAt))
                      .GetComponent<StickerMachine>();
        machine->OnStickerSticked.Add(machine.Get(), [this](const RaycastHit&) { ++sticked; });
        RunFrames();
    }

    Ref<Sticker> Active() const { return machine->ActiveSticker(); }
    // Reads whichever sticker is active at the moment of the call, and needs one to be there.
    // About 0.04 is drawn into the machine, 0 is flush with the slot.
    float Slide() const { return Active()->ArticulationBody()->JointPosition()[0]; }

    /// Moves the machine along z at a walking pace, as the hand carries it.
    void MoveTo(float z, float seconds = 0.3f) {
        // The start is taken once, so that each step is a share of the whole way; x and y are
        // kept, which lets a test shift the machine sideways first. From 0.2 to 0.38 in 0.3 s is
        // 0.6 m/s.
        const Vec3 from = machine->Owner().Position();
        const Vec3 to{from.x, from.y, z};
        for (float t = 0; t < seconds; t += Time::FixedStep) {
            machine->GetComponent<ArticulationBody>()->TeleportRoot(Lerp(from, to, Clamp01(t / seconds)),
                                                                    machine->Owner().Rotation());
            RunFrames();
        }
        // The loop stops before t reaches the full time, so its last step falls just short; this
        // one lands exactly on the target.
        machine->GetComponent<ArticulationBody>()->TeleportRoot(to, machine->Owner().Rotation());
        RunFrames();
    }

    /// Up to the wall, where the sticker's face stands 2 cm short of it, until it is pinned; then back.
    void StickOne() {
        // At 0.38 the slot is at 0.48, 2 cm from the wall's face at 0.5 and within the sticker's
        // detectRange of 0.06.
        MoveTo(0.38f);
        // A failed assertion here ends only this helper and not the test that called it, so
        // callers check the outcome themselves.
        ASSERT_TRUE(RunUntil([&] { return Active()->IsJointed(); }, 1.5f)) << "pinned to the wall";
        MoveTo(0.2f);
    }

    SceneObject* wall = nullptr;
    Ref<StickersPool> pool;
    Ref<StickerMachine> machine;
    int sticked = 0;
};

TEST_F(StickerMachineTest, ShowsAPricedStickerThatSlidesOutOfTheSlotAndWaitsBeforeItMayBePinned) {
    const Ref<Sticker> sticker = Active();
    ASSERT_TRUE(sticker);
    EXPECT_EQ(sticker->Owner().Parent(), machine->StickerPoint().Get());
    EXPECT_EQ(sticker->Owner().Find("Label")->GetComponent<Text>()->GetText(), "3$");
    EXPECT_NEAR(Slide(), 0.04f, 0.01f) << "in the machine at first";
    RunSeconds(0.6f);
    EXPECT_NEAR(Slide(), 0, 0.005f) << "out flush with the slot";
    EXPECT_EQ(sticker->DetectPoints().size(), 5u);

    // Against the wall before its 0.8 s are up.
    MoveTo(0.38f, 0.1f);
    // The 0.6 s of sliding and the 0.1 s of walking make about 0.7 s, so the wait is not over yet;
    // the 0.3 s allowed next reach past it.
    EXPECT_FALSE(sticker->IsJointed());
    EXPECT_TRUE(RunUntil([&] { return sticker->IsJointed(); }, 0.3f));
    EXPECT_NEAR(sticker->Owner().Position().z, 0.5f, 0.01f) << "on the wall, not where the rays began";
    RunSeconds(0.1f);
    // The flap is built turned by -150 degrees about X, so being within one degree of no turn
    // means that it has swung the whole way.
    EXPECT_LT(Angle(sticker->Owner().Find("Flap")->LocalRotation(), IdentityRotation), 1) << "its flap turned open";
}

TEST_F(StickerMachineTest, PulledBackItLeavesTheStickerOnTheWallAndShowsTheNext) {
    const Ref<Sticker> first = Active();
    RunSeconds(0.8f);
    StickOne();
    EXPECT_TRUE(first->IsStickered());
    EXPECT_EQ(sticked, 1);
    EXPECT_TRUE(first->Owner().IsChildOf(*wall)) << "it stays with the wall";
    EXPECT_NEAR(first->Owner().Position().z, 0.5f, 0.01f);
    // A stuck sticker can no longer be taken in the hand, collides with nothing and refuses
    // another joint; the pool has to undo this when it hands the sticker out again.
    EXPECT_FALSE(first->GetComponent<Pickup>()->IsGrabbable());
    EXPECT_FALSE(first->GetComponent<Collider>()->IsEnabled());
    EXPECT_FALSE(first->ConnectJoint());
    ASSERT_TRUE(Active());
    EXPECT_NE(Active().Get(), first.Get()) << "the next is shown";
    EXPECT_EQ(Active()->Owner().Parent(), machine->StickerPoint().Get());

    // Noted with the machine already back at 0.2, so the 0.7 m that it moves next would show up in
    // full if the two were still tied.
    const Vec3 stuck = first->Owner().Position();
    MoveTo(-0.5f);
    EXPECT_LT(Distance(first->Owner().Position(), stuck), 1e-4f) << "it does not follow the machine";
}

/// Its middle 0.12 m from the wall as the sticker is pinned, and the sticker off at 0.18 m: 0.15 m tears it loose.
class StickerMachineTearTest : public StickerMachineTest {
protected:
    StickerMachineTearTest() : StickerMachineTest(0.15f) {}
};

TEST_F(StickerMachineTearTest, PulledTooFarAlongTheWayItPointedBeforeTheStickerIsOffTearsItLoose) {
    const Ref<Sticker> sticker = Active();
    RunSeconds(0.8f);
    MoveTo(0.38f);
    ASSERT_TRUE(RunUntil([&] { return sticker->IsJointed(); }, 1));
    // At 0.33 the machine's middle is 0.17 m from the wall: past the 0.15 m that tears, but short
    // of the 0.18 m at which the sticker would have come off and stayed.
    MoveTo(0.33f, 0.1f);
    EXPECT_FALSE(sticker->IsJointed()) << "torn loose";
    EXPECT_FALSE(sticker->IsStickered());
    EXPECT_FALSE(sticker->ConnectJoint());
    EXPECT_NEAR(sticker->StickDelay(), 0.4f, 0.05f);
    EXPECT_EQ(Active().Get(), sticker.Get()) << "still the machine's";
    EXPECT_EQ(sticked, 0);
}

// Needs no scene, as the function is static. The cases show that the sign of the offset is
// dropped, that a sideways offset counts for nothing, that the axis need not be of unit length
// (0.4 along an axis of length 2 is still 0.4), and that a zero axis gives 0 rather than a
// division by zero.
TEST(StickerMachineProjection, CountsOnlyWhatLiesAlongTheAxis) {
    const struct {
        Vec3 offset;
        Vec3 axis;
        float length;
    } cases[] = {{{0, 0, -0.3f}, {0, 0, 1}, 0.3f},
                 {{0.2f, 0.1f, 0}, {0, 0, 1}, 0},
                 {{0.1f, 0, 0.4f}, {0, 0, 2}, 0.4f},
                 {{0, 0, 1}, {0, 0, 0}, 0}};
    for (const auto& c : cases) EXPECT_NEAR(StickerMachine::ProjectionLength(c.offset, c.axis), c.length, 1e-6f);
}

TEST_F(StickerMachineTest, OnceEveryStickerIsUpTheNextIsTheFirstTakenOffItsWall) {
    const Ref<Sticker> first = Active();
    // Three rounds use up the pool's three stickers, so the one shown after the third has to be
    // one that is already on the wall.
    for (int i = 0; i < 3; ++i) {
        RunSeconds(0.8f);
        // Each a little further along the wall.
        machine->GetComponent<ArticulationBody>()->TeleportRoot({0.1f * static_cast<float>(i), 1, 0.2f},
                                                                IdentityRotation);
        StickOne();
        // Stops the test at the round that failed, before a missed sticking can upset the order of
        // the later ones.
        ASSERT_EQ(sticked, i + 1);
    }
    ASSERT_EQ(Active().Get(), first.Get()) << "round again";
    EXPECT_EQ(first->Owner().Parent(), machine->StickerPoint().Get()) << "off the wall, back in the slot";
    EXPECT_FALSE(first->IsStickered());
    EXPECT_TRUE(first->GetComponent<Pickup>()->IsGrabbable());
    EXPECT_TRUE(first->GetComponent<Collider>()->IsEnabled());
    RunSeconds(0.6f);
    EXPECT_NEAR(Slide(), 0, 0.005f) << "on the slide as the first time";
}

TEST_F(StickerMachineTest, AMachineSwitchedOffAndOnAgainStillHandsOutStickers) {
    machine->SetEnabled(false);
    machine->SetEnabled(true);
    RunSeconds(0.8f);
    const Ref<Sticker> first = Active();
    StickOne();
    EXPECT_TRUE(first->IsStickered());
    // Exactly one, so a sticking that is announced twice after the machine was switched on again
    // would fail here too.
    EXPECT_EQ(sticked, 1);
    EXPECT_NE(Active().Get(), first.Get());
}

TEST_F(WeaponsTest, AStickerPoolWithoutStickersIsRefused) {
    // Declared before the spawn, since the error is raised while the pool is being set up.
    const ExpectedError refused("the sticker pool has no stickers");
    Spawn(R"({"components": {"StickersPool": {}}})");
}

}  // namespace
}  // namespace fernwick
