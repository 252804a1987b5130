/*
 * Runs scenes frame by frame and checks when components wake, start, are disabled and go, and what
 * memory is held or handed back meanwhile. The order of hooks is read from the journal that Probe
 * keeps: taking it also empties it, so tests take it once before the part they check. Refs turn
 * false once their target is destroyed, which is how tests see that something has gone. The memory
 * tests compare readings taken before and after, with thresholds well short of the full amount,
 * and skip where the allocator or the system can't show the effect.
 */
#include <malloc.h>

#include "Probe.h"
#include "engine/base/Ordinal.h"
#include "engine/jobs/Jobs.h"
#include "engine/platform/Memory.h"
#include "engine/scene/AssetLoader.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Tweens.h"
#include "support/AllocationCounter.h"
#include "support/LargePages.h"
#include "support/Near.h"

namespace engine::test {
namespace {

struct EarlyProbe : Probe {
    static void Describe(Schema<EarlyProbe>& schema) { schema.Extends<Probe>().ExecutionOrder(-5); }
};

// Counts its updates and can fail in one of them. With throwsAt left at 0 it never throws, since
// frames is already 1 at the first comparison. With 2, the second update throws after counting
// itself, and later ones go on.
struct Counter : Component {
    void FixedUpdate() override { ++steps; }
    void Update() override {
        if (++frames == throwsAt) throw std::runtime_error("tripped");
    }
    int steps = 0, frames = 0, throwsAt = 0;
};

using LifeCycle = SceneTest;

TEST_F(LifeCycle, AllAreInjectedThenWakeByOrderThenStartAndInactiveOnesWait) {
    // Injection goes down the tree in the order written and takes in the inactive Off. Waking,
    // enabling and starting go by execution order instead, so Early at -5 comes before its parent
    // A, and each phase is over for both before the next begins.
    SceneObject& root = Spawn(R"({"name": "A", "components": {"Probe": {}}, "children": {
        "Off": {"active": false, "components": {"Probe": {}}}, "Early": {"components": {"EarlyProbe": {}}}}})");
    RunFrames(2);
    EXPECT_EQ(Probe::TakeJournal(),
              "A.Inject Off.Inject Early.Inject Early.Awake A.Awake Early.Enable A.Enable Early.Start A.Start ");

    root.Find("Off")->SetActive(true);
    // No Start yet, because no frame has run since Off was switched on.
    EXPECT_EQ(Probe::TakeJournal(), "Off.Awake Off.Enable ");
}

TEST_F(LifeCycle, EachEngineNumbersItsObjectsAfreshButNeverReusesAnId) {
    Restart();
    const SceneObject& lamp = SceneObject::Create("Lamp");
    // Copied out as plain numbers, because the lamp does not outlive the restart below.
    const int32_t ordinal = Ordinal(lamp), id = lamp.InstanceId();
    Restart();
    const SceneObject& again = SceneObject::Create("Lamp");
    EXPECT_EQ(Ordinal(again), ordinal);
    EXPECT_GT(again.InstanceId(), id);
}

TEST_F(LifeCycle, HooksStayPairedWhenAnObjectIsSwitchedFromItsOwnHook) {
    Probe& parent = NewProbe("P");
    NewProbe("C", &parent.Owner());
    parent.Owner().SetActive(false);
    Probe::TakeJournal();

    // P switches itself off while it is still being enabled, before its child's turn. C is
    // therefore never enabled, and must not get a Disable without an Enable before it.
    parent.WhenEnabled.Add([&] { parent.Owner().SetActive(false); });
    parent.Owner().SetActive(true);
    EXPECT_EQ(Probe::TakeJournal(), "P.Enable P.Disable ");
}

