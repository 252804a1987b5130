/*
 * Checks that a component's listening to events follows its own enabled state when it goes through
 * ListenWhileEnabled. The fixture pairs a Probe as the source with an Ear that listens in
 * OnEnable; Poke raises both of the source's events, one by a call and the other by switching the
 * source off and on, and hands back what the ear wrote down. The tests switch the ear, destroy
 * either end or put other listeners beside its own, and then compare the text or ask the events
 * whether they still have listeners.
 */
#include "Probe.h"
#include "support/AllocationCounter.h"

namespace engine::test {
namespace {

/// Hears its source's pokes while it is enabled, by a method and by a function.
struct Ear : Component {
    void OnEnable() override {
        // The Ref is empty once the source is destroyed, and an ear enabled after that must get
        // through here without listening.
        if (!source) return;
        ListenWhileEnabled(source, &Probe::OnPoked, &Ear::Hear);
        ListenWhileEnabled(source, &Probe::WhenEnabled, [this] { heard += "lit "; });
    }
    void Hear(int number) { heard += std::to_string(number) + " "; }
    void ListenAgain() { ListenWhileEnabled(source, &Probe::OnPoked, &Ear::Hear); }

    Ref<Probe> source;
    std::string heard;
};

struct Listening : SceneTest {
    Listening() {
        // Both objects are switched off while the source is set, so that the ear's OnEnable runs
        // again with something to listen to. The source comes on first; in the other order the ear
        // would hear that and begin with a stray "lit ".
        source.Owner().SetActive(false);
        ear.Owner().SetActive(false);
        ear.source = source;
        source.Owner().SetActive(true);
        ear.Owner().SetActive(true);
    }

    /// Pokes the source, switches it off and on, and says what the ear heard.
    std::string Poke(int number) {
        source.OnPoked(number);
        source.Owner().SetActive(false);
        source.Owner().SetActive(true);
        // Emptying the text here keeps one poke's words out of the next one's result.
        return std::exchange(ear.heard, {});
    }

    Probe& source = NewProbe("Source");
    Ear& ear = SceneObject::Create("Ear").AddComponent<Ear>();
};

TEST_F(Listening, AComponentHearsOnlyWhileEnabledAndFromEachEnableOn) {
    EXPECT_EQ(Poke(1), "1 lit ");
    ear.SetEnabled(false);
    EXPECT_EQ(Poke(2), "");
    ear.SetEnabled(true);
    EXPECT_EQ(Poke(3), "3 lit ");
    ear.Owner().SetActive(false);
    EXPECT_EQ(Poke(4), "");
    ear.Owner().SetActive(true);
    ear.Destroy();
    RunFrames();
    EXPECT_FALSE(source.OnPoked.HasListeners());
    EXPECT_FALSE(source.WhenEnabled.HasListeners());
}

TEST_F(Listening, SwitchedOffAndOnAgainItListensAgainWithoutNewMemory) {
    // By methods alone: a function's listener holds its function on the heap.
    struct Part : Component {
        void OnEnable() override { ListenWhileEnabled(source, &Probe::OnPoked, &Part::Hear); }
        void Hear(int number) { heard += number; }
        Ref<Probe> source;
        int heard = 0;
    };
    // The source is set in the callback because Part's OnEnable, unlike Ear's, does not check for
    // an empty one.
    Part& part = SceneObject::Create("Part").AddComponent<Part>([&](Part& added) { added.source = source; });
    part.SetEnabled(false);
    part.SetEnabled(true);
    size_t allocations = 0;
    {
        const AllocationCounter counter;
        part.SetEnabled(false);
        part.SetEnabled(true);
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
    // The part has been enabled three times by now; a listener left over from an earlier time
    // would add 2 again and make this 4 or more.
    source.OnPoked(2);
    EXPECT_EQ(part.heard, 2);
}

TEST_F(Listening, OnlyItsOwnListenersGoWhenItIsDisabled) {
    std::string others;
    // These name the ear as their owner but are added directly, so disabling the ear must leave
    // them in place.
    source.OnPoked.Add(&ear, [&](int number) { others += std::to_string(number) + " "; });
    source.WhenEnabled.Add(&ear, [&] { others += "on "; });
    ear.SetEnabled(false);
    Poke(5);
    EXPECT_EQ(others, "5 on ");
}

TEST_F(Listening, ASourceThatGoesFirstLeavesNothingToUndo) {
    source.Owner().Destroy();
    RunFrames();
    ear.SetEnabled(false);
    ear.SetEnabled(true);
    EXPECT_EQ(ear.heard, "");
}

TEST_F(Listening, ListeningBeforeWakingIsAnErrorAndWhileDisabledNothing) {
    struct Early : Component {
        void Awake() override { ListenWhileEnabled(*source, &Probe::OnPoked, &Early::Hear); }
        void Hear() {}
        Probe* source = nullptr;
    };
    SceneObject& early = SceneObject::Create("Early");
    // While the object is inactive Awake waits, which leaves time to set the source after
    // AddComponent returns.
    early.SetActive(false);
    const ExpectedError expected("Early listens to an event before it is enabled");
    early.AddComponent<Early>().source = &source;
    early.SetActive(true);

    ear.SetEnabled(false);
    ear.ListenAgain();
    EXPECT_EQ(Poke(6), "");
}

TEST_F(Listening, AnEventThatNoObjectOwnsIsHeardWhileEnabledAndLeftOnDisableAndDestruction) {
    // A static can be used inside the local struct without a capture, and it outlives the test, so
    // a listener left behind would stay in it.
    static Event<int> everyone;
    struct Town : Component {
        void OnEnable() override { ListenWhileEnabled(everyone, &Town::Hear); }
        void Hear(int number) { heard += std::to_string(number) + " "; }
        std::string heard;
    };
    Town& town = SceneObject::Create("Town").AddComponent<Town>();
    everyone(1);
    town.SetEnabled(false);
    everyone(2);
    town.SetEnabled(true);
    everyone(3);
    EXPECT_EQ(town.heard, "1 3 ");
    town.Owner().Destroy();
    RunFrames();
    EXPECT_FALSE(everyone.HasListeners());
}

}  // namespace
}  // namespace engine::test
