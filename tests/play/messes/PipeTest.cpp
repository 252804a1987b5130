/*
 * Plays the restroom's leaking pipe through the player's own grabs, presses and blows, and checks
 * what water, spray, puddles, taps, sounds and pay do in answer. The joints' order along the pipe
 * is the index that ties it together: a joint, its tap and its puddle share one number, and a leak
 * changes the taps from that number on. The fixture finds the joint that pours, the tube that fell
 * from it and the way to refit it. Tests note the joint's number before they mend it, since the
 * pipe names no pouring joint once the leak is closed.
 */
#include "engine/audio/Audio.h"
#include "engine/particles/ParticleSystem.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/grab/sockets/SocketJoint.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/messes/hands/FaucetSystem.h"
#include "game/messes/pipes/ToiletTube.h"
#include "game/messes/pipes/ToiletWaterSystem.h"
#include "game/messes/pipes/WaterPuddle.h"
#include "game/painting/water/WaterFlow.h"
#include "game/progress/income/IncomeLogic.h"
#include "play/support/Pipe.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The restroom's pipe, from the middle of the room, a few steps from its run on the east wall.
class RestroomPipe : public BothWaysTest {
protected:
    RestroomPipe() {
        player.PlaceAt({-4.6f, 0, -11}, 90);
        player.Wait(0.1f);
        pipe = FindComponents<ToiletWaterSystem>().at(0).Get();
    }

    // Counts how many repairs were paid, not how much money they brought, so one paid repair
    // raises it by exactly 1.
    static int Paid() { return Get<IncomeLogic>().GetCount(IncomeType::WaterFlowSystemFix); }
    // Finds the pouring joint by address, so the span must view the pipe's own sockets rather than
    // copies. A joint that is open but gets no water is not found here, and with nothing pouring
    // the result is -1, which is no valid index for Joint.
    int OpenJoint() const {
        const std::span<const TubeSocket> joints = pipe->TubeSockets();
        for (size_t i = 0; i < joints.size(); ++i) {
            if (&joints[i] == pipe->WaterfallSocket()) return static_cast<int>(i);
        }
        return -1;
    }
    const TubeSocket& Joint(int index) const { return pipe->TubeSockets()[index]; }
    /// How far each basin's tap opens when it is run, left to settle.
    std::vector<float> Taps() {
        // Every tap is opened before the one shared wait, so the valves are read in the same
        // settled state and the result keeps the order of the joints.
        for (const TubeSocket& joint : pipe->TubeSockets()) joint.faucetSystem->ActivateFlow();
        player.Wait(1.2f);
        std::vector<float> valves;
        for (const TubeSocket& joint : pipe->TubeSockets()) {
            valves.push_back(joint.faucetSystem->GetComponent<WaterFlow>()->valve);
        }
        return valves;
    }
    /// The loose tube, nearest the joint, that fell out of it.
    Ref<Pickup> FallenTube() const {
        // Distances are measured from the pouring joint, so this has to be called while one still
        // pours: after the repair OpenJoint gives -1, or the number of another joint.
        Ref<Pickup> nearest;
        for (const Ref<ToiletTube>& tube : FindComponents<ToiletTube>()) {
            // Fitted tubes are passed over, and so are crushed ones, which would leave the joint
            // leaking instead of mending it.
            if (tube->GetSocketable()->IsAttached() || tube->Owner().GetComponent<ToiletTubeCrushed>()) continue;
            const float distance = Distance(tube->Owner().Position(), Joint(OpenJoint()).socket->Owner().Position());
            if (distance < 2.5f && (!nearest || distance < Distance(nearest->Owner().Position(),
                                                                    Joint(OpenJoint()).socket->Owner().Position())))
                nearest = tube->GetComponent<Pickup>();
        }
        return nearest;
    }
    /// Takes the tube from the floor and puts it into the open joint, facing it, and waits as long as is given.
    void PushBack(Pickup& tube, const TubeSocket& joint, float settle = 0.5f) {
        // The player stands 0.7 short of the tube along x and is turned by 90 to face it. Flat
        // drops the height, so the feet are on the floor wherever the tube lies.
        player.PlaceAt(Flat(tube.Owner().Position()) + Vec3(-0.7f, 0, 0), 90);
        player.LookAt(tube.Owner());
        player.Press(Verb::Grab);
        // The second press of Grab fits the tube only if the first one took it, hence the wait for
        // the hand. A failure here ends this helper alone; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(player.WaitUntil([&] { return tube.CheckIsGrabbed(); }, 1.5f)) << "the tube is in the hand";
        FaceJoint(joint);
        player.Press(Verb::Grab);
        // A short settle lets a test look at the moment just after the repair, a longer one at the
        // state that follows.
        player.Wait(settle);
    }
    /// Before the joint, looking at the tube in it.
    void FaceJoint(const TubeSocket& joint) {
        player.PlaceAt(Flat(joint.socket->Owner().Position()) + Vec3(-0.75f, 0, 0), 90);
        player.LookAt(joint.socket->Owner());
        player.Wait(0.2f);
    }
    static bool Clangs() { return !Audio::Playing(AudioEventId::Of("sounds/fixtures#clang")).empty(); }
    /// Whether the sound plays within a step of the joint.
    static bool SoundsAt(std::string_view sound, const TubeSocket& joint) {
        // Matching by place as well as by name tells two joints' sounds apart when the same event
        // could play at either.
        return std::ranges::any_of(Audio::Playing(AudioEventId::Of(sound)), [&](const AudioInstance& playing) {
            return Distance(playing.Position(), joint.socket->Owner().Position()) < 0.3f;
        });
    }
    static Vec3 Flat(Vec3 point) { return {point.x, 0, point.z}; }

