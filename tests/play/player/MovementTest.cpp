#include "engine/navigation/Navigation.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/player/movement/PlayerFootstepsAudio.h"
#include "game/player/movement/PlayerMovement.h"
#include "play/support/Chairs.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class Movement : public BothWaysTest {
protected:
    /// The dance floor, with room on all sides.
    static constexpr Vec3 OpenFloor{-2, 0.1f, 0};

    bool IsGrounded() const { return player.Body().GetComponent<CharacterController>()->IsGrounded(); }

    float MetresInASecond(Vec2 direction) {
        player.Steer(direction);
        const Vec3 from = player.Position();
        player.Wait(1);
        const float metres = FlatDistance(from, player.Position());
        player.Steer({0, 0});
        return metres;
    }

    float HighestRise(float seconds) {
        float highest = player.Position().y;
        for (const double end = Time::Real() + seconds; Time::Real() < end; RunFrames()) {
            highest = Max(highest, player.Position().y);
        }
        return highest - player.Position().y;
    }
};
PLAY_BOTH_WAYS(Movement);

TEST_P(Movement, ThePlayerStartsStandingInTheJanitorsRoom) {
    EXPECT_TRUE(Rect::FromMinMax({3, -14}, {11, -8}).Contains(ToXz(player.Position())));
    EXPECT_TRUE(IsGrounded());
    EXPECT_NEAR(player.EyePosition().y, 1.6f, 0.1f);
    player.TakePicture(fmt::format("start_{}", EnumName(GetParam())));
}

TEST_P(Movement, WalksThreeMetresASecondInAnyDirection) {
    player.PlaceAt(OpenFloor, 90);
    EXPECT_NEAR(MetresInASecond({0, 1}), 3, 0.05f);
    EXPECT_NEAR(player.Position().x, 1, 0.15f);
    EXPECT_NEAR(MetresInASecond({-1, -1}), 3, 0.05f);
    EXPECT_GT(player.Position().z, 2);

    EXPECT_TRUE(player.WalkTo(OpenFloor));
}

TEST_P(Movement, JumpsAboutAMetre) {
    player.Press(Verb::Jump);
    EXPECT_NEAR(HighestRise(0.8f), 1, 0.1f);
    EXPECT_TRUE(IsGrounded());
}

TEST_P(Movement, AJumpIsRememberedOnlyJustBeforeLanding) {
    const float floor = player.Position().y;
    for (const auto& [height, jumpsAgain] : {std::pair(0.45f, true), {0.98f, false}}) {
        player.Press(Verb::Jump);
        player.Wait(0.25f);
        ASSERT_TRUE(player.WaitUntil([&, height = height] { return player.Position().y - floor < height; }));
        player.Press(Verb::Jump);
        ASSERT_TRUE(player.WaitUntil([&] { return IsGrounded(); }));
        EXPECT_EQ(HighestRise(0.8f) > 0.5f, jumpsAgain) << height;
    }
}

TEST_P(Movement, PitchStopsAtEightyDegrees) {
    const float heading = player.Gaze().x;
    player.Turn({40, 200});
    EXPECT_NEAR(DeltaAngle(heading, player.Gaze().x), 40, 0.1f);
    EXPECT_NEAR(player.Gaze().y, 80, 0.1f);
    player.Turn({0, -400});
    EXPECT_NEAR(player.Gaze().y, -80, 0.1f);
}

TEST_P(Movement, FootstepsStopAgainstAWall) {
    const PlayingSound& footsteps = player.Body().GetComponent<PlayerFootstepsAudio>()->Loop();
    player.PlaceAt(OpenFloor, 90);
    Spawn(R"({"position": [1, 1, 0], "components": {"BoxCollider": {"size": [0.2, 2, 4]}}})");
    player.Steer({0, 1});
    player.Wait(0.3f);
    ASSERT_TRUE(footsteps && footsteps->IsPlaying());
    EXPECT_NEAR(footsteps->Pitch(), 1.15f, 0.01f);

    player.Wait(1);
    EXPECT_FALSE(footsteps);
}

TEST_P(Movement, TheStageCurtainsStopThePlayerBeforeTheFaceIsInThem) {
    // Behind the speakers at the back of the stage, walking at the folds on either side of the backdrop.
    for (const float x : {-3.4f, 3.4f}) {
        player.PlaceAt({x, 0.45f, 6.7f});
        player.Steer({0, 1});
        player.Wait(1);
        player.Steer({0, 0});
        EXPECT_GT(player.EyePosition().z, 7.2f) << "walked up to them at " << x;
        EXPECT_LT(player.EyePosition().z, 7.55f) << "in the cloth at " << x;
    }
    player.TakePicture(fmt::format("before_the_curtains_{}", EnumName(GetParam())));
}