TEST_F(LifeCycle, DestructionWaitsForTheFrameEndAndDisablesAllBeforeAnyIsGone) {
    const Ref<Probe> parent = NewProbe("P");
    const Ref<Probe> child = NewProbe("C", &parent->Owner());
    const Ref<Probe> bystander = NewProbe("B");
    RunFrames();
    Probe::TakeJournal();
    // Runs in the midst of the destruction. Switching the parent on again must not revive it, so
    // no P.Enable appears, while the bystander destroyed here still goes within the same
    // RunFrames.
    child->WhenDestroyed.Add([&] { parent->Owner().SetActive(true), bystander->Destroy(); });

    parent->Owner().Destroy();
    // The child is already doomed along with its parent, and asking twice still gives a single
    // C.Destroy.
    child->Owner().Destroy();
    EXPECT_TRUE(child);
    RunFrames();
    EXPECT_EQ(Probe::TakeJournal(), "P.Disable C.Disable P.Destroy C.Destroy B.Disable B.Destroy ");
    EXPECT_FALSE(parent || child || bystander);
    // Only the component was destroyed, so the object that carried it stays.
    EXPECT_TRUE(Scenes::Find("B"));
}

struct Idle : Component {};

TEST_F(LifeCycle, ObjectsAndComponentsDestroyedFrameAfterFrameTakeNoNewMemoryToBeDestroyed) {
    std::vector<Ref<SceneObject>> objects;
    std::vector<Ref<Idle>> components;
    RunFrames(2);  // the frame loop's own first frames, which set up its steps
    for (int round = 0; round < 5; ++round) {
        objects.clear();
        components.clear();
        for (int i = 0; i < 6; ++i) {
            SceneObject& object = SceneObject::Create("Doomed");
            object.AddComponent<Idle>();
            SceneObject::Create("Child").SetParent(&object);
            objects.emplace_back(&object);
            // The object stays and only its component is destroyed, so both ways of going are
            // tried: six objects with a child each, and six lone components a round.
            components.emplace_back(&SceneObject::Create("Kept").AddComponent<Idle>());
        }
        RunFrames();
        // Counting starts only after a frame has taken in the new objects, so what their making
        // allocates is left out.
        const AllocationCounter allocations;
        for (const Ref<SceneObject>& object : objects) object->Destroy();
        for (const Ref<Idle>& component : components) component->Destroy();
        RunFrames();
        EXPECT_TRUE(std::ranges::none_of(objects, [](const Ref<SceneObject>& object) { return bool(object); }));
        EXPECT_TRUE(std::ranges::none_of(components, [](const Ref<Idle>& component) { return bool(component); }));
        // The first rounds too: the doomed and those being destroyed take turns, and each has room from the start.
        EXPECT_EQ(allocations.Count(), 0u) << "round " << round;
    }
}

TEST_F(LifeCycle, TheRoomThatABurstOfNewComponentsTookInTheUpdateListsGoesBackOnceTheyHaveDroppedOut) {
    RunFrames();
    // Bytes handed out from the heap plus those in blocks mapped on their own, so a large list
    // counts wherever malloc put it.
    const auto inUse = [] {
        const struct mallinfo2 heap = mallinfo2();
        return double(heap.uordblks + heap.hblkhd);
    };
    constexpr int Count = 40000;
    std::vector<Ref<Idle>> crowd;
    // Reserved before the first reading, so the vector's own storage is in both readings and
    // cancels out.
    crowd.reserve(Count);
    const double before = inUse();
    for (int i = 0; i < Count; ++i) crowd.push_back(SceneObject::Create("Idle").AddComponent<Idle>());
    RunFrames(2);
    for (const Ref<Idle>& idle : crowd) idle->Owner().Destroy();
    RunFrames(2);
    // The update lists alone kept some 270 bytes for each.
    EXPECT_LT((inUse() - before) / Count, 100) << "bytes a component still in use";
}

/// Blocks of 32 kB, small enough to come from the heap itself, each written whole.
std::vector<std::unique_ptr<char[]>> WrittenBlocks(int megabytes) {
    // 32 blocks of 32 kB make a megabyte, so 64 gives 2048 blocks.
    std::vector<std::unique_ptr<char[]>> blocks(static_cast<size_t>(megabytes) * 32);
    for (auto& block : blocks) {
        block = std::make_unique_for_overwrite<char[]>(32 << 10);
        // The array comes uninitialised, and memory that was never written need not be resident.
        // Filling it makes the block count in the readings.
        std::fill_n(block.get(), 32 << 10, 1);
    }
    return blocks;
}

