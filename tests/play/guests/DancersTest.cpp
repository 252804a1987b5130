#include "engine/particles/ParticleSystem.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/eyetargets/EyeTarget.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/guests/dancers/ActorBeckonState.h"
#include "game/guests/dancers/ActorStripGirlIdleState.h"
#include "game/guests/dancers/ActorStripGirlIdleVipState.h"
#include "game/guests/dancers/ActorStripGirlRotateState.h"
#include "game/guests/dancers/ActorViewerIdleState.h"
#include "game/guests/vip/ActorSitViewerIdleState.h"
#include "game/guests/vip/VipRoomLogic.h"
#include "game/weapons/money/MoneyPack.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

constexpr Vec3 Pole{-5.9f, 0, 5.6f};

/// The pole dancer on her podium west of the stage, and a guest who comes to watch her.
class PoleDancer : public PlayTest {
protected:
    PoleDancer()
        : dancer(Guest("Show/PoleDancer")), dance(*dancer.Owner().GetComponentInChildren<ActorStripGirlIdleState>()) {}

    ActorStates State() const { return static_cast<ActorStates>(Machine(dancer).CurrentStateID()); }
    Actor& SpawnViewer() {
        return *Spawn(R"({"prefab": "prefabs/actors/guests#sailor", "position": [-5.9, 0, 2.6], "rotation": [0, 0, 0],
            "components": {"ActorKorral": {"activityStates": ["GoToTypePoint", "IdleViewer", "GoToObservePoint", "IdleStanding", "ReturnToFirstState"],
                                           "moveableAreas": ["Hall"]}},
            "children": {"Activities": {"prefab": "prefabs/guests/show#viewer"}}})")
                    .GetComponent<Actor>();
    }

    Actor& dancer;
    ActorStripGirlIdleState& dance;
};

