/*
 * Follows guests from lighting up to getting rid of the cigarette, by watching the hand, the place
 * of the body, and either the fire in a bin or the cigarette itself. One fixture has a spot to
 * smoke at and a bin that a dropped butt can set alight; the other has guests who smoke while they
 * talk. All guests in a test share the one bin, so a check that it is still cleared has to come
 * before the guest that lights it.
 */
#include "../GuestsTest.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/smoking/ActorSmokeStates.h"
#include "game/messes/fires/TrashFire.h"
#include "game/props/smoking/Cigarette.h"

namespace fernwick {
namespace {

/// A corner of the smoking room to smoke in, a bin that has been put out with its trash-fire point before it, and
/// cigarettes in the pool.
class SmokersTest : public GuestsTest {
protected:
    // The first text closes the object of the world points early and goes on with more components
    // beside it. It is therefore not a single JSON value and has to be set into a larger text as
    // it stands. AtTheBin lies 0.6 m before the bin, at z = 1.4, and is the place where guests
    // stop to drop the butt.
    SmokersTest()
        : GuestsTest(
              R"({"observePoints": ["Corner"], "areaPointsPack": [{"areType": "SmokingRoom", "points": ["Corner"]}],
                         "typePointsPack": [{"pointType": "TrashFire", "points": ["AtTheBin"]}]},
                         "FireAffectCreator": {}, "FireAffectCreatorInstaller": {"fireAffectCreator": "."},
                         "FoamManager": {"foam": "prefabs/tools/foam_piece", "mesh": "primitives#sphere", "material": "materials/painting/foam", "foamLayer": ["Effects"]}, "FoamManagerInstaller": {"foamManager": "."})",
              R"({"Corner": {"position": [3, 0, 2]},
                         "Bin": {"position": [-3, 0, 2], "children": {"Fire": {"prefab": "prefabs/messes/trash_fire",
                             "components": {"TrashFire": {"clearOnStart": true}}}}},
                         "AtTheBin": {"position": [-3, 0, 1.4], "components": {"TrashFirePoint": {"trashFire": "../Bin/Fire"}}}})",
              R"({"templates": [{"layer": "Pickups", "components": {"RigidBody": {"mass": 0.01}, "Pickup": {},
                         "CapsuleCollider": {"radius": 0.005, "height": 0.08}, "PickupPoolingItem": {"itemType": "Cigarette"}}}]})") {
        // The tests count on a cleared fire from the start, so clearOnStart gets two frames to
        // take effect before a smoker is made.
        fire = worldPoints->Owner().Find("Bin/Fire")->GetComponent<TrashFire>();
        RunFrames(2);
    }

    // The smoker argument is one component name with its settings, without braces around the pair.
    // Guests start at (0, 0, -2), away from both the corner and the bin, so being near either
    // shows that they walked there.
    Actor& NewSmoker(std::string_view activities, std::string_view smoker) {
        return NewClubber({0, 0, -2}, fmt::format(R"({{"activityStates": {}}})", activities),
                          fmt::format(R"({{
            "Smoke": {{"components": {{{}}}}},
            "Stand": {{"components": {{"IdleStandingState": {{"idleDurationLimits": [60, 60]}}}}}}}})",
                                      smoker));
    }
    static Ref<PickupPoolingItem> InHand(Actor& guest) {
        return guest.GetModule<PickupHoldModule>()->ItemAt(*guest.Owner().Find("Body/**/RightHold"));
    }

    Ref<TrashFire> fire;
};

TEST_F(SmokersTest, InTheSmokingRoomASmokerLightsUpAtItsSpotSmokesItsTimeAndSetsTheBinAlightWithTheButt) {
    ASSERT_TRUE(fire->IsCleared());
    Actor& smoker = NewSmoker(R"(["SmokeInSmokeRoom", "IdleStanding"])",
                              R"("ActorSmokeInSmokeRoomState": {"cigarettesPoolType": "Cigarette",
                                 "cigarettePoint": "../../Body/**/RightHold", "smokeDuration": 4,
                                 "areaZoneTypes": ["SmokingRoom"]})");
    EXPECT_FALSE(InHand(smoker)) << "not lit on the way";
    ASSERT_TRUE(RunUntil([&] { return InHand(smoker) != nullptr; }, 15));
    EXPECT_LT(FlatDistance(BodyOf(smoker), {3, 0, 2}), 0.3f) << "lit at its spot";
    // The span measured from here holds the smokeDuration of 4 s and the walk of about 6 m from
    // the corner to the bin.
    const float lit = Time::Now();

    ASSERT_TRUE(RunUntil([&] { return FlatDistance(BodyOf(smoker), {-3, 0, 1.4f}) < 0.3f; }, 30));
    EXPECT_GT(Time::Now() - lit, 4) << "its whole time smoked first";
    EXPECT_TRUE(fire->IsCleared());
    // Once it has turned to the bin.
    ASSERT_TRUE(RunUntil([&] { return !InHand(smoker); }, 3)) << "the butt dropped";
    // Neither arriving nor letting go lights the bin at once. The order is to arrive, turn, drop
    // the butt, and then see the fire start within 0.4 s.
    EXPECT_TRUE(fire->IsCleared());
    ASSERT_TRUE(RunUntil([&] { return !fire->IsCleared(); }, 0.4f)) << "and the bin alight a moment later";
    ASSERT_TRUE(RunUntil([&] { return StateOf(smoker) == int(ActorStates::IdleStanding); }, 5));
}

