/*
 * Tests the two ways guests address the player, a passing remark and an angry complaint, and the
 * director that picks who remarks. A test puts a guest into the state, or lets the director do it,
 * then waits until the guest is standing idle again. Angles and distances are measured flat on the
 * floor, so the camera's height plays no part. Voice events tell how many lines were said and for
 * how long.
 */
#include "../GuestsTest.h"
#include "engine/scene/Time.h"
#include "game/actors/eyetargets/EyeTarget.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/registry/ActorsContainer.h"
#include "game/actors/skins/ActorSkinModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/guests/commentary/ActorCommentaryDirector.h"
#include "game/guests/commentary/ActorComplainDirtyPlaceState.h"

namespace fernwick {
namespace {

/// The player's camera at the origin looking along +Z, with the eye target that guests look at; guests stand about.
class CommentaryTest : public GuestsTest {
protected:
    CommentaryTest() {
        playerEyes = Spawn(R"({"components": {"EyeTarget": {"eyeTargetType": "Player"}}})").GetComponent<EyeTarget>();
        // Keeping the local pose, which is zero here, puts the eye target exactly at the player,
        // and it follows when a test moves the player.
        playerEyes->Owner().SetParent(player.Get(), Keep::LocalPose);
        RunFrames();
    }

    /// A guest at `position` facing `yaw` that stands about, dressed so that it can speak, with more of its own.
    Actor& Bystander(Vec3 position, float yaw, std::string_view more = "") {
        // The stand lasts 60 s, so a guest does not leave it by itself during a test. The extra
        // text is placed among the guest's children right after Activities, so it must begin with
        // a comma.
        Actor& guest = *Spawn(fmt::format(R"({{"prefab": "prefabs/actors/guests#punk", "position": [{}, {}, {}],
            "rotation": [0, {}, 0], "components": {{"ActorKorral": {{"activityStates": ["IdleStanding"]}}}},
            "children": {{"Activities": {{"children": {{"Stand": {{"components": {{
                "IdleStandingState": {{"idleDurationLimits": [60, 60]}}}}}}}}}}{}}}}})",
                                          position.x, position.y, position.z, yaw, more))
                            .GetComponent<Actor>();
        RunFrames();
        // The guest without a voice in the two-second test is spawned by hand and skips this call.
        guest.GetModule<ActorSkinModule>()->KeepPresentLook();
        return guest;
    }
    /// Degrees between the guest's forward and the way to the player.
    float OffPlayer(Actor& guest) const {
        const SceneObject& body = guest.MoveableTransform();
        // 0 means facing the player and 180 facing away; the sign is dropped because the side does
        // not matter.
        return Abs(SignedAngle(Flat(body.Forward()), Flat(player->Position() - body.Position()), Vector::Up));
    }
    void LookAtPlayer(Actor& guest) { guest.GetModule<AttentionModule>()->LockTarget(playerEyes); }

    Ref<EyeTarget> playerEyes;
};

TEST_F(CommentaryTest, ARemarkTurnsAStandingGuestOnlyWhenFarOffAndGoesBackToWhatItDid) {
    struct Case {
        float offAxis;
        bool seated;
        bool turns;
    };
    // A yaw of 180 faces the player, so these guests are 30, 60 and 90 degrees off. 30 is left
    // alone and 60 is turned; 90 would be turned too if the guest were not seated.
    for (const Case& c : {Case{30, false, false}, Case{60, false, true}, Case{90, true, false}}) {
        Actor& guest = Bystander({0, 0, 3}, 180 + c.offAxis);
        // Set before the state is entered, so that the remark already finds the guest seated.
        guest.SetTemp(ActorTempValues::IsSeated, c.seated);
        Machine(guest).ChangeState(ActorStates::ActorCommentPlayer);
        ASSERT_TRUE(RunUntil([&] { return StateOf(guest) == int(ActorStates::IdleStanding); }, 10)) << c.offAxis;
        if (c.turns) {
            EXPECT_LT(OffPlayer(guest), 10);
        } else {
            EXPECT_NEAR(OffPlayer(guest), c.offAxis, 3);
        }
        EXPECT_EQ(Machine(guest).PreviousStateID(), int(ActorStates::IdleStanding))
            << "the remark leaves no trace in the guest's past";
        EXPECT_FALSE(guest.GetModule<AttentionModule>()->LockedTarget());
        // The next guest is spawned at the same place, so this one must be gone first; the frame
        // lets the destruction take effect.
        guest.Owner().Destroy();
        RunFrames();
    }
}

