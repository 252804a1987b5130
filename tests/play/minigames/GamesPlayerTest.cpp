#include "engine/physics/RigidBody.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/minigames/bowling/BowlingEvent.h"
#include "game/minigames/bowling/ball/BowlingBall.h"
#include "game/minigames/bowling/lane/BowlingLogic.h"
#include "game/minigames/darts/DartsEvent.h"
#include "game/minigames/darts/DartsLogic.h"
#include "game/minigames/darts/Drotic.h"
#include "game/minigames/exclusion/MinigameGuestRedirector.h"
#include "game/player/pause/ExitWarningCanvas.h"
#include "game/publisher/Orsway.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The games room's regular, who plays darts on the west wall and bowls on the southern lane.
class GamesPlayer : public PlayTest {
protected:
    GamesPlayer()
        : dex(Guest("Actors/GamesPlayer/Dex")),
          machine(Machine(dex)),
          board(*Player::Find("Darts/Board").GetComponent<DartsLogic>()),
          lane(*Player::Find("Bowling/Lane").GetComponent<BowlingLogic>()) {
        // In the games room, so that its guests and things are awake.
        player.PlaceAt({-8, 0, 10.5f}, 270);
        player.Wait(0.5f);
    }

    bool In(ActorStates state) const { return machine.CurrentStateID() == int(state); }
    bool Shows(int clip) const { return dex.GetModule<AnimatorModule>()->IsState(clip); }
    /// The pool's darts stuck in the board, and not in the wall or the floor.
    int PooledDartsInTheBoard() const {
        return static_cast<int>(std::ranges::count_if(board.Connectables(), [](const Ref<IConnectable>& stuck) {
            const auto* dart = dynamic_cast<const Drotic*>(stuck.Get());
            return dart && dart->IsConnected() && dart->GetComponent<PickupPoolingItem>();
        }));
    }
    /// A ball of the pool's rolling down the lane.
    static Ref<BowlingBall> RollingPooledBall() {
        for (const Ref<BowlingBall>& ball : FindComponents<BowlingBall>()) {
            if (ball->GetComponent<PickupPoolingItem>() && ball->Owner().Position().x > -9 &&
                Length(ball->Rigidbody()->Velocity()) > 1)
                return ball;
        }
        return nullptr;
    }
    void StartAt(std::string_view game, Vec3 from, float heading) {
        player.PlaceAt(from, heading);
        player.LookAt(Player::Find(fmt::format("{}/Button/Plate", game)));
        ASSERT_TRUE(player.WaitUntil(Orsway::IsRewardedShowing, 6)) << "the house card";
    }
    void Leave(std::string_view game) {
        player.Tap(fmt::format("{}/Event/Panel/Exit", game));
        player.Wait(0.2f);
        ASSERT_TRUE(Player::Find("ExitWarning").GetComponent<ExitWarningCanvas>()->IsShowing());
        player.Tap("ExitWarning/Card/Yes");
        player.Wait(0.3f);
    }

    Actor& dex;
    StateMachineModule& machine;
    DartsLogic& board;
    BowlingLogic& lane;
};