    ToiletWaterSystem* pipe = nullptr;
};
PLAY_BOTH_WAYS(RestroomPipe);

TEST_P(RestroomPipe, AJointKnockedOutAtOnceSpraysOntoAPuddleAndDriesTheTapsAfterItUntilTheTubeIsPushedBack) {
    // Kept for the whole test, because OpenJoint no longer finds this joint once the tube is back.
    const int open = OpenJoint();
    ASSERT_GE(open, 0) << "the first tube is out on the first frame";
    EXPECT_TRUE(Joint(open).unsocketFx->IsEmitting());
    EXPECT_EQ(Joint(open).socketState, ToiletSocketState::Free);
    player.LookAt(Joint(open).socket->Owner().Position() + Vec3(0, -0.6f, 0));
    // The fixture has already let 0.1 s pass, so 3.2 s more brings the puddle to its 3.3 s.
    player.Wait(3.3f - 0.1f);
    EXPECT_NEAR(Joint(open).waterPuddle->CurrentScale(), 1, 0.02f) << "full in 3.3 s";
    EXPECT_GT(Joint(open).waterFlow->valve, 0.5f) << "it pours while the player is by";
    Player::TakePicture("plumbing-pipe_spray");

    const std::vector<float> taps = Taps();
    for (int i = 0; i < static_cast<int>(taps.size()); ++i) {
        // The open joint's own tap counts as dry too: with joint 1 open, tap 0 runs while tap 1
        // and those after it read 0.
        if (i < open) {
            EXPECT_GT(taps[i], 0.1f) << "tap " << i << " comes before the open joint";
        } else {
            EXPECT_EQ(taps[i], 0) << "tap " << i << " is dry";
        }
    }

    EXPECT_TRUE(Get<HintTargeter>().IsTargetHinted(Joint(open).socket->Owner())) << "the empty joint is marked";
    const Ref<Pickup> tube = FallenTube();
    ASSERT_TRUE(tube) << "the tube lies below its joint";
    PushBack(*tube, Joint(open));
    EXPECT_TRUE(
        player.WaitUntil([&] { return !Get<HintTargeter>().IsTargetHinted(Joint(open).socket->Owner()); }, 0.5f))
        << "and mended, no longer";
    EXPECT_EQ(Joint(open).socketState, ToiletSocketState::Default);
    EXPECT_EQ(pipe->WaterfallSocket(), nullptr);
    EXPECT_EQ(Paid(), 1);
    EXPECT_TRUE(Joint(open).waterPuddle->IsShown()) << "the water lies a while";
    player.Wait(2.5f);
    EXPECT_FALSE(Joint(open).waterPuddle->IsShown()) << "and has soaked away 2.5 s after";
}