TEST_F(CommentaryTest, WithoutAGestureARemarkLastsAsLongAsItsLineOrTwoSeconds) {
    // With no standing gestures, only the line, or the two seconds in its absence, can decide how
    // long the remark lasts.
    const std::string noGestures = R"(, "States": {"children": {"CommentPlayer": {"components": {
        "ActorCommentPlayerState": {"commentAnimsStanding": []}}}}})";
    Actor& speaking = Bystander({0, 0, 3}, 180, noGestures);
    VoicelineModule& voice = *speaking.GetModule<VoicelineModule>();
    float lineLength = 0;
    struct Listener : Object {
    } listener;
    float lineStart = 0;
    voice.OnVoicelineStarted.Add(&listener, [&] { lineStart = Time::Now(); });
    voice.OnVoicelineStopped.Add(&listener, [&] { lineLength = Time::Now() - lineStart; });
    Machine(speaking).ChangeState(ActorStates::ActorCommentPlayer);
    const float start = Time::Now();
    ASSERT_TRUE(RunUntil([&] { return StateOf(speaking) == int(ActorStates::IdleStanding); }, 10));
    const float said = Time::Now() - start;
    // The state may end slightly before the voice reports its stop. Until that event arrives
    // lineLength is still 0, so a further second is run before it is read.
    RunSeconds(1);
    ASSERT_GT(lineLength, 0.5f) << "the remark was said";
    EXPECT_NEAR(said, lineLength, 0.05f) << "and the guest went back as it ended";

    // Nobody knows yet how this one sounds, so its remark waits for ever; the state does not.
    Actor& silent = *Spawn(fmt::format(R"({{"prefab": "prefabs/actors/guests#punk", "position": [1, 0, 3],
        "rotation": [0, 180, 0], "components": {{"ActorKorral": {{"activityStates": ["IdleStanding"]}}}},
        "children": {{"Activities": {{"children": {{"Stand": {{"components": {{"IdleStandingState": {{}}}}}}}}}}{}}}}})",
                                       noGestures))
                         .GetComponent<Actor>();
    RunFrames();
    Machine(silent).ChangeState(ActorStates::ActorCommentPlayer);
    const float silentStart = Time::Now();
    ASSERT_TRUE(RunUntil([&] { return StateOf(silent) == int(ActorStates::IdleStanding); }, 10));
    EXPECT_NEAR(Time::Now() - silentStart, 2, 0.1f);
}

TEST_F(CommentaryTest, AnAngryGuestFollowsThePlayerUpToItThenComplainsTwiceAndMovesOn) {
    // At yaw 0 the guest has its back to the player, so facing the player at the end shows that it
    // turned.
    Actor& guest = Bystander({0, 0, 5.5f}, 0);
    auto& complain =
        *Machine(guest).GetStateById(int(ActorStates::ActorComplainDirtyPlace)).As<ActorComplainDirtyPlaceState>();
    player->SetPosition({0, 1.6f, 0});
    struct Listener : Object {
    } listener;
    Machine(guest).ChangeState(ActorStates::ActorComplainDirtyPlace);
    RunSeconds(1);
    const Vec3 target = complain.ApproachTarget()->Position();
    EXPECT_NEAR(target.y, 0, 1e-4f) << "on the floor, whatever the player's height";
    // The goal is a point 1.4 m short of the player on the line to the guest, here about (0, 0,
    // 1.4), so the guest does not walk into the camera.
    EXPECT_NEAR(FlatDistance(target, player->Position()), 1.4f, 0.01f);
    EXPECT_GT(target.z, 0) << "on the guest's side";
    // The player backs off, and the guest keeps after it.
    player->SetPosition({2, 1.6f, -2});
    RunFrames(2);
    // The goal is worked out anew as the player moves; one fixed at the start would still lie near
    // the old place.
    EXPECT_NEAR(FlatDistance(complain.ApproachTarget()->Position(), player->Position()), 1.4f, 0.01f);
    // 1.8 m counts as arrived, 0.4 more than the goal's distance, so the guest need not stand on
    // the exact point.
    ASSERT_TRUE(RunUntil([&] { return complain.DistanceToPlayer() <= 1.8f; }, 15));
    const float arrived = Time::Now();
    int lines = 0;
    // Subscribed only now, so that just the lines said after arrival are counted: one for each of
    // the two complaints.
    guest.GetModule<VoicelineModule>()->OnVoicelineStarted.Add(&listener, [&] { ++lines; });
    ASSERT_TRUE(RunUntil([&] { return StateOf(guest) == int(ActorStates::IdleStanding); }, 15));
    EXPECT_EQ(lines, 2);
    EXPECT_LT(OffPlayer(guest), 15) << "it faced the player";
    // Two gestures of about two seconds with a pause between, after a turn.
    EXPECT_GT(Time::Now() - arrived, 4.5f);
    EXPECT_LT(Time::Now() - arrived, 9);
    EXPECT_LE(complain.DistanceToPlayer(), 1.8f);
}