TEST_P(Movement, AWalkFromBehindTheEntrancesRopeHopsBackOverIt) {
    // Between the velvet rope and the west wall, where only a jump over the rope leads and the walkable ground,
    // kept clear of both, does not reach.
    for (const Vec3& behind : {Vec3(-1.6f, 0, -9.2f), Vec3(-1.53f, 0, -8.4f)}) {
        SCOPED_TRACE(fmt::format("from {:.2f}", behind));
        player.PlaceAt(behind, 90);
        ASSERT_GT(FlatDistance(Navigation::Nearest(behind)->position, behind), 0.5f);
        EXPECT_TRUE(player.WalkNear({5.6f, 0, -9.5f}, 1.1f));
        EXPECT_LT(FlatDistance(player.Position(), {5.6f, 0, -9.5f}), 1.1f);
    }
}

TEST_P(Movement, AWalkHeldUpBetweenTwoChairsLyingAgainstThePlayerStepsOutAndGoesOn) {
    // Set-up: two of the hall's chairs lying on their sides by the plant in the hall's west corner, one on each side
    // of the player, as a walk to the glass behind the plant left them on evening 23: a guest on his way to the
    // smoking room knocked the first one over, the player shoved it along before him and the second with it, and there
    // leant on them both, a stride from the glass.
    ChairAt(1).SetWorldPose({{-8.131f, 0.2f, -3.179f}, QuatXyzw(-0.4737f, 0.5261f, 0.5051f, 0.4936f)});
    ChairAt(3).SetWorldPose({{-7.425f, 0.2f, -3.399f}, QuatXyzw(-0.6892f, -0.0712f, -0.0684f, 0.7179f)});
    player.PlaceAt({-7.843f, 0, -3.226f}, 255);
    player.Wait(0.5f);
    EXPECT_TRUE(player.WalkNear({-9.5f, 0, -3.8f}, 1.1f));
    EXPECT_LT(FlatDistance(player.Position(), {-9.5f, 0, -3.8f}), 1.1f);
}

TEST_P(Movement, LooseThingsInTheWayAreShovedAlongAndTheStagesStepsAreClimbed) {
    const auto walk = [&](float seconds) {
        const float floor = player.Position().y;
        float highest = floor;
        player.Steer({0, 1});
        for (const double end = Time::Real() + seconds; Time::Real() < end; RunFrames()) {
            highest = Max(highest, player.Position().y);
        }
        player.Steer({0, 0});
        return highest - floor;
    };
    // Set-up: each stood on the open floor a stride ahead. A crate or a carton is no stair onto the counters.
    for (const char* name : {"Props/Kitchen/Crate1", "Props/Kitchen/Carton1"}) {
        SCOPED_TRACE(name);
        SceneObject& thing = Player::Find(name);
        player.PlaceAt(OpenFloor, 0);
        thing.SetWorldPose({OpenFloor + Vec3(0, 0.02f, 0.9f), Quat()});
        player.Wait(0.5f);
        const Vec3 from = thing.Position();
        EXPECT_LT(walk(1.2f), 0.05f) << "not up onto it";
        EXPECT_GT(FlatDistance(thing.Position(), from), 1) << "but shoved along";
    }
    // Steps of the club's own are climbed as before.
    player.PlaceAt({0.9f, 0, 3.4f}, 0);
    player.Wait(0.3f);
    EXPECT_GT(walk(1.5f), 0.3f) << "up the stage's first step";
}

TEST_P(Movement, AHeldPlayerOnlyLooksAround) {
    Get<PlayerMovement>().SetCanMove(false);
    player.Press(Verb::Jump);
    EXPECT_LT(HighestRise(0.8f), 0.01f);
    EXPECT_LT(MetresInASecond({0, 1}), 0.01f);
    player.Turn({0, 20});
    EXPECT_NEAR(player.Gaze().y, 20, 0.1f);
}

/// The club as it opens, with the evening's guests in.
class MovementAmongGuests : public PlayTest {
protected:
    MovementAmongGuests() : PlayTest(InputMode::KeyboardAndMouse, Crowd::In) { RunFrames(); }
};

