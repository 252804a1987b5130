#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/props/smoking/Cigarette.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// Howard, who talks by the west lounge as the club opens, smokes while he talks.
class TalkingSmokers : public PlayTest {
protected:
    TalkingSmokers() : PlayTest(InputMode::Touch, Crowd::In) {}

    /// The cigarette between his fingers, if he has one.
    static Ref<PickupPoolingItem> CigaretteOf(const Actor& guest) {
        const SceneObject& hand = *guest.Owner().Find("Body/**/RightHold");
        for (const Ref<PickupPoolingItem>& item :
             FindComponent<PickupPooling>()->GetBusyItems(PickupTypes::Named("Cigarette"))) {
            if (Distance(item->Owner().Position(), hand.Position()) < 0.1f) return item;
        }
        return nullptr;
    }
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

}  // namespace
}  // namespace fernwick::test
