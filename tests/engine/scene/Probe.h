/*
 * Gives the scene tests a component that notes its life-cycle hooks and raises events from some of
 * them, and a fixture base with a helper to create one. The journal is a single static string
 * shared by all probes, so hooks of different objects stand in it in the order in which they ran.
 */
#pragma once

#include "support/EngineTest.h"

namespace engine::test {

/// Writes its hooks into a journal as "Name.Hook", and runs whatever a test attaches to them.
class Probe : public Component {
public:
    static void Describe(Schema<Probe>& schema) {
        schema.Field("other", &Probe::other).Field("number", &Probe::number).Field("onPoked", &Probe::OnPoked);
        schema.Method("SetNumber", &Probe::SetNumber);
    }

    /// What has been written since the last call.
    static std::string TakeJournal() { return std::exchange(journal, {}); }

    void SetNumber(int value) { number = value; }

    Ref<Probe> other;
    int number = 0;
    Event<int> OnPoked;
    Event<> WhenEnabled, WhenDisabled, WhenDestroyed;

private:
    void Note(std::string_view hook) const { journal += fmt::format("{}.{} ", Owner().Name(), hook); }

    void Inject(Container&) override { Note("Inject"); }
    void Awake() override { Note("Awake"); }
    // The note comes before the event, so whatever a listener sets off is written after the hook
    // that caused it.
    void OnEnable() override { Note("Enable"), WhenEnabled(); }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("Disable"), WhenDisabled(); }
    void OnDestroy() override { Note("Destroy"), WhenDestroyed(); }

    static inline std::string journal;
};

class SceneTest : public EngineTest {
protected:
    // The journal outlives a fixture, so what the test before wrote is dropped here.
    SceneTest() { Probe::TakeJournal(); }

    static Probe& NewProbe(std::string name, SceneObject* parent = nullptr) {
        return SceneObject::Create(std::move(name), parent).AddComponent<Probe>();
    }
};

}  // namespace engine::test