TEST_F(LifeCycle, WhatASceneSetsUpInItsFirstFramesLiesOnLargePagesAndWhatItLetsGoMeanwhileGoesBack) {
    if (!Memory::UsesLargePages()) GTEST_SKIP() << "no large pages here, or the allocator is a sanitizer's";
    if (!SystemHasLargePagesFree(64)) GTEST_SKIP() << "the system has not 64 MB of large pages free just now";
    WriteContent("scenes/room.json", R"({"children": {"Lamp": {}}})");
    Scenes::LoadNow("room");
    RunFrames();

    const long before = LargePageKilobytes();
    const auto setUp = WrittenBlocks(64);
    // Scratch let go in the middle of the heap: the last block keeps it off the heap's top.
    auto scratch = WrittenBlocks(64);
    for (size_t i = 0; i + 1 < scratch.size(); ++i) scratch[i].reset();
    const long full = Memory::ResidentKilobytes();
    RunFrames(20);
    // Another process may have used up the large pages since the check at the top. A low reading
    // is excused only if they are indeed short now; otherwise the expectation below fails.
    if (LargePageKilobytes() - before <= (32 << 10) && !SystemHasLargePagesFree(64)) {
        GTEST_SKIP() << "the system ran out of large pages meanwhile";
    }
    // Readings are in kB, so `32 << 10` is 32 MB: at least half of what was set up must lie on
    // large pages, and three quarters of the scratch must be gone.
    EXPECT_GT(LargePageKilobytes() - before, 32 << 10) << "of 64 MB set up in the scene's first frames";
    EXPECT_GT(full - Memory::ResidentKilobytes(), 48 << 10) << "of 64 MB let go";
}

/// Writes 64 MB as it wakes, and notes how much of the process lay in memory just before.
struct Hoard : Component {
    static void Describe(Schema<Hoard>& schema) { schema.NoSettings(); }
    void Awake() override {
        residentOnWaking = Memory::ResidentKilobytes();
        blocks = WrittenBlocks(64);
    }
    std::vector<std::unique_ptr<char[]>> blocks;
    // Static, so it can be read without the component, and overwritten at each waking: after the
    // second load it holds the new hoard's reading.
    static inline long residentOnWaking = 0;
};

TEST_F(LifeCycle, ASceneOpenedAnewOverItselfIsBuiltOnceTheOldOnesMemoryHasGoneBack) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' allocators keep heaps of their own";
#endif
    WriteContent("scenes/hoard.json", R"({"children": {"Hoard": {"components": {"Hoard": {}}}}})");
    Scenes::LoadNow("hoard");
    RunFrames(20);
    ASSERT_TRUE(FindComponent<Hoard>());
    // Written after the hoard and kept, it holds what the hoard lets go off the heap's top, where the allocator would
    // hand it back by itself.
    const auto after = WrittenBlocks(1);
    const long held = Memory::ResidentKilobytes();
    Scenes::LoadNow("hoard");
    // The first reading includes the old hoard, the second was taken before the new one wrote
    // anything. Were the old blocks still resident at that moment, the two would be nearly equal.
    EXPECT_GT(held - Hoard::residentOnWaking, 48 << 10)
        << "kB of the old hoard's 64 MB given back before the new one woke";
}

TEST_F(LifeCycle, ABuiltSceneKeepsNeitherItsPrefabNorTheFilesItWasMadeOfAndOneThatIsNotThereLeavesTheLastStanding) {
    WriteContent("prefabs/lamp.json", R"({"components": {"Probe": {"number": 1}}})");
    WriteContent("scenes/room.json", R"({"children": {"Lamp": {"prefab": "prefabs/lamp"}}})");
    Scenes::LoadNow("room");
    RunFrames(20);
    EXPECT_EQ(std::ranges::count(Assets::Loaded(typeid(Prefab)), "scenes/room"), 0);

    // Opened again, the scene is made anew from its files as they are now.
    WriteContent("prefabs/lamp.json", R"({"components": {"Probe": {"number": 2}}})");
    Scenes::LoadNow("room");
    ASSERT_TRUE(FindComponent<Probe>());
    // A prefab kept from the first load would still give 1.
    EXPECT_EQ(FindComponent<Probe>()->number, 2);

    EXPECT_THROW(Scenes::LoadNow("nowhere"), ContentError);
    EXPECT_TRUE(Scenes::Find("Lamp"));
}

