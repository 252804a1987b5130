#include "engine/scene/Time.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/messes/fires/TrashFire.h"
#include "game/props/smoking/Cigarette.h"
#include "game/quests/tasks/DistanceCheckAreaZoneExtensions.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The cigarette between a guest's fingers, if he has one: the nearest, since two smokers who pass each other in a
/// doorway may hold theirs within a few centimetres of the other's hand.
Ref<PickupPoolingItem> HeldCigarette(const Actor& guest) {
    const SceneObject& hand = *guest.Owner().Find("Body/**/RightHold");
    Ref<PickupPoolingItem> held;
    float nearest = 0.1f;
    for (const Ref<PickupPoolingItem>& item :
         FindComponent<PickupPooling>()->GetBusyItems(PickupTypes::Named("Cigarette"))) {
        const float distance = Distance(item->Owner().Position(), hand.Position());
        if (distance < nearest) {
            nearest = distance;
            held = item;
        }
    }
    return held;
}

/// Howard, who talks by the west lounge as the club opens, smokes while he talks.
class TalkingSmokers : public PlayTest {
protected:
    TalkingSmokers() : PlayTest(InputMode::Touch, Crowd::In) {}

    static Ref<PickupPoolingItem> CigaretteOf(const Actor& guest) { return HeldCigarette(guest); }
};

TEST_F(TalkingSmokers, HowardTalksWithALitCigaretteThatThePlayerCannotTakeAndPutsItAwayWhenHeMovesOn) {
    Actor& howard = Guest("Howard");
    ASSERT_TRUE(player.WaitUntil([&] { return Machine(howard).IsState(ActorStates::Talking); }, 5));
    player.Wait(1);
    const Ref<PickupPoolingItem> cigarette = CigaretteOf(howard);
    ASSERT_TRUE(cigarette) << "a cigarette in his fingers";
    EXPECT_TRUE(cigarette->GetComponent<Cigarette>()->IsFireActive()) << "lit";

    // The player reaches for it from in front of him: the hand comes back empty.
    const Vec3 at = cigarette->Owner().Position();
    const Vec3 ahead = Normalized(Flat(howard.MoveableTransform().Forward()));
    const Vec3 right{-ahead.z, 0, ahead.x};
    player.PlaceAt(Flat(at) + ahead * 1.0f + right * 1.0f);
    player.LookAt(at + Vec3(0, 0.25f, 0));
    player.Wait(0.2f);
    Player::TakePicture("talking_smoker");
    player.PlaceAt(Flat(at) + ahead * 0.8f);
    player.LookAt(at);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.6f);
    EXPECT_EQ(Player::HeldType(), "") << "not the player's to take";
    EXPECT_EQ(CigaretteOf(howard), cigarette) << "still his";

    ASSERT_TRUE(player.WaitUntil([&] { return !Machine(howard).IsState(ActorStates::Talking); }, 60)) << "talked out";
    EXPECT_TRUE(player.WaitUntil([&] { return CigaretteOf(howard) == nullptr; }, 1.5f)) << "put away";
    EXPECT_TRUE(cigarette->GetComponent<Pickup>()->IsGrabbable()) << "anybody's again once it is back in the pool";
}

/// Nico, who goes to smoke in the smoking room early in the night, with every bin put out before he is done.
class SmokingRoomSmokers : public PlayTest {
protected:
    SmokingRoomSmokers() : PlayTest(InputMode::Touch, Crowd::In) {}

    /// Those of the smoking room and the restroom, where smokers drop their butts.
    static void PutOutEveryBin() {
        for (const Ref<TrashFirePoint>& bin : FindComponents<TrashFirePoint>()) {
            if (!bin->Fire()->IsCleared()) bin->Fire()->Clear();
        }
    }
};

TEST_F(SmokingRoomSmokers, NicoSmokesAtASpotOfTheRoomForTwentySecondsThenDropsTheButtInABinWhichCatches) {
    player.Wait(0.5f);
    PutOutEveryBin();
    Actor& nico = Guest("Nico");
    const DistanceCheckArea& room = *Player::Find("Zones/SmokingRoom").GetComponent<DistanceCheckArea>();
    Ref<PickupPoolingItem> cigarette;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            cigarette = HeldCigarette(nico);
            return Machine(nico).IsState(ActorStates::SmokeInSmokeRoom) && cigarette &&
                   DistanceCheckAreaZoneExtensions::ContainsHorizontally(room, nico.MoveableTransform().Position());
        },
        90))
        << "lit up in the smoking room";
    const float lit = Time::Now();
    const Vec3 spot = Flat(nico.MoveableTransform().Position());
    float nearest = 10;
    for (const char* name : {"Smoke01", "Smoke02", "Smoke03"})
        nearest = std::min(nearest, Distance(spot, Flat(Player::Find(name).Position())));
    EXPECT_LT(nearest, 0.4f) << "at one of the room's spots";
    EXPECT_TRUE(cigarette->GetComponent<Cigarette>()->IsFireActive());

    // He puffs on it as he stands there.
    bool puffed = false;
    // From the middle of the room, at his side rather than before his eyes.
    player.PlaceAt({spot.x + 0.4f, 0, spot.z - 2.2f});
    player.LookAt(*nico.Owner().Find("Body/**/Head"));
    for (int step = 0; step < 80 && !puffed; ++step) {
        player.Wait(0.1f);
        puffed = cigarette->GetComponent<Cigarette>()->IsPuffing();
    }
    EXPECT_TRUE(puffed);
    player.Wait(0.3f);
    Player::TakePicture("smoking_room_smoker");

    // The player leaves him to it: seen, he would stop to remark on the player.
    player.PlaceAt({-6, 0, -2}, 90);

    // Twenty seconds of smoking, then he walks to a bin and lets the butt fall in it, and it catches. The round of
    // puffs that he is on when the time is up, one or two and a flick of the ash, he finishes first.
    using States = ActorAnimatorFields::States;
    const AnimatorModule& animator = *nico.GetModule<AnimatorModule>();
    const float lastRound = 2 * animator.GetStateDuration(States::SMOKE_PUFF, 0.2f, 0) +
                            animator.GetStateDuration(States::SMOKE_ASHES, 0.2f, 0);
    ASSERT_TRUE(player.WaitUntil([&] { return Distance(Flat(nico.MoveableTransform().Position()), spot) > 0.3f; }, 30));
    EXPECT_GE(Time::Now() - lit, 20.f) << "smoked for twenty seconds";
    EXPECT_LE(Time::Now() - lit, 20 + lastRound + 1) << "and went once the round of puffs that he was on was done";
    // Other smokers of the evening may have set a bin alight meanwhile: those are put out again, and the bin that
    // counts is the one he drops the butt in, in this room or the restroom.
    PutOutEveryBin();
    ASSERT_TRUE(player.WaitUntil([&] { return HeldCigarette(nico) != cigarette; }, 40)) << "dropped";
    const float dropped = Time::Now();
    const Vec3 feet = nico.MoveableTransform().Position();
    const std::vector<Ref<TrashFirePoint>> bins = FindComponents<TrashFirePoint>();
    const Ref<TrashFire> bin = (*std::ranges::min_element(bins, {}, [&](const Ref<TrashFirePoint>& point) {
                                   return FlatDistance(point->Owner().Position(), feet);
                               }))->Fire();
    ASSERT_TRUE(player.WaitUntil([&] { return !bin->IsCleared(); }, 1)) << "the bin caught";
    EXPECT_NEAR(Time::Now() - dropped, 0.3f, 0.1f);
}

}  // namespace
}  // namespace fernwick::test