TEST_F(MovementAmongGuests, AGuestWhoCameToStandInThePlayerAtTheCounterDoesNotWedgeIt) {
    // Hank, back from a fight, came to stand where the player was leaning on the counter, and talks there, his arm
    // and his head in the player, who had no room to give way.
    constexpr Vec3 AtTheCounter{6.7f, 0, -3.135f};
    Actor& hank = Guest("Hank");
    for (const float way : {1.0f, -1.0f}) {
        SCOPED_TRACE(way > 0 ? "north" : "south");
        player.PlaceAt(AtTheCounter, 0);
        hank.MoveableTransform().SetWorldPose({{6.35f, -0.02f, -3.33f}, Quat()});
        Machine(hank).ChangeState(ActorStates::Talking);
        RunSeconds(1);
        ASSERT_TRUE(Machine(hank).IsState(ActorStates::Talking));
        ASSERT_LT(FlatDistance(Feet(hank), player.Position()), 0.45f);

        player.Steer({0, way});
        // Out of him, along the counter.
        EXPECT_TRUE(player.WaitUntil([&] { return FlatDistance(player.Position(), Feet(hank)) > 0.6f; }, 1));
        player.Steer({0, 0});
    }
    player.LookAt(Feet(hank) + Vec3(0, 1.4f, 0));
    player.TakePicture("out_of_a_guest_at_the_counter");
}

// Sent to the very spot where the player stands, with the counter or the wall at the player's back, a guest stops a
// step short, as before anybody else who stands there, instead of walking on into the player's face.
TEST_F(MovementAmongGuests, AGuestWalkingToWhereThePlayerStandsStopsShortOfThePlayersFace) {
    const struct {
        const char* where;
        Vec3 spot;
        float heading;
        Vec3 from;
    } spots[] = {{"on the open floor", {0, 0, -3}, 0, {0, 0, 0.5f}},
                 {"by the janitor's door", {6.5f, 0, -8.2f}, 180, {6.5f, 0, -5.2f}},
                 {"at the counter", {6.7f, 0, -3.135f}, 270, {3.7f, 0, -3.1f}}};
    Actor& bill = Guest("Bill");
    SceneObject& target = SceneObject::Create("Target");
    for (const auto& [where, spot, heading, from] : spots) {
        SCOPED_TRACE(where);
        player.PlaceAt(spot, heading);
        bill.MoveableTransform().SetWorldPose({from, Quat()});
        Machine(bill).ChangeState(ActorStates::IdleStanding);
        RunSeconds(0.3f);
        target.SetPosition(spot);
        bill.GetModule<LocomotionAnimatorModule>()->MoveTo(target, LocomotionType::Default, PathfindingType::OnStart,
                                                           true, true, 0, true);
        float nearestHead = Infinity;
        for (const double end = Time::Real() + 6; Time::Real() < end;) {
            player.Wait(0.05f);
            nearestHead =
                Min(nearestHead, Distance(bill.Owner().Find("Body/**/Head")->Position(), player.EyePosition()));
        }
        EXPECT_GT(FlatDistance(Feet(bill), player.Position()), 0.6f) << "a step short";
        EXPECT_GT(nearestHead, 0.45f) << "and never in the player's face";
        EXPECT_LT(FlatDistance(Feet(bill), spot), 1.2f) << "but there";
        EXPECT_LT(FlatDistance(player.Position(), spot), 0.2f) << "without pushing the player off it";
    }
    player.LookAt(bill.Owner().Find("Body/**/Head")->Position());
    player.TakePicture("a_guest_stops_short_of_the_player");
}