// Of two open joints only the first in the water's way pours. Mended, it stops at once, and the water it held back
// bursts out of the other as a leak of its own: a gush of spray and its sound there, and a puddle that starts afresh.
TEST_P(RestroomPipe, AJointMendedWhileOneFurtherOnIsOpenStopsAndTheWaterBurstsOutOfThatOneAsANewLeak) {
    // Lists the free joints in pipe order, whether or not water reaches them, and looks anew at
    // each call, so it can be polled while the pipe is left alone.
    const auto open = [&] {
        std::vector<int> found;
        for (int i = 0; i < static_cast<int>(pipe->TubeSockets().size()); ++i)
            if (Joint(i).socketState == ToiletSocketState::Free) found.push_back(i);
        return found;
    };
    // Left alone for half a minute, the pipe knocks out a second tube.
    ASSERT_TRUE(player.WaitUntil([&] { return open().size() == 2; }, 32));
    const int pouring = OpenJoint();
    // The list runs in rising order, so its first entry is the open joint that the water meets
    // first.
    ASSERT_EQ(pouring, open()[0]) << "the first open joint pours";
    const int dry = open()[1];
    EXPECT_FALSE(Joint(dry).unsocketFx->IsEmitting()) << "and the one after it gets no water";
    ASSERT_TRUE(player.WaitUntil([&] { return !Joint(dry).waterPuddle->IsShown(); }, 3)) << "nor keeps a puddle";
    // The spray of a leak that has run for a while is the measure for the burst: a new leak that
    // merely sprayed as usual would not exceed it.
    const int steady = Joint(pouring).unsocketFx->ParticleCount();
    player.LookAt(Joint(pouring).socket->Owner().Position() + Vec3(0, -0.6f, 0));
    player.Wait(0.2f);
    Player::TakePicture("plumbing-two_open");

    // Has to come before the repair, after which the search would centre on the other joint.
    const Ref<Pickup> tube = FallenTube();
    ASSERT_TRUE(tube) << "the tube lies below its joint";
    // Only 0.1 s of settling, since the gush and the small puddle are brief. If a puddle grew
    // evenly over 3.3 s, it would be at about 0.03 by now, but past the 0.1 limit after the usual
    // half second.
    PushBack(*tube, Joint(pouring), 0.1f);
    EXPECT_EQ(Joint(pouring).socketState, ToiletSocketState::Default);
    EXPECT_FALSE(Joint(pouring).unsocketFx->IsEmitting()) << "mended, it stops spraying";
    EXPECT_EQ(Joint(pouring).waterFlow->valve, 0) << "and pouring";
    EXPECT_FALSE(SoundsAt("sounds/cleaning#water_loop", Joint(pouring)));
    EXPECT_EQ(OpenJoint(), dry) << "the water runs on to the open joint";
    EXPECT_GT(Joint(dry).unsocketFx->ParticleCount(), steady) << "and gushes out of it";
    EXPECT_TRUE(SoundsAt("sounds/fixtures#pipe_burst", Joint(dry))) << "with the sound of a new leak";
    EXPECT_LT(Joint(dry).waterPuddle->CurrentScale(), 0.1f) << "whose puddle starts afresh";
    player.LookAt(Joint(dry).socket->Owner().Position() + Vec3(0, -0.5f, 0));
    Player::TakePicture("plumbing-the_water_runs_on");
    player.Wait(3.3f);
    EXPECT_NEAR(Joint(dry).waterPuddle->CurrentScale(), 1, 0.02f);
    EXPECT_TRUE(SoundsAt("sounds/cleaning#water_loop", Joint(dry)));
    EXPECT_FALSE(Joint(pouring).waterPuddle->IsShown()) << "the old puddle has soaked away";
}

