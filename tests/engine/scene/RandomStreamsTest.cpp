/*
 * Checks that random numbers come from streams that belong to objects and components, so that what
 * one rolls does not depend on what others do. Dice and Coin record their rolls for comparison,
 * while other tests compare the addresses of the generators in use. The remaining tests cover
 * allocations and how many drawers are remembered as scenes come and go.
 */
#include "Probe.h"
#include "engine/base/Random.h"
#include "engine/scene/Scenes.h"
#include "support/AllocationCounter.h"

namespace engine::test {
namespace {

/// Rolls as it wakes and on every update.
struct Dice : Component {
    void Awake() override { rolls.push_back(Random::Range(0, 1 << 30)); }
    void Update() override { rolls.push_back(Random::Range(0, 1 << 30)); }
    std::vector<int> rolls;
};
struct Coin : Dice {};

// The generator is noted after the wait, so it is the one in force when a later frame resumes the
// routine, not the one at its start. The vector is held by reference and must outlive the routine.
Routine NoteStreamNextFrame(std::vector<RandomGenerator*>& used) {
    co_await NextFrame();
    used.push_back(&Random::Generator());
}

using RandomStreams = SceneTest;

TEST_F(RandomStreams, AComponentRollsTheSameWhateverElseTheSceneHoldsOrRolls) {
    const auto evening = [this](bool withPoster) {
        Restart();
        // The poster is made first and carries both classes, so a stream shared by the scene or by
        // a class would shift the rolls of Kev and Bill.
        if (withPoster) {
            SceneObject& poster = SceneObject::Create("Poster");
            poster.AddComponent<Dice>();
            poster.AddComponent<Coin>();
        }
        SceneObject& hall = SceneObject::Create("Hall");
        const Ref<Dice> kev = SceneObject::Create("Kev", &hall).AddComponent<Dice>();
        const Ref<Coin> bill = SceneObject::Create("Bill", &hall).AddComponent<Coin>();
        RunFrames(3);
        // The pair copies the rolls, which lets them outlast the restart at the beginning of the
        // next evening.
        return std::pair(kev->rolls, bill->rolls);
    };
    const auto [kev, bill] = evening(false);
    // One roll on waking and one in each of three frames.
    ASSERT_EQ(kev.size(), 4u);
    EXPECT_EQ(evening(true), std::pair(kev, bill));
    EXPECT_NE(kev, bill);
}

TEST_F(RandomStreams, OneClassOnTwoObjectsRollsTwoWays) {
    const Ref<Dice> kev = SceneObject::Create("Kev").AddComponent<Dice>();
    const Ref<Dice> bill = SceneObject::Create("Bill").AddComponent<Dice>();
    RunFrames(2);
    EXPECT_NE(kev->rolls, bill->rolls);
    // A component's stream is named by its full class name, " at " and its object's path; an
    // object's own stream, as used further down, is named by the path alone.
    EXPECT_EQ(&Random::StreamOf(*kev), &Random::Stream("engine::test::(anonymous namespace)::Dice at Kev"));
}

TEST_F(RandomStreams, AThingFirstMetMidEveningIsGivenItsStreamWithoutNewMemory) {
    SceneObject& lounge = SceneObject::Create("Lounge", &SceneObject::Create("Hall"));
    const Ref<Dice> kev = SceneObject::Create("Kev", &lounge).AddComponent<Dice>();
    SceneObject::Create("Bill", &lounge).AddComponent<Coin>();
    RunFrames(1);
    // The newcomer is created before the counter, so only the two lookups are measured.
    const SceneObject& newcomer = SceneObject::Create("Newcomer", &lounge);

    const AllocationCounter allocations;
    RandomGenerator& stream = Random::StreamOf(newcomer);
    const uint64_t family = Random::FamilyKeyOf(newcomer);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(&stream, &Random::Stream("Hall/Lounge/Newcomer"));
    EXPECT_EQ(&stream, &Random::StreamOf(*lounge.Find("Newcomer")));
    EXPECT_NE(family, Random::FamilyKeyOf(*kev));
}

TEST_F(RandomStreams, ARoutineAndAnEventHandlerRollFromTheirOwnersStreams) {
    Probe& kev = NewProbe("Kev");
    Probe& bill = NewProbe("Bill");
    std::vector<RandomGenerator*> used;
    kev.StartRoutine(NoteStreamNextFrame(used));
    bill.OnPoked.Add(&kev, [&](int) { used.push_back(&Random::Generator()); });
    {
        // Bill is made the current drawer while his event is raised, yet the handler was added for
        // Kev and must find Kev's generator. The routine adds the second entry a frame later.
        const Random::Drawing billsTurn(bill);
        bill.OnPoked(1);
    }
    RunFrames(2);
    EXPECT_EQ(used, std::vector({&Random::StreamOf(kev), &Random::StreamOf(kev)}));
    EXPECT_NE(&Random::StreamOf(kev), &Random::StreamOf(bill));
}

// The club is opened again every day with new objects, and those of the day before are never asked about again.
TEST_F(RandomStreams, ASceneLoadedAgainAndAgainKnowsOnlyItsOwnObjects) {
    WriteContent("scenes/room.json",
                 R"({"children": {"Lamp": {"components": {"Probe": {}}}, "Desk": {"components": {"Probe": {}}}}})");
    Probe& survivor = NewProbe("Survivor");
    survivor.Owner().KeepAcrossScenes();
    const uint64_t family = Random::FamilyKeyOf(survivor);
    std::vector<size_t> known;
    for (int day = 0; day < 3; ++day) {
        Scenes::LoadNow("room");
        RunFrames();
        // Asking for a key is what makes a probe known, so every day the survivor and that day's
        // two new objects are asked about.
        for (const Ref<Probe>& probe : FindComponents<Probe>()) Random::FamilyKeyOf(*probe);
        known.push_back(Random::KnownDrawers());
    }
    // If the objects of earlier days were still remembered, the count would grow from day to day.
    EXPECT_EQ(known, std::vector<size_t>(3, known.front()));
    EXPECT_EQ(Random::FamilyKeyOf(survivor), family);
}

}  // namespace
}  // namespace engine::test
