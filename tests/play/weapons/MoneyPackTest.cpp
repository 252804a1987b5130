#include "engine/physics/RigidBody.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/props/breakables/Breakable.h"
#include "game/weapons/money/MoneyPack.h"
#include "game/weapons/money/MoneySingle.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

bool Cheers(const Actor& guest) { return Machine(guest).IsState(ActorStates::MoneyReaction); }

int BillsOut() {
    int out = 0;
    for (const Ref<MoneySingle>& bill : FindComponents<MoneySingle>()) out += bill->Owner().IsActive() ? 1 : 0;
    return out;
}

/// The money pack from the bar's counter, tossed at the guests who stand about the club.
class MoneyPacks : public PlayTest {
protected:
    MoneyPacks() : PlayTest(InputMode::Touch, Crowd::In) {}

    void TakeThePack() {
        player.PlaceAt({6.4f, 0, -2.15f}, 90);
        player.Wait(0.1f);
        player.LookAt("Props/Hall/MoneyPack1");
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
        ASSERT_TRUE(held && held->Owner().Name() == "MoneyPack1");
        pack = held->Owner().GetComponent<MoneyPack>();
        pack->OnMoneySlide.Add([this] { ++slid; });
    }
    /// Stands `metres` off the guest along the way it faces, or behind it, looking at its chest.
    void StandBy(const Actor& guest, float metres, bool inFront) {
        const Vec3 forward = Flat(guest.MoveableTransform().Forward());
        const Vec3 spot = Feet(guest) + Normalized(forward) * (inFront ? metres : -metres);
        const Vec3 toGuest = Feet(guest) - spot;
        player.PlaceAt(spot, std::atan2(toGuest.x, toGuest.z) * RadToDeg);
        player.LookAt(guest.Owner().Find("Body/**/Chest")->Position());
        player.Wait(0.1f);
        player.LookAt(guest.Owner().Find("Body/**/Chest")->Position());
    }
    /// Tosses bills for a second and a half.
    void Toss() {
        player.Hold(Verb::Use);
        player.Wait(1.5f);
        player.Release(Verb::Use);
    }

    Ref<MoneyPack> pack;
    int slid = 0;
};

TEST_F(MoneyPacks, GuestsFacingTheBillsWithinTwoMetresCheerUntilThreeSecondsAfterTheLast) {
    TakeThePack();
    Actor& dora = Guest("Dora");
    StandBy(dora, 1.5f, true);
    player.Hold(Verb::Use);
    EXPECT_TRUE(player.WaitUntil([&] { return Cheers(dora); }, 0.4f)) << "the first bill, at once";
    player.Wait(1.4f);
    player.TakePicture("gadgets_money_cheer");
    player.Wait(0.1f);
    player.Release(Verb::Use);
    EXPECT_GE(slid, 5);
    EXPECT_LE(slid, 6) << "one every 0.3 s";
    EXPECT_GE(BillsOut(), 5) << "the bills lie about";
    player.Wait(2.6f);
    EXPECT_TRUE(Cheers(dora)) << "on after the last bill";
    player.Wait(0.8f);
    EXPECT_FALSE(Cheers(dora)) << "and over 3 s after it";
    EXPECT_EQ(BillsOut(), 0) << "gone 3 s after they left";

    // Milo, eating his ice cream by the stage: not from behind him, nor from too far off, but from in front.
    Actor& milo = Guest("Milo");
    StandBy(milo, 1.5f, false);
    Toss();
    EXPECT_FALSE(Cheers(milo)) << "his back to the money";
    StandBy(milo, 2.8f, true);
    Toss();
    EXPECT_FALSE(Cheers(milo)) << "too far off";
    StandBy(milo, 1.5f, true);
    Toss();
    EXPECT_TRUE(Cheers(milo));
}

// A bottle broken on the pack is hidden far beneath the floor as its shards fly, which ends its touch with the pack
// but is no brush across it: measured to where the bottle went, it flicked a bill off at 175 m/s through the counter
// and the floor.
TEST_F(MoneyPacks, ABottleThatBreaksStandingOnThePackFlicksNoBillOff) {
    const Ref<MoneyPack> lying = Player::Find("Props/Hall/MoneyPack1").GetComponent<MoneyPack>();
    lying->OnMoneySlide.Add([this] { ++slid; });
    const Ref<RigidBody> beer = Player::Find("Props/Hall/Beer1").GetComponent<RigidBody>();
    beer->Teleport({lying->Owner().Position() + Vec3(0, 0.03f, 0), IdentityRotation});
    beer->WakeUp();
    player.Wait(1);
    ASSERT_LT(Distance(beer->Position(), lying->Owner().Position()), 0.05f) << "it stands on the pack";

    beer->GetComponent<Breakable>()->Break();
    player.Wait(0.5f);
    EXPECT_EQ(slid, 0);
    EXPECT_EQ(BillsOut(), 0);
}

}  // namespace
}  // namespace fernwick::test