TEST_P(RestroomPipe, UseOnAFittedTubeBringsTheHammerWhoseBlowKnocksItOutAndARefitSoonAfterPaysNothing) {
    RefitThePipe();
    // Read after the refit, so that whatever it paid is already in the count and only the later
    // repair could change it.
    const int paid = Paid();
    const TubeSocket& joint = Joint(1);
    // Taken while the tube is still fitted, as the joint is the way to reach it; the reference
    // then follows the tube onto the floor.
    const Ref<Socketable> tube = joint.socket->GetFirst();
    ASSERT_TRUE(tube);
    FaceJoint(joint);
    player.Press(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([] { return Player::HeldType() == "Hammer"; }, 1.5f)) << "the hammer comes to hand";
    player.Wait(0.4f);
    // Looked up before the blow, so that the checks can follow the hit with no further wait.
    const Ref<ParticleSystem> sparks = Player::HeldItem()->Owner().Find("Sparks")->GetComponent<ParticleSystem>();
    player.Press(Verb::Hit);
    EXPECT_EQ(joint.socketState, ToiletSocketState::Free) << "the blow knocks it out";
    EXPECT_FALSE(tube->IsAttached());
    EXPECT_TRUE(Clangs());
    EXPECT_TRUE(sparks->IsAlive());
    Player::TakePicture("plumbing-hammer");
    EXPECT_EQ(OpenJoint(), 1);
    player.Wait(0.6f);

    PushBack(*tube->GetPickup(), joint);
    EXPECT_EQ(joint.socketState, ToiletSocketState::Default);
    EXPECT_EQ(Paid(), paid) << "mended within the half minute since the last, it pays nothing more";
}

TEST_P(RestroomPipe, ACrushedTubeFromTheShelfLeaksInTheOpenJointAndThinsTheTapsFromItOn) {
    // Needed after the fitting as well: a crushed tube stops the pouring, so OpenJoint would then
    // give -1.
    const int open = OpenJoint();
    ASSERT_GE(open, 0);
    SceneObject& crushed = Player::Find("Restroom/CrushedTube");
    player.PlaceAt(Flat(crushed.Position()) + Vec3(-0.7f, 0, 0), 90);
    player.LookAt(crushed);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return crushed.GetComponent<Pickup>()->CheckIsGrabbed(); }, 1.5f));
    FaceJoint(Joint(open));
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    // Broken is a state apart from Free and Default: the joint is filled, so it does not pour, yet
    // it is not mended and still leaks.
    EXPECT_EQ(Joint(open).socketState, ToiletSocketState::Broken);
    EXPECT_EQ(pipe->WaterfallSocket(), nullptr) << "it no longer pours";
    EXPECT_TRUE(crushed.Find("Crack/Leak")->GetComponent<ParticleSystem>()->IsEmitting()) << "but it seeps";
    EXPECT_EQ(Paid(), 0) << "a crushed tube mends nothing";
    EXPECT_TRUE(player.WaitUntil([&] { return Get<HintTargeter>().IsTargetHinted(crushed); }, 0.5f))
        << "fitted, it is marked for the hammer";

    const std::vector<float> taps = Taps();
    for (int i = 0; i < static_cast<int>(taps.size()); ++i) {
        // A crushed tube thins the flow where an empty joint cuts it off. With joint 1 fitted this
        // way, tap 0 opens to 1, and tap 1 and those after it to 0.75, where the open joint left
        // them at 0.
        EXPECT_NEAR(taps[i], i < open ? 1 : 0.75f, 0.02f) << "tap " << i;
    }
}

}  // namespace
}  // namespace fernwick::test