TEST_F(LifeCycle, TheFilesLetGoOnceASceneIsBuiltGoBackToTheSystemThoughWhatWasMadeBetweenThemStays) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' allocators keep heaps of their own";
#endif
    // Small files, each read with something made after it that is kept, as a scene's objects are made while its
    // files are read: some 13 MB of values, 1.6 kB a file.
    constexpr int Files = 8000;
    for (int file = 0; file < Files; ++file) {
        WriteContent(fmt::format("config/small/{}.json", file), "[1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5]");
    }
    std::vector<std::unique_ptr<std::array<std::byte, 48>>> kept;
    kept.reserve(Files);
    for (int file = 0; file < Files; ++file) {
        Assets::Document(fmt::format("config/small/{}", file));
        kept.push_back(std::make_unique<std::array<std::byte, 48>>());
    }
    // Hands back whatever is already free before the first reading, so that the difference shows
    // only what forgetting the documents releases.
    Memory::GiveBackFreed();
    const long read = Memory::ResidentKilobytes();
    Assets::ForgetDocuments();
    Memory::GiveBackFreed();
    EXPECT_GT(read - Memory::ResidentKilobytes(), 6 << 10) << "kB given back of the files' values";
}

TEST_F(LifeCycle, PhysicsStepsFollowGameTimeAndAnExceptionEndsOnlyOneUpdate) {
    const ExpectedError expected("tripped (in Counter::Update of Clock)");
    Counter& counter = SceneObject::Create("Clock").AddComponent<Counter>([](Counter& c) { c.throwsAt = 2; });
    RunSeconds(1);
    // 60 frames and 50 physics steps in a second, that is 0.02 s a step. All 60 updates are
    // counted although the second one threw, so the exception cost neither the later updates nor
    // the steps.
    EXPECT_EQ(std::tie(counter.frames, counter.steps), std::tuple(60, 50));

    Time::SetScale(0);
    RunSeconds(1);
    // At scale 0 game time stands still: updates go on to 120 while the steps stay at 50.
    EXPECT_EQ(std::tie(counter.frames, counter.steps), std::tuple(120, 50));

    Time::SetScale(1);
    Engine::Current().Step(30);
    // One long step adds just five physics steps, a tenth of a second's worth, so the time missed
    // is not caught up in full.
    EXPECT_EQ(counter.steps, 55);
}

TEST_F(LifeCycle, ReparentingKeepsTheWorldPoseEvenUnderATurnedAndScaledParent) {
    SceneObject& parent = Spawn(R"({"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2})");
    SceneObject& child = Spawn(R"({"position": [1, 2, 1]})");
    child.SetParent(&parent);
    // The child lies at (0, 0, -2) from the parent. Undoing the quarter turn about Y gives (2, 0,
    // 0), and undoing the scale of 2 gives (1, 0, 0).
    EXPECT_TRUE(Near(child.LocalPosition(), Vec3(1, 0, 0)));
    EXPECT_TRUE(Near(child.WorldScale(), Vector::One));

    parent.SetLocalScale(Vector::Zero);
    child.SetPosition({5, 5, 5});
    // Under a parent of scale zero every local position lands on the parent itself, so (5, 5, 5)
    // is out of reach and the child sits at (1, 2, 3), with no division by zero showing in the
    // result.
    EXPECT_TRUE(Near(child.Position(), Vec3(1, 2, 3)));
    // The child already hangs below the parent, so this would close a loop in the tree.
    EXPECT_THROW(parent.SetParent(&child), std::logic_error);
}