TEST_F(CommentaryTest, AComplaintGivesUpTheWalkInTimeAndNeedNotWalkOrSayAnything) {
    // The walk may last at most 2 s and no complaint follows, so each way of ending early can be
    // seen by itself.
    const std::string quick = R"(, "States": {"children": {"Complain": {"components": {
        "ActorComplainDirtyPlaceState": {"maxApproachDuration": 2, "complaintsCount": 0}}}}})";
    Actor& far = Bystander({0, 0, 5.5f}, 180, quick);
    // At (1, 0, 1) this guest is about 1.41 m from the player, near enough to need no walk; the
    // other one has 5.5 m to go.
    Actor& near = Bystander({1, 0, 1}, 180, quick);
    int lines = 0;
    struct Listener : Object {
    } listener;
    for (Actor* guest : {&far, &near}) {
        guest->GetModule<VoicelineModule>()->OnVoicelineStarted.Add(&listener, [&] { ++lines; });
        Machine(*guest).ChangeState(ActorStates::ActorComplainDirtyPlace);
    }
    const Vec3 nearAt = BodyOf(near);
    ASSERT_TRUE(RunUntil([&] { return StateOf(far) == int(ActorStates::IdleStanding); }, 6));
    // Still over 2.5 m away, the guest went back because its time ran out and not because it
    // arrived.
    EXPECT_GT(FlatDistance(BodyOf(far), {}), 2.5f) << "two seconds were not enough to get there";
    EXPECT_LT(FlatDistance(BodyOf(near), nearAt), 0.1f) << "one close enough already stays put";
    EXPECT_EQ(lines, 0);
}

/// With the director choosing among the guests below its container.
class DirectorTest : public CommentaryTest {
protected:
    DirectorTest() {
        // The first floor ends at z = 6. This one reaches from 6 to 18, giving the guests near the
        // ten-metre limit something to stand on.
        Spawn(R"({"position": [0, -0.1, 12], "components": {"BoxCollider": {"size": [20, 0.2, 12]}}})");
        // Equal limits make the interval exactly 0.5 s, so the time of the next remark can be
        // foretold.
        director = Spawn(R"({"components": {"ActorCommentaryDirector": {"commentaryInterval": [0.5, 0.5]},
            "ActorCommentaryDirectorInstaller": {"director": "."}, "ActorsContainer": {},
            "ActorsContainerInstaller": {"actorsContainer": "."}}})")
                       .GetComponent<ActorCommentaryDirector>();
    }
    Actor& InTheClub(Vec3 position) {
        Actor& guest = Bystander(position, 180);
        guest.Owner().SetParent(&director->Owner());
        // Called after the guest is put below the container, so that a guest added late is found
        // as well; the director chooses from what the container holds.
        director->Owner().GetComponent<ActorsContainer>()->OnHierarchyUnpack();
        return guest;
    }
    Ref<ActorCommentaryDirector> director;
};

TEST_F(DirectorTest, OfTheGuestsLookingAtThePlayerTheOneNearestTheMiddleOfTheViewComments) {
    // Seen from the player, this guest is about 4 degrees off the middle and the next about 22.
    // The third is dead ahead and closer, and would win if its gaze did not rule it out.
    Actor& middle = InTheClub({0.3f, 0, 4});
    Actor& side = InTheClub({1.6f, 0, 4});
    // Right ahead, but looking at something else.
    Actor& elsewhere = InTheClub({0, 0, 3});
    const Ref<EyeTarget> other =
        Spawn(R"({"position": [3, 1.5, 3], "components": {"EyeTarget": {"eyeTargetType": "Actors"}}})")
            .GetComponent<EyeTarget>();
    // No frame runs between the locks, so the director first weighs the guests with all the gazes
    // set.
    LookAtPlayer(middle);
    LookAtPlayer(side);
    elsewhere.GetModule<AttentionModule>()->LockTarget(other);
    ASSERT_TRUE(RunUntil([&] { return StateOf(middle) == int(ActorStates::ActorCommentPlayer); }, 1));
    EXPECT_EQ(StateOf(side), int(ActorStates::IdleStanding));
    EXPECT_EQ(StateOf(elsewhere), int(ActorStates::IdleStanding));
    EXPECT_NEAR(director->NextFireTime() - Time::Now(), 0.5f, 0.05f) << "the next remark is due after the interval";
}

TEST_F(DirectorTest, TenMetresIsNearEnoughAndALittleMoreIsNot) {
    Actor& far = InTheClub({0, 0, 10.05f});
    LookAtPlayer(far);
    // Long enough for about three tries, none of which may choose the guest.
    RunSeconds(1.5f);
    EXPECT_EQ(StateOf(far), int(ActorStates::IdleStanding));
    EXPECT_LT(director->NextFireTime() - Time::Now(), 0.55f) << "it keeps looking every half second";
    // Its distance is about 9.96 m with the sideways offset. It is about 3 degrees off the middle
    // while the far guest is dead ahead, so the choice shows that distance rules guests out before
    // the angle is compared.
    Actor& near = InTheClub({0.5f, 0, 9.95f});
    LookAtPlayer(near);
    ASSERT_TRUE(RunUntil([&] { return StateOf(near) == int(ActorStates::ActorCommentPlayer); }, 1));
    EXPECT_EQ(StateOf(far), int(ActorStates::IdleStanding));
}

}  // namespace
}  // namespace fernwick
