/*
 * Eats an apple and drinks two bottles by holding Use for measured times, to show when a portion
 * is finished, what an interrupted one keeps and what a restored bottle starts with. Each test
 * takes an item of the scene, counts its finished event in a local, and compares that count with
 * the item's state. The times include the 0.4 s in which the hand comes up, before anything is
 * consumed.
 */
#include "engine/particles/ParticleSystem.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/props/breakables/Breakable.h"
#include "game/props/food/BottleAdapter.h"
#include "game/props/food/Food.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// What there is to eat and drink in the club, taken where it lies and finished as a player does.
class Eating : public testing::WithParamInterface<InputMode>, public PlayTest {
protected:
    Eating() : PlayTest(GetParam(), Crowd::Away) {}

    static Ref<Component> Held() { return Get<IHeldItemProvider>().HeldItem().As<Component>(); }

    // Stands at `from`, aims 4 cm above the item's origin and grabs it. It returns void because
    // ASSERT_TRUE needs that, and a failure there ends this helper but not the calling test.
    void Take(SceneObject& item, Vec3 from, float heading) {
        player.PlaceAt(from, heading);
        player.LookAt(item.Position() + Vec3(0, 0.04f, 0));
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.6f);
        ASSERT_TRUE(Held() && &Held()->Owner() == &item) << "took " << (Held() ? Held()->Owner().Path() : "nothing");
    }
};
PLAY_BOTH_WAYS(Eating);

TEST_P(Eating, AnAppleIsEatenASecondAfterTheHandBringsItUpButNotWhenLetGoHalfWay) {
    SceneObject& apple = Player::Find("Props/Kitchen/Apple1");
    Take(apple, {12.8f, 0, -3.02f}, 90);
    player.Hold(Verb::Use);
    player.Wait(0.7f);  // half of the clip's 0.4 s and the chewing's 1 s
    player.Release(Verb::Use);
    // Longer than the 0.7 s that were left, so an apple that was eaten on without the button would
    // be gone by now.
    player.Wait(1.5f);
    EXPECT_TRUE(apple.IsActive()) << "let go half way, it is still there";
    ASSERT_TRUE(Held() && &Held()->Owner() == &apple);

    const ParticleSystem& crumbs = *Player::Find("Player/**/Jaw/Crumbs").GetComponent<ParticleSystem>();
    int eaten = 0;
    apple.GetComponent<Food>()->OnEaten.Add(&apple, [&] { ++eaten; });
    player.Hold(Verb::Use);
    // The clip takes 0.4 s of this, which leaves the apple in the middle of its 1 s of chewing.
    player.Wait(0.9f);
    EXPECT_TRUE(crumbs.IsPlaying()) << "crumbs while it is chewed";
    player.TakePicture("food_apple_eaten");
    ASSERT_TRUE(player.WaitUntil([&] { return !apple.IsActive(); }, 1)) << "eaten";
    player.Release(Verb::Use);
    EXPECT_EQ(eaten, 1);
    EXPECT_FALSE(Held()) << "gone from the hand";
}

TEST_P(Eating, ABeerIsDrunkInThreePressesAndEmptiesOnceInTheThirdWithUseStillHeld) {
    SceneObject& beer = Player::Find("Props/Hall/Beer1");
    Take(beer, {6.4f, 0, -3.2f}, 90);
    BottleAdapter& bottle = *beer.GetComponent<BottleAdapter>();
    int emptied = 0;
    bottle.OnUsed.Add(&beer, [&] { ++emptied; });
    for (int press = 0; press < 2; ++press) {
        player.Hold(Verb::Use);
        // The hand's clip, then 2 s of drinking. The bottle holds 5 s, so 3 s are left after the
        // first press and 1 s after the second.
        player.Wait(0.4f + 2);
        if (press == 1) player.TakePicture("food_beer_drinking");
        player.Release(Verb::Use);
        player.Wait(0.5f);
        EXPECT_EQ(emptied, 0) << press;
        EXPECT_NEAR(bottle.ConsumptionTime(), 5 - 2.f * float(press + 1), 0.1f) << "the time adds up across presses";
    }
    player.Hold(Verb::Use);
    // About 1.4 s should do, the clip and the last second of beer.
    ASSERT_TRUE(player.WaitUntil([&] { return emptied > 0; }, 3)) << "empty in the third press";
    EXPECT_FALSE(bottle.IsConsuming()) << "the pose ends with use still held";
    player.Wait(0.5f);
    player.Release(Verb::Use);
    // A fresh press on the empty bottle must not raise the event a second time.
    player.Hold(Verb::Use);
    player.Wait(1);
    player.Release(Verb::Use);
    EXPECT_EQ(emptied, 1);
    EXPECT_FALSE(bottle.IsConsuming()) << "an empty bottle does nothing";
}

// Drunk up and smashed, the janitor's lager is put back on his table whole, and full: the next drink takes its time
// again, rather than being over as it begins.
TEST_P(Eating, ABottleDrunkUpSmashedAndPutBackIsFullAgain) {
    SceneObject& lager = Player::Find("Props/Janitor/Bottle");
    const Pose home = lager.WorldPose();
    Take(lager, Flat(home.position) + Vec3(0.72f, 0, 0), 270);
    BottleAdapter& bottle = *lager.GetComponent<BottleAdapter>();
    const Breakable& glass = *lager.GetComponent<Breakable>();
    int emptied = 0;
    bottle.OnUsed.Add(&lager, [&] { ++emptied; });
    player.Hold(Verb::Use);
    // The clip and a full 5 s make 5.4 s, so the limit leaves about a second to spare.
    ASSERT_TRUE(player.WaitUntil([&] { return emptied > 0; }, 6.5f)) << "drunk up";
    player.Release(Verb::Use);
    player.Wait(0.5f);

    player.PlaceAt({8.1f, 0, -10});
    player.LookAt({8.3f, 1.7f, -8});
    player.Press(Verb::Throw);
    ASSERT_TRUE(player.WaitUntil([&] { return glass.IsBreaked(); }, 1.5f)) << "smashed on the wall";
    // Out of the janitor's room and looking away from it, until the room is put right.
    player.PlaceAt({-3, 0, 2}, 270);
    // An active lager is not enough, since it must be unbroken as well.
    ASSERT_TRUE(player.WaitUntil([&] { return lager.IsActive() && !glass.IsBreaked(); }, 105)) << "put back";
    EXPECT_LT(Distance(lager.Position(), home.position), 0.05f);

    Take(lager, Flat(home.position) + Vec3(0.72f, 0, 0), 270);
    player.Hold(Verb::Use);
    player.Wait(0.4f + 1);
    // The count still stands at 1 from the first drink. A bottle put back with no time left would
    // have raised it to 2 by now; a full one has gone from 5 s to 4 s.
    EXPECT_EQ(emptied, 1) << "full again";
    EXPECT_TRUE(bottle.IsConsuming());
    EXPECT_NEAR(bottle.ConsumptionTime(), 4, 0.1f);
    player.Release(Verb::Use);
}

}  // namespace
}  // namespace fernwick::test
