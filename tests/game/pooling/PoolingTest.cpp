/*
 * Exercises three kinds of pool: a keyed particle pool with locks, growth and shrinking, fixed
 * pools that hand out their copies in turn, and a component pool that goes by whether an item is
 * switched on. Most tests build the keyed pool from JSON, take items, and give them back by
 * switching their objects off, which is the usual way home. Several also destroy, reparent or
 * reactivate items behind the pool's back, since borrowers can do all of that. Two tests count
 * allocations once the pools are warm.
 */
#include "game/core/activity/ISleepingBatchElement.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/pooling/keyed/ComponentPoolBase.h"
#include "game/pooling/particles/ParticlesPooling.h"
#include "support/AllocationCounter.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

// Shows whether the pool woke an item: ActivateObject sets awake and ForceWake clears batched, and
// both start out the other way.
class Sleeper final : public Component, public IObjectActivity, public ISleepingBatchElement {
public:
    static void Describe(Schema<Sleeper>& schema) { schema.NoSettings(); }
    bool IsActive() const override { return awake; }
    void ActivateObject() override { awake = true; }
    void ForceWake() override { batched = false; }

    bool awake = false;
    bool batched = true;
};

class SleeperPool final : public ComponentPoolBase<Sleeper> {
public:
    static void Describe(Schema<SleeperPool>& schema) { schema.Extends<ComponentPoolBase>(); }
};

// The numbers are places in the list of names that the fixture writes to particles.json. Unknown
// is one past its end.
constexpr ParticlesTypes Puff(0), Flame(1), Unknown(2);

struct PoolingTest : test::EngineTest {
    PoolingTest() {
        WriteContent("config/types/particles.json", R"(["Puff", "Flame"])");
        // A puff bursts for 0.1 seconds and its particles live for 0.5, so a played one is over in
        // well under a second.
        WriteContent("puff.json", R"({"components": {"ParticlesPoolingItem": {"itemType": "Puff"}, "Sleeper": {},
            "ParticleSystem": {"duration": 0.1, "bursts": [{}], "lifetime": 0.5}}})");
        // A flame inherits the Sleeper and the burst from the puff but loops, so it does not end
        // by itself. It also sets its own count of 1, which holds whatever count the pool is
        // given.
        WriteContent("flame.json", R"({"prefab": "puff", "components": {"ParticleSystem": {"loop": true},
            "ParticlesPoolingItem": {"itemType": "Flame", "poolingItemCount": {"countOfEachItem": 1}}}})");
    }

    // Both arguments are spliced into the JSON as they are: count must be an object, and templates
    // a list of quoted names without the brackets. The update service sits on the same object as
    // the pool, and "." points the installers at it.
    ParticlesPooling& MakePool(std::string_view count = "{}", std::string_view templates = R"("puff", "flame")") {
        return *Spawn(fmt::format(R"({{"components": {{
            "PersistentUpdateService": {{}}, "PersistentUpdateServiceInstaller": {{"persistentUpdateService": "."}},
            "ParticlesPoolingInstaller": {{"pooling": "."}},
            "ParticlesPooling": {{"spawnColumns": 2, "templates": [{}], "poolingItemCount": {}}}}}}})",
                                  templates, count))
                    .GetComponent<ParticlesPooling>();
    }
};

TEST_F(PoolingTest, NewItemsSettleInAGridAndComeOutAwake) {
    ParticlesPooling& pool = MakePool();
    const auto flame = pool.GetAllItems(Flame).at(0);
    // Two puffs by default and the one flame.
    EXPECT_EQ(pool.GetAllCount(), 3);
    // With two columns the puffs fill the first row, so the flame as third item opens the second
    // one at x 0 and z 1.5.
    EXPECT_EQ(flame->Owner().Position(), Vec3(0, -5, 1.5f));

    // Taken before the new items have settled. The settling then switches off the idle flame but
    // must leave this one on.
    const auto early = pool.TryGet(Puff);
    RunSeconds(0.2f);
    EXPECT_TRUE(early->Owner().IsActive());
    EXPECT_FALSE(flame->Owner().IsActive());

    EXPECT_EQ(pool.TryGet(Flame), flame);
    // A taken item has left its grid place for the park position.
    EXPECT_EQ(flame->Owner().Position(), KeyedPool::ParkPosition);
    EXPECT_TRUE(flame->GetComponent<Sleeper>()->awake);
    EXPECT_FALSE(flame->GetComponent<Sleeper>()->batched);
    EXPECT_THROW(pool.TryGet(Unknown), std::out_of_range);
}