TEST_F(PoleDancer, DancesWholeRoutinesAtHerPoleForHerTimeWhileAWatcherTossesBillsOnlyWhileSheDances) {
    Actor& viewer = SpawnViewer();
    const ActorViewerIdleState& cheering = *viewer.Owner().GetComponentInChildren<ActorViewerIdleState>();
    player.PlaceAt({-5.9f, 0, 1.2f}, 0);
    int cycles = 0;
    float cycleStarted = -1;
    dance.OnDanceStarted.Add([&] {
        ++cycles;
        cycleStarted = Time::Now();
    });
    // Her time runs from the club's first frame, at the game's time 0, when she sets off for the pole.
    ASSERT_EQ(State(), ActorStates::IdleStripDance);
    constexpr float entered = 0;
    ASSERT_TRUE(player.WaitUntil([&] { return dance.IsDancing(); }, 8)) << "she walks to her pole and starts";
    const float started = Time::Now();
    EXPECT_LT(FlatDistance(Feet(dancer), dance.TargetPoint()->Position()), 0.25f) << "at her place by the pole";
    EXPECT_LT(FlatDistance(dance.TargetPoint()->Position(), Pole), 0.4f);
    const float drawn = dance.DanceDuration();
    EXPECT_GE(drawn, 20);
    EXPECT_LE(drawn, 40);

    ASSERT_TRUE(player.WaitUntil([&] { return Machine(viewer).IsState(ActorStates::IdleViewer); }, 15))
        << "the guest takes a spot before the podium";
    ASSERT_TRUE(cheering.ViewPoint()) << "and watches from it";

    // Throughout her dance the watcher tosses a bill every few seconds; once she stops, none. It watches for 10 to 30 s
    // at a time and may go off to stretch its legs before she stops, so the tosses are counted, every frame from here
    // on, against the time that it watches her dance. Back at its spot, it counts its tosses from none again.
    int routines = 0;
    bool wasDancing = true;
    int throwsWhileDancing = 0;
    int throwsWhileNot = 0;
    float watching = 0;
    int lastThrows = cheering.Throws();
    float stopped = 0;
    bool billsFlew = false;
    float lastTally = Time::Now();
    const auto tally = [&] {
        if (Machine(viewer).IsState(ActorStates::IdleViewer) && dance.IsDancing()) watching += Time::Now() - lastTally;
        lastTally = Time::Now();
        for (const Ref<MoneyPack>& pack : FindComponents<MoneyPack>()) {
            for (const Ref<ParticleSystem>& bills : pack->Owner().GetComponentsInChildren<ParticleSystem>())
                billsFlew |= bills->ParticleCount() > 0;
        }
        if (dance.IsDancing() && !wasDancing) ++routines;
        if (!dance.IsDancing() && wasDancing) stopped = Time::Now();
        wasDancing = dance.IsDancing();
        const int throws = cheering.Throws();
        if (throws < lastThrows) lastThrows = 0;
        if (throws > lastThrows) (dance.IsDancing() ? throwsWhileDancing : throwsWhileNot) += throws - lastThrows;
        lastThrows = throws;
        return false;
    };
    const auto waitTallying = [&](float seconds) { static_cast<void>(player.WaitUntil(tally, seconds)); };

    // From beside the podium, clear of the watchers, at the start of a routine: swinging out from the pole, and later
    // on hanging from it as a flag.
    player.PlaceAt({-3.7f, 0, 5.2f}, 270);
    player.LookAt(dancer.Owner().Find("Body/**/Chest")->Position());
    const int seen = cycles;
    ASSERT_TRUE(player.WaitUntil([&] { return tally() || cycles > seen; }, 15));
    const auto pictureAt = [&](float seconds, std::string_view name) {
        waitTallying(seconds - 0.2f - (Time::Now() - cycleStarted));
        player.LookAt(dancer.Owner().Find("Body/**/Chest")->Position());
        waitTallying(0.2f);
        Player::TakePicture(name);
    };
    pictureAt(1.7f, "pole_dancer");
    pictureAt(7.6f, "pole_dancer_flag");

    while (Time::Now() - started < drawn + 20 && State() == ActorStates::IdleStripDance) waitTallying(1 / 30.0f);
    ASSERT_GT(stopped, 0) << "she stops";
    EXPECT_GE(stopped - entered, drawn) << "not before her time";
    const float routine = stopped - started;
    EXPECT_LT(stopped - entered, drawn + 12) << "she stops at the end of the routine in which her time runs out";
    EXPECT_EQ(routines, 0) << "one dance, its routines back to back";
    const float cycle = routine / float(cycles);
    EXPECT_GE(cycles, 2);
    EXPECT_GT(cycle, 1) << "each routine is longer than a second";
    EXPECT_LT(cycleStarted - entered, drawn) << "whole routines, none begun after her time";
    EXPECT_NEAR(stopped - cycleStarted, cycle, 0.2f) << "and the last one danced to its end";
    EXPECT_GE(throwsWhileDancing, static_cast<int>(watching / 7)) << "a bill every one to five seconds";
    EXPECT_TRUE(billsFlew) << "bills fly off the wad in the watcher's hand";
    // A watcher notices her stop only as its pause before a toss ends: that toss begins and is cut off at once.
    EXPECT_LE(throwsWhileNot, 1) << "none once she has stopped";
    EXPECT_TRUE(player.WaitUntil([&] { return State() != ActorStates::IdleStripDance; }, 6)) << "and steps away";
}