TEST_F(SmokersTest, AnIdleSmokerSmokesWhereItStandsAndOnlyWithDropToToiletCanGoesToSetTheBinAlight) {
    Actor& stays = NewSmoker(R"(["IdleSmoker", "IdleStanding"])",
                             R"("ActorSmokeIdleState": {"cigarettesPoolType": "Cigarette",
                                "cigarettePoint": "../../Body/**/RightHold", "smokeDuration": 2})");
    // An idle smoker has nowhere to walk to, so it holds the cigarette as soon as it is made.
    ASSERT_TRUE(InHand(stays));
    ASSERT_TRUE(RunUntil([&] { return StateOf(stays) == int(ActorStates::IdleStanding); }, 15));
    EXPECT_LT(FlatDistance(BodyOf(stays), {0, 0, -2}), 0.2f) << "where it stood";
    // Without dropToToiletCan the end of the smoking leaves the bin alone. This has to be checked
    // before the second guest is made, as that one lights the same bin.
    EXPECT_TRUE(fire->IsCleared());

    Actor& starter = NewSmoker(R"(["IdleSmoker", "IdleStanding"])",
                               R"("ActorSmokeIdleState": {"cigarettesPoolType": "Cigarette",
                                  "cigarettePoint": "../../Body/**/RightHold", "smokeDuration": 2, "dropToToiletCan": true})");
    ASSERT_TRUE(RunUntil([&] { return !fire->IsCleared(); }, 30));
    // Measured at the moment the bin catches, so the guest must still be at the point before it.
    EXPECT_LT(FlatDistance(BodyOf(starter), {-3, 0, 1.4f}), 0.3f);
}

TEST_F(SmokersTest, AFireStarterLightsUpAtTheBinDropsItAndTheBinCatchesAMomentLater) {
    Actor& starter = NewSmoker(R"(["StartFire", "IdleStanding"])",
                               R"("ActorStartFireState": {"cigarettesPoolType": "Cigarette",
                                  "cigarettePoint": "../../Body/**/RightHold"})");
    ASSERT_TRUE(RunUntil([&] { return InHand(starter) != nullptr; }, 20));
    EXPECT_LT(FlatDistance(BodyOf(starter), {-3, 0, 1.4f}), 0.3f);
    // There is no smoking time here: the cigarette is gone 0.4 s after it was lit, and the bin is
    // still cleared. It catches within another 0.4 s.
    RunSeconds(0.4f);
    EXPECT_FALSE(InHand(starter));
    EXPECT_TRUE(fire->IsCleared());
    ASSERT_TRUE(RunUntil([&] { return !fire->IsCleared(); }, 0.4f));
}

/// Guests who talk with a cigarette in their fingers, from the club's own cigarettes.
class SmokingTalkersTest : public GuestsTest {
protected:
    // Using the prefab gives the pooled item the Cigarette component that the test reads for fire
    // and puffs, which the plain template of the other fixture does not have.
    SmokingTalkersTest()
        : GuestsTest("{}", "{}", R"({"templates": [{"prefab": "prefabs/props/smoking#cigarette", "components": {
              "HandGrabInteraction": null, "Throwable": null, "CigaretteAdapter": null}}]})") {}

    // The smoking settings are set in behind the duration, so their text begins with a comma. For
    // a guest who does not smoke the text is empty, and the object holds the duration alone.
    Actor& NewTalker(Vec3 position, bool smokes) {
        return NewClubber(
            position, R"({"activityStates": ["Talking", "IdleStanding"]})",
            fmt::format(R"({{"Talk": {{"components": {{"ActorTalkingState": {{"conversationDuration": 4{}}}}}}},
                "Stand": {{"components": {{"IdleStandingState": {{"idleDurationLimits": [30, 30]}}}}}}}})",
                        smokes ? R"(, "holdingItemType": "Cigarette", "cigarettePoolType": "Cigarette",
                                                  "cigarettePoint": "../../Body/**/RightHold")"
                               : ""));
    }
    static Ref<PickupPoolingItem> InHand(Actor& guest) {
        return guest.GetModule<PickupHoldModule>()->ItemAt(*guest.Owner().Find("Body/**/RightHold"));
    }
};

TEST_F(SmokingTalkersTest, ATalkerSmokesALitCigaretteOutOfThePlayersReachWhileAloneAndPutsItAwayWhenTheTalkIsOver) {
    Actor& smoker = NewTalker({0, 0, 0}, true);
    // Kept for the whole test, because the cigarette is checked again after it has left the hand.
    const Ref<PickupPoolingItem> held = InHand(smoker);
    ASSERT_TRUE(held);
    const Ref<Cigarette> cigarette = held->GetComponent<Cigarette>();
    ASSERT_TRUE(cigarette);
    EXPECT_TRUE(cigarette->IsFireActive()) << "lit";
    EXPECT_FALSE(held->GetComponent<Pickup>()->IsGrabbable()) << "not the player's to take";

    // Alone, it puffs now and then: the puff's clip draws on it.
    EXPECT_TRUE(RunUntil([&] { return cigarette->IsPuffing(); }, 8)) << "a puff";

    // Made after the puff has been seen, so the smoker was alone until then. At 0.99 m the two
    // stand close enough to talk.
    Actor& partner = NewTalker({0.99f, 0, 0}, false);
    ASSERT_TRUE(RunUntil([&] { return StateOf(smoker) == int(ActorStates::IdleStanding); }, 20)) << "the talk ends";
    EXPECT_TRUE(RunUntil([&] { return !InHand(smoker); }, 1)) << "put away";
    // A pooled item can be handed out again, so being out of reach and puffing must not stick to
    // it once it is put away.
    EXPECT_TRUE(held->GetComponent<Pickup>()->IsGrabbable());
    EXPECT_FALSE(cigarette->IsPuffing());
    EXPECT_FALSE(InHand(partner)) << "who does not smoke holds nothing";
}

}  // namespace
}  // namespace fernwick