TEST_F(PoolingTest, GrowsThenTakesBackTheOldestUnlockedThenShrinks) {
    ParticlesPooling& pool = MakePool(R"({"instantiateExtraItems": true, "destroyExtraItems": true})");
    std::vector<Ref<ParticlesPoolingItem>> items;
    for (int i = 0; i < 4; ++i) items.push_back(pool.TryGet(Puff));
    // True with exactly 4 busy, so the given number itself is enough. The pool started with 2
    // puffs and grew by 2.
    EXPECT_TRUE(pool.HasBusyItemsMoreThan(4, TypeMask<ParticlesTypes>{Puff}));
    EXPECT_FALSE(pool.HasBusyItems(TypeMask<ParticlesTypes>{Flame}));

    int losses = 0;
    // The oldest is locked, so the fifth take passes it over and takes back the second, whose
    // release listener fires. The pool does not grow past 4.
    items[0]->LockItem(7);
    items[1]->OnRelease.Add([&] { ++losses; });
    EXPECT_EQ(pool.TryGet(Puff), items[1]);
    for (const auto& item : items) item->LockItem(7);
    // With all four locked there is nothing to take back, and the result is empty.
    EXPECT_FALSE(pool.TryGet(Puff));
    EXPECT_EQ(pool.TryGetLocked(7, Puff), items[0]);

    for (const auto& item : items) item->Owner().SetActive(false);
    // The listener heard the take-back alone. It is not called again when the same item is
    // returned later.
    EXPECT_EQ(losses, 1);
    EXPECT_FALSE(pool.HasLocked(7, Puff));
    EXPECT_EQ(pool.GetBusyCount(), 0);
    // Extra items go one at a time, 4 to 3 to 2, and the shrinking stops at the 2 that the pool
    // started with.
    for (const size_t left : {3u, 2u, 2u}) {
        RunSeconds(3.1f);
        EXPECT_EQ(pool.GetAllItems(Puff).size(), left);
    }
}

TEST_F(PoolingTest, DestroyedItemsAreNeverHandedOut) {
    ParticlesPooling& pool = MakePool();
    // One item is destroyed while free and one while busy, since the pool has to forget both.
    pool.GetAllItems(Puff).at(0)->Owner().Destroy();
    pool.TryGet(Flame)->Owner().Destroy();
    RunFrames();
    // One puff is left and the pool may not grow, so five takes get the same item again and again,
    // and it counts as busy once. The only flame is gone, so asking for one gives nothing.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(pool.TryGet(Puff));
    EXPECT_EQ(pool.GetBusyCount(), 1);
    EXPECT_FALSE(pool.TryGet(Flame));
}

TEST_F(PoolingTest, AnItemReturnedByItsParentGoingInactiveCanBeUsedAgain) {
    ParticlesPooling& pool = MakePool();
    SceneObject& guest = SceneObject::Create("Guest");
    pool.TryGet(Flame)->Owner().SetParent(&guest);
    guest.SetActive(false);
    EXPECT_EQ(pool.GetBusyCount(), 0);
    // The item can be active only if it has left the inactive guest, since an object below an
    // inactive parent is not active itself.
    EXPECT_TRUE(pool.TryGet(Flame)->Owner().IsActive());
}

TEST_F(PoolingTest, AnItemSwitchedBackOnByItsOwnerAndReclaimedIsHandedToNobodyElse) {
    ParticlesPooling& pool = MakePool();
    const auto flame = pool.TryGet(Flame);
    flame->Owner().SetActive(false);
    flame->Owner().SetActive(true);
    // Switching off returned the flame to the free ones, and switching on left it active there.
    // Reclaim makes it busy again, and a second call must not list it twice.
    pool.Reclaim(*flame);
    pool.Reclaim(*flame);
    EXPECT_EQ(pool.GetBusyItems(Flame).size(), 1u) << "busy, once";
    // Without the lock the next take could simply take the busy flame back.
    flame->LockItem(7);
    EXPECT_FALSE(pool.TryGet(Flame)) << "its only flame is taken";
}