TEST_F(PoleDancer, WavesThePlayerInFrontOverMostTimesAndFromBehindAlwaysTheNearestGuest) {
    const ActorBeckonState& beckon = *dancer.Owner().GetComponentInChildren<ActorBeckonState>();
    const Ref<EyeTarget> playerTarget = Player::Find("Player/Janitor/Head/Camera").GetComponent<EyeTarget>();
    player.Wait(1);
    int player_ = 0;
    // Whom each wave was for, as it ends: her next activity may be another wave, for whoever is in front of her then.
    // Taken before the change, since a wave that follows a wave has chosen its own guest by the time the change is
    // told.
    std::vector<Ref<EyeTarget>> waved;
    struct Listener : Object {
    } listener;
    Machine(dancer).BeforeStateChanged.Add(&listener, [&] {
        if (Machine(dancer).IsState(ActorStates::BeckonState)) waved.push_back(beckon.Beckoned());
    });
    // Between two waves she bounces on the spot, so that she faces the way she did when the player was placed.
    const auto holdStill = [&] { Machine(dancer).ChangeState(ActorStates::TwerkDance); };
    const auto beckonOnce = [&] {
        const size_t before = waved.size();
        Machine(dancer).ChangeState(ActorStates::BeckonState);
        EXPECT_TRUE(player.WaitUntil([&] { return waved.size() > before; }, 8));
        holdStill();
        return waved.size() > before ? waved[before] : nullptr;
    };
    holdStill();
    // In front of her, at the podium's edge.
    const SceneObject& body = dancer.Owner().Find("Body") ? *dancer.Owner().Find("Body") : dancer.Owner();
    // Each wave draws afresh: over twenty waves, the draws leave the player fewer than half on about one evening in
    // sixty; over sixty waves, on one in about three thousand.
    constexpr int Rounds = 60;
    for (int round = 0; round < Rounds; ++round) {
        player.PlaceAt(body.Position() + Flat(body.Forward()) * 1.6f, 0);
        player.LookAt(dancer.Owner().Find("Body/**/Head")->Position());
        if (beckonOnce() == playerTarget) ++player_;
        if (round == 0) Player::TakePicture("pole_dancer_beckons");
    }
    EXPECT_GE(player_, Rounds / 2) << "about seven times in ten";
    EXPECT_LT(player_, Rounds) << "and now and then the guest nearest to her instead";

    // From behind her, never the player: the guest nearest to her, and never a dancer.
    for (int round = 0; round < 5; ++round) {
        player.PlaceAt(body.Position() - Flat(body.Forward()) * 1.2f, 0);
        const Ref<EyeTarget> beckoned = beckonOnce();
        ASSERT_TRUE(beckoned);
        EXPECT_NE(beckoned, playerTarget);
        const Ref<Actor> whom = beckoned->Owner().GetComponentInParent<Actor>();
        ASSERT_TRUE(whom) << beckoned->Owner().Path();
        EXPECT_NE(whom->ActorType(), ActorType::StripGirl);
        EXPECT_EQ(whom->GetModule<BodyReferencesModule>()->HeadEyeTarget(), beckoned) << "at the head";
    }
}

/// The VIP room: the rich guest on the sofa and the dancer at the pole before him.
TEST_F(PoleDancer, WarmedUpSheBalancesOnThePoleWhileSheIsBalancingAndOtherwiseGoesStraightBackToHerPlace) {
    const Ref<ActorStripGirlRotateState> found = dancer.Owner().GetComponentInChildren<ActorStripGirlRotateState>();
    ASSERT_TRUE(found) << "her balance is among her activities";
    ActorStripGirlRotateState& balance = *found;
    const AnimatorModule& animator = *dancer.GetModule<AnimatorModule>();
    int started = 0;
    int ended = 0;
    balance.OnStateStarted.Add([&] { ++started; });
    balance.OnStateEnded.Add([&] { ++ended; });
    struct Listener : Object {
    } listener;
    std::vector<std::pair<ActorStates, float>> states;
    Machine(dancer).StateChanged.Add(&listener,
                                     [&](int, int to) { states.emplace_back(ActorStates(to), Time::Now()); });
    const auto entered = [&](ActorStates state) {
        return std::ranges::find(states, state, &std::pair<ActorStates, float>::first);
    };
    player.PlaceAt({-3.7f, 0, 5.2f}, 270);
    player.LookAt(dancer.Owner().Find("Body/**/Chest")->Position());

    // No bounce this time, so that her warm-up hands on to the balance: nothing has her balancing, so a frame later
    // she is on her way back to her place, and from there to her dance.
    Machine(dancer).StateChancesOverride()[ActorStates::TwerkDance] = 0;
    ASSERT_TRUE(player.WaitUntil([&] { return dance.IsDancing(); }, 8));
    ASSERT_TRUE(Machine(dancer).EnterActivityOf(ActorStates::StripStretch));
    ASSERT_TRUE(player.WaitUntil([&] { return entered(ActorStates::IdleStripDance) != states.end(); }, 15));
    const auto rotate = entered(ActorStates::StripRotate);
    ASSERT_NE(rotate, states.end()) << "the warm-up hands on to the balance";
    ASSERT_NE(rotate + 1, states.end());
    EXPECT_EQ(rotate[-1].first, ActorStates::StripStretch);
    EXPECT_EQ(rotate[1].first, ActorStates::ReturnToFirstState);
    EXPECT_LT(rotate[1].second - rotate->second, 0.1f) << "at once";
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(animator.IsState(ActorAnimatorFields::States::STRIP_BALANCE));
    EXPECT_TRUE(player.WaitUntil([&] { return dance.IsDancing(); }, 8)) << "back at her pole, dancing";

    // Balancing, at her place facing the pole, she sways round it clip after clip until she is no longer balancing,
    // and then she ends the sway under way.
    balance.SetIsBalancing(true);
    Machine(dancer).ChangeState(ActorStates::StripRotate);
    ASSERT_TRUE(player.WaitUntil([&] { return animator.IsState(ActorAnimatorFields::States::STRIP_BALANCE); }, 1));
    player.Wait(1.5f);
    player.LookAt(dancer.Owner().Find("Body/**/Chest")->Position());
    player.Wait(0.2f);
    Player::TakePicture("pole_dancer_balance");
    player.Wait(8);
    EXPECT_TRUE(Machine(dancer).IsState(ActorStates::StripRotate)) << "two sways on, still balancing";
    EXPECT_TRUE(animator.IsState(ActorAnimatorFields::States::STRIP_BALANCE));
    balance.SetIsBalancing(false);
    const float cleared = Time::Now();
    ASSERT_TRUE(player.WaitUntil([&] { return !Machine(dancer).IsState(ActorStates::StripRotate); }, 5));
    EXPECT_LT(Time::Now() - cleared, 4.1f) << "within the sway under way";
    EXPECT_EQ(State(), ActorStates::ReturnToFirstState);
    EXPECT_EQ(started, 2);
    EXPECT_EQ(ended, 2);
}

