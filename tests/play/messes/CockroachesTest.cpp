#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "game/grab/pickups/Pickup.h"
#include "game/messes/cockroaches/CockroachesLogic.h"
#include "game/messes/cockroaches/RandomizedPathRepeater.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/progress/income/IncomeLogic.h"
#include "game/weapons/tongs/RollSticks.h"
#include "play/support/Cockroaches.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The kitchen's cockroaches: the first runs along the front of the east counter, the fourth on the floor. Each is
/// brought out whatever the evening drew, and stopped where it is, as a player would wait for it to pause.
class Cockroaches : public PlayTest {
protected:
    Cockroaches() {
        player.Wait(0.6f);
        onCounter = Bring("Kitchen/Cockroach1/Cockroach");
        onFloor = Bring("Kitchen/Cockroach4/Cockroach");
        player.Wait(0.1f);
    }

    static Ref<Cockroach> Bring(std::string_view name) {
        const Ref<Cockroach> cockroach = Player::Find(name).GetComponent<Cockroach>();
        Get<CockroachesLogic>().SpawnCockroach(*cockroach, false);
        cockroach->OnKilled.Add([cockroach] { ++killed[cockroach.Get()]; });
        return cockroach;
    }
    static void Stop(Cockroach& cockroach) { cockroach.PathRepeater()->StopMoving(); }
    static int Paid() { return Get<IncomeLogic>().GetCount(IncomeType::CockroachKill); }
    static int Dead() {
        return static_cast<int>(
            std::ranges::count_if(Get<CockroachesLogic>().Cockroaches(),
                                  [](const Ref<Cockroach>& cockroach) { return cockroach->IsKilled(); }));
    }
    static float Flatness(const Cockroach& cockroach) {
        return cockroach.Owner().Find("Body")->GetComponent<SkinnedMeshRenderer>()->BlendShapeWeight(
            Cockroach::FlatShape);
    }
    void Take(const Cockroach& cockroach) { TakeUp(player, cockroach); }

    Ref<Cockroach> onCounter;
    Ref<Cockroach> onFloor;
    static inline std::map<const Cockroach*, int> killed;
};

TEST_F(Cockroaches, RunAboutAndOneSqueezedInTheHandDiesAtTheThresholdAndPaysOnce) {
    killed.clear();
    const Vec3 start = onFloor->Owner().Position();
    player.PlaceAt({11.6f, 0, -6.4f}, 0);
    player.LookAt(onFloor->Owner());
    player.Wait(1.5f);
    EXPECT_GT(Distance(onFloor->Owner().Position(), start), 0.05f) << "it runs";
    Stop(*onFloor);
    player.LookAt(onFloor->Owner());
    Player::TakePicture("cockroach_on_the_floor");

    Take(*onFloor);
    EXPECT_FALSE(onFloor->PathRepeater()->IsMoving()) << "held, it stops";
    player.Hold(Verb::Use);
    player.Wait(0.7f);
    EXPECT_FALSE(onFloor->IsKilled());
    EXPECT_GT(onFloor->PressValue(), 0.6f);
    Player::TakePicture("cockroach_squeezed");
    ASSERT_TRUE(player.WaitUntil([&] { return onFloor->IsKilled(); }, 0.4f)) << "dead at 0.85 s";
    player.Release(Verb::Use);
    player.Wait(0.2f);
    EXPECT_FALSE(onFloor->Owner().IsActive());
    EXPECT_EQ(Player::HeldType(), "") << "the hand let go of it";
    EXPECT_EQ(killed[onFloor.Get()], 1);
    EXPECT_EQ(Paid(), 1);
}

TEST_F(Cockroaches, ASqueezeLetGoEarlyRelaxesAndADropSetsItRunningAgain) {
    Stop(*onFloor);
    Take(*onFloor);
    player.Hold(Verb::Use);
    player.Wait(0.5f);
    player.Release(Verb::Use);
    const float pressed = onFloor->PressValue();
    EXPECT_NEAR(pressed, 0.5f, 0.1f);
    player.Wait(0.25f);
    EXPECT_NEAR(onFloor->PressValue(), pressed - 0.25f, 0.06f) << "it relaxes at the same rate";
    player.Press(Verb::Grab);
    player.Wait(1.5f);
    EXPECT_FALSE(onFloor->IsKilled());
    EXPECT_TRUE(onFloor->PathRepeater()->IsMoving()) << "let go, it runs on";
    EXPECT_EQ(Paid(), 0);
}

TEST_F(Cockroaches, ThrownItFliesAndWalksOnFromWhereItLands) {
    Stop(*onFloor);
    Take(*onFloor);
    player.PlaceAt({11.6f, 0, -5.8f}, 0);
    player.LookAt({12.4f, 0.8f, -3.2f});
    player.Wait(0.3f);
    const Vec3 from = onFloor->Owner().Position();
    player.Press(Verb::Throw);
    player.Wait(0.25f);
    EXPECT_FALSE(onFloor->GetPickup()->IsInHand());
    EXPECT_FALSE(onFloor->PathRepeater()->IsMoving()) << "it flies first";
    EXPECT_GT(Distance(onFloor->Owner().Position(), from), 0.3f) << "and does not hang in the air";
    ASSERT_TRUE(player.WaitUntil([&] { return onFloor->PathRepeater()->IsMoving(); }, 3.5f)) << "it walks on";
    EXPECT_LT(onFloor->Owner().Position().y, 0.1f) << "from the floor where it landed";
    EXPECT_GT(Dot(onFloor->Owner().Up(), Vector::Up), 0.99f) << "upright";
    EXPECT_FALSE(onFloor->IsKilled());
}