TEST_F(PoolingTest, RandomKeysPreferFreeItemsAndDuplicateTemplatesAreReported) {
    const test::ExpectedError duplicate(
        "You tried to add prefab puff with type 0.\nBut such type already exists with prefab puff");
    ParticlesPooling& pool = MakePool("{}", R"("puff", "flame", "puff")");
    // An empty mask names no type, so nothing is handed out.
    EXPECT_FALSE(pool.TryGetRandom({}));
    // The repeated template is reported, yet its items still join: 2 puffs, 1 flame and 2 more
    // puffs make 5. Five takes reach a busy count of 5 only if each finds a free item.
    for (int i = 0; i < 5; ++i) pool.TryGetRandom(BitFlags::All());
    EXPECT_EQ(pool.GetBusyCount(), 5);
    // All are busy by now, so this one takes the flame back.
    EXPECT_EQ(pool.TryGetRandom(TypeMask<ParticlesTypes>{Flame})->ItemType(), Flame);
}

TEST_F(PoolingTest, ItemsTakenAtRandomAndGivenBackNeedNoNewMemory) {
    ParticlesPooling& pool =
        MakePool(R"({"countOfEachItem": 3, "maxCountOfEachItem": 3, "instantiateExtraItems": true})");
    // Four takes empty the pool of its three puffs and one flame, so the round succeeds without
    // growing it. The array keeps the test's own storage off the heap.
    const auto round = [&] {
        std::array<Ref<ParticlesPoolingItem>, 4> taken;
        for (Ref<ParticlesPoolingItem>& item : taken) item = pool.TryGetRandom(TypeMask<ParticlesTypes>{Puff, Flame});
        for (const Ref<ParticlesPoolingItem>& item : taken) {
            // ASSERT_TRUE returns from the lambda alone, which therefore has to return void.
            ASSERT_TRUE(item);
            item->Owner().SetActive(false);
        }
    };
    // New items settle first, so that this work is not counted.
    RunSeconds(0.2f);
    const test::AllocationCounter allocations;
    round();
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(pool.GetBusyCount(), 0);
}

TEST_F(PoolingTest, AFreshlyGrownEffectPlaysAndReturnsByItself) {
    // Starting from 0 items, the first play has to create one.
    ParticlesPooling& pool = MakePool(R"({"countOfEachItem": 0, "instantiateExtraItems": true})");
    SceneObject& target = Spawn(R"({"position": [1, 2, 3]})");
    const auto effect = pool.TryPlay(Puff, &target, true);
    // A second Play with another place must not pull the effect off the target it is following.
    effect->Play({{9, 9, 9}});
    RunSeconds(0.3f);
    EXPECT_EQ(effect->Owner().Position(), target.Position());
    EXPECT_EQ(effect->ParticleSystems()[0]->ParticleCount(), 10);
    EXPECT_EQ(pool.GetBusyCount(), 1);

    // At 0.6 seconds the particles, which live for 0.5, are gone, and the effect has returned
    // below the pool unasked.
    RunSeconds(0.3f);
    EXPECT_EQ(pool.GetBusyCount(), 0);
    EXPECT_EQ(effect->Owner().Parent(), &pool.Owner());
}

TEST_F(PoolingTest, ALockedEffectRunsUntilItsInfluencerStopsIt) {
    ParticlesPooling& pool = MakePool();
    const auto first = pool.TryPlayWithLock(1, Flame, {});
    // The same influencer gets its running item back, but the result reads as false because
    // nothing new was started.
    const auto again = pool.TryPlayWithLock(1, Flame, {});
    EXPECT_TRUE(first && !again);
    EXPECT_EQ(again.item, first.item);
    RunSeconds(2);
    EXPECT_FALSE(pool.TryPlay(Flame, {}));
    EXPECT_FALSE(pool.TryStopWithUnlock(2, Flame));
    EXPECT_TRUE(pool.TryStopWithUnlock(1, Flame));
    // Particles already out live on for up to 0.5 seconds after the stop, so the item returns a
    // little later.
    EXPECT_TRUE(RunUntil([&] { return pool.GetBusyCount() == 0; }, 1));
}