// The player stands in the restroom's doorway while guests on their way in and out meet there from both sides, as on
// evening 107, when four of them pressed into him and he could walk nowhere until they had gone.
TEST_F(MovementAmongGuests, GuestsMeetingInADoorwayWhereThePlayerStandsDoNotHoldHimThere) {
    constexpr Vec3 InTheDoorway{-4.93f, 0, -7.81f};
    const struct {
        const char* name;
        Vec3 from, to;
    } walks[] = {{"Crowd/Guests/Nina", {-4.6f, 0, -5.6f}, {-5.4f, 0, -10.6f}},
                 {"Crowd/Guests/Buck", {-5.4f, 0, -5.2f}, {-4.6f, 0, -11.0f}},
                 {"Crowd/Guests/Edna", {-5.3f, 0, -10.2f}, {-4.7f, 0, -4.8f}},
                 {"Crowd/Guests/Howard", {-4.6f, 0, -10.6f}, {-5.4f, 0, -5.2f}}};
    std::vector<Actor*> walkers;
    std::vector<SceneObject*> marks;
    for (const auto& walk : walks) {
        Actor& guest = Guest(walk.name);
        Machine(guest).SetEnabled(false);
        ASSERT_TRUE(PutAt(guest, walk.from, LookRotation(Flat(walk.to - walk.from))));
        walkers.push_back(&guest);
        marks.push_back(&SceneObject::Create(fmt::format("{}Mark", guest.Owner().Name())));
        marks.back()->SetPosition(walk.to);
    }
    // The door opens for him as he comes near it, and then he steps into it.
    player.PlaceAt(InTheDoorway + Vec3(0, 0, 1), 0);
    player.Wait(1);
    player.PlaceAt(InTheDoorway, 0);
    player.Wait(0.5f);
    for (size_t i = 0; i < walkers.size(); ++i) {
        walkers[i]->GetModule<LocomotionAnimatorModule>()->MoveTo(*marks[i], LocomotionType::Default,
                                                                  PathfindingType::OnStart, true, false, -1, true);
    }
    float closest = Infinity;
    for (const double end = Time::Real() + 8; Time::Real() < end;) {
        player.Wait(0.1f);
        for (const Actor* walker : walkers) closest = Min(closest, FlatDistance(Feet(*walker), player.Position()));
    }
    EXPECT_GT(closest, 0.28f + 0.25f) << "somebody walked into him";
    player.LookAt(Feet(*walkers[1]) + Vec3(0, 1.2f, 0));
    player.TakePicture("guests_meeting_in_the_doorway");
    player.LookAt(player.EyePosition() + Vec3(0, 0, 5));
    // Back out into the hall, through those on their way in: they make way for him.
    const Vec3 stood = player.Position();
    player.Steer({0, 1});
    const bool out = player.WaitUntil([&] { return FlatDistance(player.Position(), stood) > 0.5f; }, 3);
    player.Steer({0, 0});
    EXPECT_TRUE(out) << "held at " << fmt::format("{:.2f}", stood);
    player.Turn({180, 0});
    player.TakePicture("out_of_the_doorway_past_the_guests");
}

// The barman keeps to the back counter, and a player who walks down the middle of the aisle behind the bar, or along
// the bar itself, gets past him either way.
TEST_F(MovementAmongGuests, TheAisleBehindTheBarIsOpenPastTheBarman) {
    constexpr float SouthEnd = -4.5f;
    constexpr float NorthEnd = 0.6f;
    for (const float x : {8.75f, 8.1f}) {
        SCOPED_TRACE(x);
        player.PlaceAt({x, 0, SouthEnd}, 0);
        player.Wait(0.2f);
        EXPECT_TRUE(player.WalkTo({x, 0, NorthEnd}, 0.3f)) << "northwards";
        EXPECT_TRUE(player.WalkTo({x, 0, SouthEnd}, 0.3f)) << "and back";
    }
    player.PlaceAt({8.5f, 0, SouthEnd}, 0);
    player.LookAt(Feet(Guest("Barman")) + Vec3(0, 1, 0));
    player.TakePicture("the_aisle_behind_the_bar");
}

// The keeper's pump stands in the corner of the aquarium's nook, its lid a jump up. A player who stood on it and walked
// off it towards either wall hung there in the air, held by the lid's rim and the wall, instead of standing on
// something; only a walk out into the nook brought him down.
TEST_F(MovementAmongGuests, WalkingOffTheKeepersPumpTowardsTheWallsLeavesThePlayerStandingOnSomething) {
    const QueryFilter ground(LayerMask::Of({"Default"}), Triggers::Ignore);
    for (int side = 0; side < 8; ++side) {
        player.PlaceAt({-12.46f, 1.17f, 2.03f}, 0);
        player.Wait(0.3f);
        player.Steer(Rotated(Vec2(0, 1), float(side) * 45));
        player.Wait(1);
        player.Steer({0, 0});
        player.Wait(0.5f);
        const Vec3 feet = player.Position();
        const std::optional<RaycastHit> under =
            Physics::Raycast({feet + Vec3(0, 0.1f, 0), Vector::Down}, 0.25f, ground);
        EXPECT_TRUE(under) << "hanging at " << fmt::format("{:.2f}", feet) << ", walked towards " << side * 45;
    }
}

}  // namespace
}  // namespace fernwick::test