TEST_F(Cockroaches, TheFlyswatterFlattensOneAtOnceAndItDiesASecondLater) {
    killed.clear();
    player.PlaceAt({12.9f, 0, -1.6f}, 90);
    player.LookAt("Kitchen/Flyswatter");
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil(
        [] {
            return Player::HeldType() == "Flyswatter" ||
                   Player::Find("Kitchen/Flyswatter").GetComponent<Pickup>()->IsInHand();
        },
        1.5f));
    Stop(*onCounter);
    player.PlaceAt(Flat(onCounter->Owner().Position()) + Vec3(-0.55f, 0, 0), 90);
    player.LookAt(onCounter->Owner());
    player.Wait(0.3f);
    Player::TakePicture("cockroach_flyswatter");
    player.Press(Verb::Hit);
    ASSERT_TRUE(player.WaitUntil([&] { return onCounter->IsHitted(); }, 0.5f)) << "swatted";
    player.Wait(0.11f);
    EXPECT_FLOAT_EQ(Flatness(*onCounter), 100) << "flat within 0.1 s";
    EXPECT_FALSE(onCounter->IsKilled());
    EXPECT_TRUE(onCounter->IsHintCompleted());
    Player::TakePicture("cockroach_swatted");
    player.Wait(0.8f);
    EXPECT_FALSE(onCounter->IsKilled()) << "it lies flat a second";
    player.Wait(0.2f);
    EXPECT_TRUE(onCounter->IsKilled());
    EXPECT_EQ(killed[onCounter.Get()], 1);
    EXPECT_EQ(Paid(), 1);
}

