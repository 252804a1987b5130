#include "engine/physics/RigidBody.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/weapons/fireworks/Firework.h"
#include "game/weapons/tongs/RollSticks.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The tongs from the janitor's bench, and a pint glass stood on the bench before them.
class Tongs : public testing::WithParamInterface<InputMode>, public PlayTest {
protected:
    Tongs() : PlayTest(GetParam()) {}

    void SetUp() override {
        player.PlaceAt({9.5f, 0, -11.9f}, 90);
        player.Wait(0.3f);
        glass = &Spawn(R"({"prefab": "prefabs/props/glasses#pint", "position": [10.3, 0.91, -11.42]})");
        player.Wait(0.3f);
        player.LookAt("Janitor/Tongs1");
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
        ASSERT_TRUE(held && held->Owner().Name() == "Tongs1");
        tongs = held->Owner().GetComponent<RollSticks>();
    }

    Vec3 Tips() const {
        return (tongs->Owner().Find("TipA")->Position() + tongs->Owner().Find("TipB")->Position()) / 2.0f;
    }

    /// Steps and looks until the tips stand either side of `point`.
    void BringTipsTo(Vec3 point) {
        for (int step = 0; step < 8; ++step) {
            const Vec3 miss = point - Tips();
            // Never into the bench, which would shove the glass off it.
            Vec3 to = player.Position() + Vec3(miss.x, 0, miss.z);
            to.x = std::min(to.x, 9.85f);
            player.PlaceAt(to, player.Gaze().x);
            player.Turn({0, RadToDeg * std::atan2(miss.y, Distance(player.EyePosition(), Tips()))});
            player.Wait(0.05f);
        }
    }

    SceneObject* glass = nullptr;
    Ref<RollSticks> tongs;
};
INSTANTIATE_TEST_SUITE_P(, Tongs, testing::Values(InputMode::Touch, InputMode::KeyboardAndMouse));

TEST_P(Tongs, TakeAGlassBetweenTheirTipsCarryItAndLetItFallFree) {
    const Ref<Pickup> pickup = glass->GetComponent<Pickup>();
    ASSERT_GT(glass->Position().y, 0.85f) << "the glass stands on the bench";
    BringTipsTo(glass->Position() + Vec3(0, 0.08f, 0));
    ASSERT_LT(Distance(Tips(), glass->Position() + Vec3(0, 0.08f, 0)), 0.02f) << "the tips round the glass";
    player.TakePicture("gadgets_tongs_round_the_glass");
    EXPECT_FALSE(tongs->IsHolding()) << "not before use";

    player.Hold(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([&] { return tongs->IsHolding(); }, 0.5f)) << "they close on it";
    EXPECT_EQ(tongs->GrabbedPickup().Get(), pickup.Get());
    EXPECT_TRUE(pickup->CheckIsGrabbed()) << "it counts as held";
    EXPECT_TRUE(pickup->GetHoldingHands().otherRight) << "by the tongs, in the right hand";

    const Vec3 before = glass->Position();
    player.PlaceAt(player.Position() + Vec3(-0.8f, 0, 0), player.Gaze().x);
    player.Turn({0, 10});
    player.Wait(0.5f);
    EXPECT_TRUE(tongs->IsHolding()) << "still held";
    EXPECT_GT(Distance(glass->Position(), before), 0.5f) << "carried off the bench";
    EXPECT_LT(Distance(glass->Position() + Vec3(0, 0.08f, 0), Tips()), 0.05f) << "between the tips";
    player.TakePicture("gadgets_tongs_carrying");

    const float carried = glass->Position().y;
    player.Release(Verb::Use);
    player.Wait(0.1f);
    EXPECT_FALSE(tongs->IsHolding());
    EXPECT_FALSE(pickup->CheckIsGrabbed()) << "let go";
    EXPECT_TRUE(player.WaitUntil([&] { return glass->Position().y < carried - 0.2f; }, 1)) << "it falls free";
}

// Far enough over the bench to take what stands well back from its edge, where a player cannot come nearer.
TEST_P(Tongs, ReachAGlassAFootBackFromTheBenchsEdge) {
    glass->SetPosition({10.52f, 0.91f, -11.9f});
    player.Wait(0.3f);
    BringTipsTo(glass->Position() + Vec3(0, 0.08f, 0));
    player.TakePicture("tongs_reach");
    player.Hold(Verb::Use);
    EXPECT_TRUE(player.WaitUntil([&] { return tongs->IsHolding(); }, 0.5f))
        << "the tips are " << Distance(Tips(), glass->Position() + Vec3(0, 0.08f, 0)) << " m off the glass";
    player.Release(Verb::Use);
}

// A rocket that goes off between the tips takes itself out of them, as it does out of a hand. The rocket is thinner
// than the tips are apart and would slip out of them soon, so it is put between them as a take would, and goes off at
// once.
TEST_P(Tongs, ARocketThatGoesOffBetweenTheTipsLeavesThem) {
    SceneObject& rocket = Spawn(R"({"prefab": "prefabs/weapons/fireworks#rocket", "position": [10.3, 0.91, -11.7]})");
    player.Wait(0.3f);
    player.Hold(Verb::Use);
    tongs->GrabPickup(*rocket.GetComponent<Pickup>());
    ASSERT_TRUE(tongs->IsHolding());
    ASSERT_TRUE(rocket.GetComponent<Pickup>()->GetHoldingHands().otherRight);

    rocket.GetComponent<Firework>()->OnTriggered();
    EXPECT_FALSE(tongs->IsHolding());
    EXPECT_FALSE(rocket.GetComponent<Pickup>()->CheckIsGrabbed());
    const float start = rocket.Position().y;
    EXPECT_TRUE(player.WaitUntil([&] { return rocket.Position().y > start + 0.5f; }, 1)) << "off it shoots";
    player.Release(Verb::Use);
}

TEST_P(Tongs, UseWithOnlyOneTipOnTheGlassTakesNothing) {
    const Vec3 across = Normalized(tongs->Owner().Find("TipB")->Position() - tongs->Owner().Find("TipA")->Position());
    BringTipsTo(glass->Position() + Vec3(0, 0.08f, 0) + across * 0.05f);
    player.Hold(Verb::Use);
    player.Wait(0.5f);
    EXPECT_FALSE(tongs->IsHolding()) << "one tip beside it";
    player.Release(Verb::Use);
}

}  // namespace
}  // namespace fernwick::test