class VipRoom : public PlayTest {
protected:
    VipRoom()
        : tycoon(Guest("Show/Tycoon")),
          dancer(Guest("Show/VipDancer")),
          watching(*tycoon.Owner().GetComponentInChildren<ActorSitViewerIdleState>()),
          show(*dancer.Owner().GetComponentInChildren<ActorStripGirlIdleVipState>()) {}

    Actor& tycoon;
    Actor& dancer;
    ActorSitViewerIdleState& watching;
    ActorStripGirlIdleVipState& show;
};

TEST_F(VipRoom, TheTycoonSitsDownTheDancerTurnsToHimAndDancesAndBothMoveOnWhenHeGetsUp) {
    player.PlaceAt({11.2f, 0, 2.2f}, 45);
    EXPECT_TRUE(Machine(dancer).IsState(ActorStates::IdleStripDanceVip));
    EXPECT_FALSE(show.IsDancing()) << "she waits with her back to the room";
    ASSERT_TRUE(player.WaitUntil([&] { return Machine(tycoon).IsState(ActorStates::IdleSitViewer); }, 20))
        << "he walks to the sofa and sits";
    EXPECT_TRUE(tycoon.GetTemp(ActorTempValues::IsSeated));
    EXPECT_LT(FlatDistance(Feet(tycoon), {13.2f, 0, 7.3f}), 0.35f) << "on the sofa";
    ASSERT_TRUE(player.WaitUntil([&] { return show.IsDancing(); }, 8)) << "she turns to him and dances";
    const float began = Time::Now();
    EXPECT_GT(Dot(Flat(dancer.Owner().Find("Body")->Forward()), Vector::Forward), 0.8f) << "facing the sofa";
    player.Wait(1.5f);
    player.LookAt(dancer.Owner().Find("Body/**/Chest")->Position());
    player.Wait(0.2f);
    Player::TakePicture("vip_room_show");

    bool billsFlew = false;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            for (const Ref<MoneyPack>& pack : tycoon.Owner().GetComponentsInChildren<MoneyPack>()) {
                for (const Ref<ParticleSystem>& bills : pack->Owner().GetComponentsInChildren<ParticleSystem>())
                    billsFlew |= bills->ParticleCount() > 0;
            }
            return !Machine(tycoon).IsState(ActorStates::IdleSitViewer);
        },
        40));
    const float watched = Time::Now() - began;
    EXPECT_GE(watched, 9.5f);
    EXPECT_LE(watched, 31);
    EXPECT_GT(watching.Throws(), 0) << "he tossed bills";
    EXPECT_TRUE(billsFlew) << "bills fly off the wad in his hand";
    EXPECT_TRUE(player.WaitUntil([&] { return !Machine(dancer).IsState(ActorStates::IdleStripDanceVip); }, 1))
        << "and she goes on to her next activity";
}

}  // namespace
}  // namespace fernwick::test