TEST_F(PoolingTest, FixedPoolsGoRoundAndReplaceWhatWasDestroyed) {
    const auto pooler = Spawn(R"({"components": {"ObjectPooler": {}}, "children": {"Crumbs": {"components":
        {"ParticlesPool": {"poolType": "CrumbFx", "effect": "effects/crumbs", "count": 2}}}}})")
                            .GetComponent<ObjectPooler>();
    EXPECT_THROW(pooler->GetPooler<ParticlesPool>(ObjectPoolType::FireworkFx), std::out_of_range);
    const auto pool = pooler->GetPooler<ParticlesPool>(ObjectPoolType::CrumbFx);

    ParticleSystem& first = pool->GetParticle();
    // One copy is carried off to the scene's root and the other destroyed. The next turn must
    // bring the first back below the pool, and the one after that needs a replacement.
    first.Owner().SetParent(nullptr);
    pool->GetParticle().Owner().Destroy();
    RunFrames();
    Ref<ParticleSystem> announced;
    pool->OnParticleDequeied.Add([&](ParticleSystem& particle) { announced = particle; });
    EXPECT_EQ(&pool->GetParticle(), &first);
    EXPECT_EQ(announced, &first);
    EXPECT_EQ(first.Owner().Parent(), &pool->Owner());
    EXPECT_TRUE(pool->PlayAt({1, 0, 0}).IsEmitting());
}

// A copy that has waited in its pool, played for the first time as a child of a guest's mouth that still holds the
// copies before it, as a guest's next throwing up does.
TEST_F(PoolingTest, AnEffectPlayedForTheFirstTimeOnItsBorrowerNeedsNoNewMemory) {
    const auto pooler = Spawn(R"({"components": {"ObjectPooler": {}}, "children": {"Jets": {"components":
        {"ParticlesPool": {"poolType": "ActorVomitFx", "effect": "effects/jet", "count": 3}}}}})")
                            .GetComponent<ObjectPooler>();
    const auto pool = pooler->GetPooler<ParticlesPool>(ObjectPoolType::ActorVomitFx);
    SceneObject& mouth = Spawn(R"({"name": "Mouth"})");
    pool->MakeRoomBelow(mouth);
    // Plays the next copy below the mouth, waits until its last particle is gone, switches it off
    // there and returns the highest particle count seen.
    const auto playOnMouth = [&] {
        ParticleSystem& jet = pool->GetParticle();
        jet.Owner().SetParent(&mouth, Keep::LocalPose);
        jet.Play();
        int most = 0;
        for (int frame = 0; frame < 60; ++frame) {
            RunFrames();
            most = Max(most, jet.ParticleCount());
        }
        jet.Stop();
        EXPECT_TRUE(RunUntil([&] { return !jet.IsAlive(); }, 5));
        jet.Owner().SetActive(false);
        RunFrames();
        return most;
    };
    playOnMouth();
    playOnMouth();

    // Two copies have played and warmed up what they share. The third, new to playing, is
    // measured.
    const test::AllocationCounter allocations;
    // The peak shows that the jet really emitted, since a silent one would also need no memory.
    EXPECT_GT(playOnMouth(), 10);
    EXPECT_EQ(allocations.Count(), 0);
    // Finished copies stay below the mouth until their turn comes again.
    EXPECT_EQ(mouth.Children().size(), 3);
}

TEST_F(PoolingTest, InAComponentPoolWhateverIsOffIsFree) {
    const auto pool = Spawn(R"({"components": {"SleeperPool": {"templates": [{"components": {"Sleeper": {}}}]}}})")
                          .GetComponent<SleeperPool>();
    RunFrames();
    const auto first = pool->TryGet();
    // TryGet alone reserves nothing: an item counts as taken once its taker switches it on. Here
    // the second take can give only the other item, and after that none is free.
    first->Owner().SetActive(true);
    pool->TryGetRandom()->Owner().SetActive(true);
    EXPECT_EQ(pool->GetActiveItemsCount(), 2);
    EXPECT_FALSE(pool->TryGet());
    first->Owner().SetActive(false);
    EXPECT_EQ(pool->TryGetRandom(), first);
}

}  // namespace
}  // namespace fernwick