// Never finishes by itself, so a handle that reads false shows that the unloading ended it.
Routine Forever() {
    for (;;) co_await NextFrame();
}

TEST_F(LifeCycle, ASceneUnloadsWithRoutinesTweensAndJobsUnderWay) {
    WriteContent("scenes/room.json", R"({"children": {"Lamp": {"components": {"Probe": {}}}}})");
    Scenes::LoadNow("room");
    const Ref<Probe> lamp = FindComponent<Probe>();
    Probe& survivor = NewProbe("Survivor");
    survivor.Owner().KeepAcrossScenes();

    const RoutineHandle routine = lamp->StartRoutine(Forever());
    const Tween tween = Tweens::Move(lamp->Owner(), Vector::One, 10);
    // Runs while the old scene is being taken down. It starts a job that writes into the lamp
    // about to be destroyed, and makes an object that belongs to no scene file; the unloading has
    // to cope with both.
    lamp->WhenDisabled.Add([&] {
        Jobs::Schedule([number = &lamp->number] { *number = 1; });
        NewProbe("LeftBehind");
    });
    const auto load = Scenes::LoadAsync("room");
    ASSERT_TRUE(RunUntil([&] { return load->done; }));
    RunFrames();

    EXPECT_FALSE(lamp || routine || tween || Scenes::Find("LeftBehind"));
    // The same scene was loaded over itself and the old lamp's Ref is empty, so the Lamp found
    // here is the new one.
    EXPECT_TRUE(Scenes::Find("Lamp") && Scenes::Find("Survivor"));
}

// A hand that lets go of what it holds as the scene ends, as a grip does when it is destroyed, drops it out of the
// scene's trees: it goes with the scene all the same, and is never woken again once the scene's services are gone.
TEST_F(LifeCycle, WhatAHookDropsOutOfAnUnloadingSceneStaysAsleepAndGoesWithIt) {
    WriteContent("scenes/empty.json", "{}");
    WriteContent("scenes/room.json", R"({"children": {
        "Hand": {"components": {"Probe": {}}, "children": {"Held": {"components": {"Probe": {}}}}}}})");
    // The hook runs at either of two moments, and the journal must read the same for both: no
    // Held.Enable after the reparenting, and one Disable and one Destroy for each.
    for (const bool asDestroyed : {false, true}) {
        SCOPED_TRACE(asDestroyed ? "let go as the hand is destroyed" : "let go as the hand is disabled");
        Scenes::LoadNow("room");
        RunFrames();
        const Ref<Probe> hand = Scenes::Find("Hand")->GetComponent<Probe>();
        const Ref<Probe> held = Scenes::Find("Hand/Held")->GetComponent<Probe>();
        (asDestroyed ? hand->WhenDestroyed : hand->WhenDisabled).Add([&] {
            held->Owner().SetParent(nullptr, Keep::WorldPose);
        });
        Probe::TakeJournal();
        Scenes::LoadNow("empty");
        EXPECT_EQ(Probe::TakeJournal(), "Hand.Disable Held.Disable Hand.Destroy Held.Destroy ");
        EXPECT_FALSE(held);
    }
}

TEST_F(LifeCycle, AssetsArriveInOrderAfterStartAndAFailureGivesNull) {
    const ExpectedError expected("no/such");
    WriteContent("prefabs/a.json", "{}");
    Probe& probe = NewProbe("P");
    std::string arrivals;
    // The address that fails is asked for first, so its null has to arrive ahead of the prefab
    // that loads: "-a", not "a-".
    for (const char* address : {"no/such", "prefabs/a"}) {
        AssetLoader::Load<Prefab>(address, &probe, [&](const Asset<Prefab>& got) { arrivals += got ? "a" : "-"; });
    }
    RunFrames();
    // Nothing arrives during the first frame, not even the failure; both callbacks come with the
    // second.
    EXPECT_EQ(arrivals, "");
    RunFrames();
    EXPECT_EQ(arrivals, "-a");
}

}  // namespace
}  // namespace engine::test