TEST_F(GamesPlayer, ThrowsADartFromTheLineReactsToItAndPullsTheDartsOutOfTheBoard) {
    int verdicts = 0;
    bool scored = false;
    board.OnResultCreated.Add([&](bool points) {
        ++verdicts;
        scored = points;
    });
    // His first throw of the two in his round.
    machine.SetActivityStateIndex(1);
    machine.ChangeState(ActorStates::DartsShot);
    ASSERT_TRUE(player.WaitUntil([&] { return Shows(ActorAnimatorFields::States::CLUB_DARTS_AIM); }, 12))
        << "at the line, aiming";
    EXPECT_LT(std::min(FlatDistance(Feet(dex), Player::Find("Actors/GamesPlayer/Spots/Darts1").Position()),
                       FlatDistance(Feet(dex), Player::Find("Actors/GamesPlayer/Spots/Darts2").Position())),
              0.3f);
    player.PlaceAt({-10.4f, 0, 9.8f}, 300);
    player.LookAt(Feet(dex) + Vec3(-0.3f, 1.3f, 0));
    player.Wait(0.3f);
    Player::TakePicture("games_player_aiming");
    ASSERT_TRUE(player.WaitUntil([&] { return verdicts == 1; }, 4)) << "the dart lands on the board";
    EXPECT_EQ(PooledDartsInTheBoard(), 1) << "and sticks there";
    const int reaction = scored ? ActorAnimatorFields::States::LIVE_WONDER : ActorAnimatorFields::States::LIVE_REGREAT;
    ASSERT_TRUE(player.WaitUntil([&] { return Shows(reaction); }, 3)) << (scored ? "a cheer" : "a groan");
    Player::TakePicture("games_player_reaction");

    // A second throw, and then he goes to the board for them, and one of the club's own darts stuck there. Where the
    // two throws' aims fall close together, the second glances off the first dart and falls, and it gives no verdict;
    // on one evening it stuck in the floor below the board.
    Ref<Drotic> second;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            for (const Ref<Drotic>& dart : FindComponents<Drotic>()) {
                if (dart->GetComponent<PickupPoolingItem>() && !dart->CanThrow() && !dart->IsConnected() &&
                    Length(dart->RigidBody()->Velocity()) > 2)
                    second = dart;
            }
            return second != nullptr;
        },
        12))
        << "his second throw";
    ASSERT_TRUE(player.WaitUntil(
        [&, still = 0]() mutable {
            still = Length(second->RigidBody()->Velocity()) < 0.01f ? still + 1 : 0;
            return second->IsConnected() || still > 10;
        },
        4))
        << "comes to rest";
    player.Wait(0.2f);
    EXPECT_EQ(verdicts, PooledDartsInTheBoard()) << "a verdict for each dart in the board";
    // His free arm swings out level with the stand's tray as he throws, from either spot on the line.
    for (const char* name : {"Darts/Dart1", "Darts/Dart2", "Darts/Dart3", "Darts/GameDart"}) {
        const Drotic& dart = *Player::Find(name).GetComponent<Drotic>();
        EXPECT_LT(Distance(dart.Owner().Position(), dart.GetPickup()->SpawnPoint()->Position()), 0.05f)
            << name << " still lies on the stand behind the line";
        EXPECT_FALSE(dart.IsConnected()) << name << " is stuck in nothing";
    }
    Drotic& clubDart = *Player::Find("Darts/Dart1").GetComponent<Drotic>();
    const Vec3 shelf = clubDart.GetPickup()->SpawnPoint()->Position();
    clubDart.RigidBody()->Teleport({board.Center().Position() + Vec3(0.4f, 0.1f, 0.1f), Euler(0, 0, 90)});
    clubDart.RigidBody()->SetVelocity({-4, 0, 0});
    ASSERT_TRUE(player.WaitUntil([&] { return clubDart.IsConnected(); }, 1)) << "the club's dart sticks";
    ASSERT_TRUE(player.WaitUntil([&] { return In(ActorStates::DartsCollectDrotics); }, 8));
    ASSERT_TRUE(player.WaitUntil([&] { return Shows(ActorAnimatorFields::States::CLUB_DARTS_GRAB_DROTICS); }, 10));
    player.Wait(0.2f);
    Player::TakePicture("games_player_collecting");
    ASSERT_TRUE(player.WaitUntil([&] { return PooledDartsInTheBoard() == 0; }, 2)) << "his darts are gone";
    player.Wait(0.2f);
    EXPECT_TRUE(clubDart.Owner().IsActive()) << "the club's dart is not lost";
    EXPECT_FALSE(clubDart.IsConnected());
    EXPECT_LT(Distance(clubDart.Owner().Position(), shelf), 0.05f) << "but back on its shelf";
}

// A dart that never reaches the board leaves the thrower waiting for its verdict, but only once: two such throws
// leave one listener on the board, which the next verdict, from whoever, takes away.
TEST_F(GamesPlayer, ThrowsWhoseVerdictNeverComesWaitForOneVerdictBetweenThem) {
    machine.SetActivityStateIndex(1);
    machine.ChangeState(ActorStates::DartsShot);
    for (int throwing = 1; throwing <= 2; ++throwing) {
        Ref<Drotic> flying;
        const auto inFlight = [&] {
            for (const Ref<Drotic>& dart : FindComponents<Drotic>()) {
                if (dart->GetComponent<PickupPoolingItem>() && !dart->CanThrow() && !dart->IsConnected() &&
                    Length(dart->RigidBody()->Velocity()) > 2)
                    flying = dart;
            }
            return flying != nullptr;
        };
        ASSERT_TRUE(player.WaitUntil(inFlight, 15)) << "throw " << throwing;
        // Caught short of the board: laid on the floor behind the line.
        flying->RigidBody()->Teleport({{-10.5f, 0.05f, 11.5f}, Euler(0, 0, 90)});
        flying->RigidBody()->Stop();
        player.Wait(0.1f);
        EXPECT_TRUE(board.OnResultCreated.HasListeners()) << "throw " << throwing << " waits for its verdict";
    }
    ASSERT_TRUE(player.WaitUntil([&] { return In(ActorStates::DartsCollectDrotics); }, 8));
    board.OnResultCreated(true);
    EXPECT_FALSE(board.OnResultCreated.HasListeners()) << "one verdict ends the wait for both";
}