TEST_F(Cockroaches, ABottleFallingOnOneSwatsItAndAVacuumedOneDiesUnseenButPays) {
    killed.clear();
    Stop(*onFloor);
    const Vec3 at = Flat(onFloor->Owner().Position());
    // Let fall from a shelf's height right onto it.
    Spawn(fmt::format(R"({{"prefab": "prefabs/props/bottles#wine", "position": [{}, 1.2, {}]}})", at.x, at.z - 0.01f));
    player.PlaceAt(at + Vec3(0, 0, 1.2f), 180);
    player.LookAt(onFloor->Owner());
    EXPECT_TRUE(player.WaitUntil([&] { return onFloor->IsHitted(); }, 2)) << "a blow from above";
    EXPECT_TRUE(player.WaitUntil([&] { return onFloor->IsKilled(); }, 1.5f));
    EXPECT_EQ(Paid(), 1);

    Stop(*onCounter);
    player.TakeFromShop("HandVacuum");
    player.PlaceAt(Flat(onCounter->Owner().Position()) + Vec3(-0.7f, 0, 0), 90);
    player.LookAt(onCounter->Owner());
    player.Wait(0.2f);
    player.Hold(Verb::Use);
    EXPECT_TRUE(player.WaitUntil(
        [&] {
            if (onCounter->Owner().IsActive()) player.LookAt(onCounter->Owner());
            return onCounter->IsKilled();
        },
        6));
    player.Release(Verb::Use);
    EXPECT_FALSE(onCounter->IsHitted()) << "no squash";
    EXPECT_EQ(killed[onCounter.Get()], 1);
    // The vacuum may take a neighbour of it along the counter as well: every death pays once.
    EXPECT_EQ(Paid(), Dead());
    EXPECT_GE(Paid(), 2);
}

TEST_F(Cockroaches, OneLetFallIntoABurningBinBurnsAndPays) {
    // Caught in the kitchen and carried over to the restroom, whose bin by the door burns from the opening on.
    Stop(*onFloor);
    Take(*onFloor);
    const Vec3 bin = Player::Find("Props/Restroom/Bin1").Position();
    player.PlaceAt(Flat(bin) + Vec3(0, 0, -0.7f), 0);
    player.LookAt(bin + Vec3(0, 0.3f, 0));
    player.Wait(0.3f);
    // A step aside, so that the hand holding it is right over the bin.
    const Vec3 hand = onFloor->Owner().Position();
    player.PlaceAt(player.Position() + Flat(bin - hand), 0);
    player.LookAt(bin + Vec3(0, 0.3f, 0));
    player.Wait(0.3f);
    player.Press(Verb::Grab);
    EXPECT_TRUE(player.WaitUntil([&] { return onFloor->IsFiredUp(); }, 1.5f)) << "it catches fire";
    player.Wait(0.5f);
    Player::TakePicture("cockroach_burning");
    EXPECT_FALSE(onFloor->IsKilled());
    ASSERT_TRUE(player.WaitUntil([&] { return onFloor->IsKilled(); }, 3)) << "burnt in two seconds";
    EXPECT_EQ(Paid(), 1);
}

// Taken up between the tips of the tongs from the janitor's bench and let go again, it runs on, and whatever kills it
// later leaves the hand holding what it holds.
TEST_F(Cockroaches, LetGoByTheTongsItRunsOnAndItsDeathLeavesTheTongsInTheHand) {
    Stop(*onCounter);
    // The floor's one too, out of the way: run in under the player's feet at the counter, it lifts the player, and the
    // tips with the hand, over the one on the counter.
    Stop(*onFloor);
    // Where the evening's run had taken it, the plate it stopped by may lie dirty in the line of sight, and Use on a
    // stain looked at goes to that rather than to the tongs: it is held still at one place on the counter, the same
    // every evening, where nothing lies behind it but the counter's fruit.
    onCounter->Owner().SetPosition({13.295f, onCounter->Owner().Position().y, -3.565f});
    const Ref<RollSticks> tongs = Player::Find("Janitor/Tongs1").GetComponent<RollSticks>();
    player.PlaceAt({9.5f, 0, -11.9f}, 90);
    player.LookAt(tongs->Owner());
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    const auto held = [] {
        const Ref<Component> item = Get<IHeldItemProvider>().HeldItem().As<Component>();
        return item ? item->Owner().Name() : std::string();
    };
    ASSERT_EQ(held(), "Tongs1");

    // Steps and looks until the tips stand either side of it.
    const Vec3 target = onCounter->Owner().Position() + Vec3(0, 0.015f, 0);
    const auto tips = [&] {
        return (tongs->Owner().Find("TipA")->Position() + tongs->Owner().Find("TipB")->Position()) / 2.0f;
    };
    player.PlaceAt(Flat(target) + Vec3(-0.7f, 0, 0), 90);
    player.Wait(0.2f);
    for (int step = 0; step < 10; ++step) {
        const Vec3 miss = target - tips();
        player.PlaceAt(player.Position() + Vec3(miss.x, 0, miss.z), player.Gaze().x);
        player.Turn({0, RadToDeg * std::atan2(miss.y, Distance(player.EyePosition(), tips()))});
        player.Wait(0.05f);
    }
    // Lying across the tips, as a player would wait for it to turn before closing them.
    const Vec3 across = Flat(tongs->Owner().Find("TipA")->Position() - tongs->Owner().Find("TipB")->Position());
    onCounter->Owner().SetRotation(LookRotation(Normalized(across), Vector::Up));
    player.Wait(0.1f);
    player.Hold(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([&] { return tongs->IsHolding(); }, 0.5f)) << "they close on it";
    EXPECT_EQ(tongs->GrabbedPickup().Get(), onCounter->GetPickup().Get());
    player.Release(Verb::Use);
    player.Wait(0.1f);
    ASSERT_FALSE(tongs->IsHolding());
    EXPECT_TRUE(player.WaitUntil([&] { return onCounter->PathRepeater()->IsMoving(); }, 3)) << "it runs on";
    Stop(*onCounter);

    // A bottle falls on it where it lies.
    const Vec3 at = onCounter->Owner().Position();
    Spawn(fmt::format(R"({{"prefab": "prefabs/props/bottles#wine", "position": [{}, {}, {}]}})", at.x, at.y + 0.6f,
                      at.z - 0.01f));
    ASSERT_TRUE(player.WaitUntil([&] { return onCounter->IsKilled(); }, 3));
    player.Wait(0.2f);
    EXPECT_EQ(held(), "Tongs1") << "the kill made the hand let go of the tongs";
    EXPECT_EQ(Paid(), 1);
}

TEST_F(Cockroaches, AKitchenLeftAloneHasItsCockroachesBackButNotWhileThePlayerStaysThere) {
    Stop(*onFloor);
    Take(*onFloor);
    player.Hold(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([&] { return onFloor->IsKilled(); }, 1.5f));
    player.Release(Verb::Use);
    const auto runningInTheKitchen = [] {
        int running = 0;
        for (const Ref<Cockroach>& cockroach : Get<CockroachesLogic>().GetAllActiveAliveCockroaches())
            running += cockroach->IsInZone(AreaZoneType::Named("Kitchen")) ? 1 : 0;
        return running;
    };
    // Brought out on top of those the evening drew, the living ones may number more than the kitchen's four; they
    // stay, and neither the refill nor a spawn of its own adds one beyond four.
    const int alive = runningInTheKitchen();
    player.PlaceAt({12, 0, -4}, 0);
    player.Wait(305);
    EXPECT_TRUE(onFloor->IsKilled()) << "the player is still in the kitchen";
    player.PlaceAt({6, 0, -4}, 90);
    player.Wait(0.2f);
    EXPECT_FALSE(onFloor->IsKilled()) << "alive again, on show or not";
    const int running = runningInTheKitchen();
    EXPECT_GE(running, std::max(2, alive));
    EXPECT_LE(running, std::max(4, alive));
}

}  // namespace
}  // namespace fernwick::test