// A visit to the lane is two balls at the pins, each with its cheer or groan, and the rack set up again for whoever
// comes next when pins are left standing.
TEST_F(GamesPlayer, BowlsTwoBallsAtThePinsAndLeavesAFreshRack) {
    int results = 0;
    lane.OnResultGetted.Add([&](bool, int) { ++results; });
    machine.SetActivityStateIndex(5);
    machine.ChangeState(ActorStates::BowlingShot);
    ASSERT_TRUE(player.WaitUntil([&] { return Shows(ActorAnimatorFields::States::BOWLING_SHOT); }, 15))
        << "behind the foul line, swinging";
    player.PlaceAt({-10.3f, 0, 14.6f}, 20);
    player.LookAt(Feet(dex) + Vec3(0.4f, 0.6f, 0));
    player.Wait(1.2f);
    Player::TakePicture("games_player_bowling");
    Ref<BowlingBall> ball;
    ASSERT_TRUE(player.WaitUntil([&] { return (ball = RollingPooledBall()) != nullptr; }, 2)) << "the ball rolls";
    EXPECT_LT(ball->Owner().Position().y, 0.3f) << "along the boards, not lobbed";
    ASSERT_TRUE(player.WaitUntil([&] { return results == 1; }, 6)) << "the lane calls the first";
    const bool allDown = lane.ActiveSkittles().empty();
    if (!allDown) {
        ASSERT_TRUE(player.WaitUntil([&] { return results == 2; }, 12)) << "a second ball at what stands";
    }
    ASSERT_TRUE(player.WaitUntil([&] { return !In(ActorStates::BowlingShot); }, 8)) << "and he moves on";
    ASSERT_TRUE(player.WaitUntil([&] { return lane.ActiveSkittles().size() == 9u; }, 8)) << "to a fresh rack";
}

TEST_F(GamesPlayer, WhileThePlayerPlaysDartsHeBowlsAndAfterwardsGoesBackToHisOwnRound) {
    const std::vector<Ref<StateBase>> own = machine.ActiveStates();
    StartAt("Darts", {-10.6f, 0, 12.2f}, 315);
    const DartsEvent& darts = *Player::Find("Darts/Event").GetComponent<DartsEvent>();
    ASSERT_TRUE(player.WaitUntil([&] { return darts.IsPlaying(); }, 8));
    EXPECT_TRUE(Player::Find("Actors/GamesPlayer/Redirector").GetComponent<MinigameGuestRedirector>()->IsRedirected());
    ASSERT_EQ(machine.ActiveStates().size(), 1u);
    ASSERT_TRUE(player.WaitUntil([&] { return In(ActorStates::BowlingShot); }, 2)) << "he takes the lane at once";
    Ref<BowlingBall> ball;
    ASSERT_TRUE(player.WaitUntil([&] { return (ball = RollingPooledBall()) != nullptr; }, 20)) << "and bowls";
    EXPECT_LT(std::abs(ball->Owner().Position().z - 16.3f), 0.5f) << "down the lane";
    EXPECT_LT(ball->Owner().Position().y, 0.3f) << "rolling, not lobbed";
    ASSERT_TRUE(player.WaitUntil([&] { return lane.IsChecking(); }, 5)) << "at the pins within 5 s";

    Leave("Darts");
    EXPECT_FALSE(darts.IsPlaying());
    EXPECT_EQ(machine.ActiveStates(), own) << "his own round back";
    EXPECT_TRUE(In(ActorStates::ReturnToFirstState));
}

TEST_F(GamesPlayer, WhileThePlayerBowlsHePlaysDartsAndAGuestWhoWalksOntoTheLaneIsSentAway) {
    StartAt("Bowling", {-10.4f, 0, 14.4f}, 315);
    const BowlingEvent& bowling = *Player::Find("Bowling/Event").GetComponent<BowlingEvent>();
    ASSERT_TRUE(player.WaitUntil([&] { return bowling.IsPlaying(); }, 8));
    ASSERT_TRUE(player.WaitUntil([&] { return In(ActorStates::DartsShot); }, 2)) << "he takes the board";

    // The sailor, come into the games room, steps onto the boards half way down the lane.
    Actor& sailor = Guest("Sailor");
    sailor.MoveableTransform().SetPosition({-5, 0, 16.3f});
    ASSERT_TRUE(
        player.WaitUntil([&] { return Machine(sailor).CurrentStateID() == int(ActorStates::ReturnToFirstState); }, 1))
        << "sent back to his evening";
    Leave("Bowling");
}

}  // namespace
}  // namespace fernwick::test
