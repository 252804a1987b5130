/*
 * Times the engine's per-frame bookkeeping: events, waiting routines, idle objects, update
 * callbacks and distance checks. Most of the benchmarks fill a scene with trivial components, so
 * that the cost of reaching them outweighs the work they do, and report heap allocations beside
 * the time. The distance checks build their scene from parsed data and are measured in yardsticks
 * instead. Each benchmark makes its engine first, since the objects live in it.
 */
#include "Yardstick.h"
#include "engine/base/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Prefab.h"
#include "game/core/update/PersistentUpdateService.h"
#include "support/AllocationCounter.h"

namespace fernwick {
namespace {

/// Runs the benchmark's loop, and reports the heap allocations of one iteration.
template <class Iteration>
void MeasureWithAllocations(benchmark::State& state, Iteration iteration) {
    // Three uncounted rounds let buffers grow to their working size, so that the counter shows
    // what a steady iteration allocates.
    for (int i = 0; i < 3; ++i) iteration();
    size_t allocations = 0;
    for (auto _ : state) {
        const test::AllocationCounter counter;
        iteration();
        allocations += counter.Count();
    }
    // The library divides the sum by the number of iterations, so a fraction means that only some
    // of them allocated.
    state.counters["allocations"] = {static_cast<double>(allocations), benchmark::Counter::kAvgIterations};
}

struct Idler : Component {
    /// About as little as a real callback does: it moves a value towards a goal.
    void Tick(float seconds) { position = Lerp(position, Owner().Position(), DampFactor(5, seconds)); }
    // Never finishes, so the number of waiting routines stays the same however long the benchmark
    // runs.
    Routine Wait() {
        for (;;) co_await Seconds(0.1f);
    }

    Vec3 position;
    // Needed only for registering with the update service.
    UpdateHandle handle{this};
};

Idler& NewIdler() { return SceneObject::Create("Idler").AddComponent<Idler>(); }

SceneObject& Spawn(std::string_view description) { return Instantiate(Prefab::FromData(Data::Parse(description))); }

void EventWithTenListeners(benchmark::State& state) {
    const Engine engine({.manualClock = true});
    Event<float> event;
    // Each listener is on an object of its own, as NewIdler makes a new one at every call.
    for (int i = 0; i < 10; ++i) event.Add(&NewIdler(), &Idler::Tick);
    MeasureWithAllocations(state, [&] { event(0.02f); });
}
BENCHMARK(EventWithTenListeners);

void ThousandWaitingRoutines(benchmark::State& state) {
    Engine engine({.manualClock = true});
    Idler& idler = NewIdler();
    // All thousand wait on one component, which leaves the routines as the only thing there are
    // many of.
    for (int i = 0; i < 1000; ++i) idler.StartRoutine(idler.Wait());
    MeasureWithAllocations(state, [&] { engine.Step(); });
}
BENCHMARK(ThousandWaitingRoutines);

/// Half of the objects are inactive, and the other half have no work to do each frame.
void FrameWithIdleObjects(benchmark::State& state) {
    Engine engine({.manualClock = true});
    // Even indices are active. Nothing subscribes their Tick, so it is not part of what is timed.
    for (int i = 0; i < state.range(0); ++i) NewIdler().Owner().SetActive(i % 2 == 0);
    MeasureWithAllocations(state, [&] { engine.Step(); });
}
BENCHMARK(FrameWithIdleObjects)->Arg(10)->Arg(20000);

constexpr int CallbackCount = 2000;

// The baseline for Dispatcher: as many callbacks with the same work, called straight from a vector
// without stepping the engine.
void DispatcherPlainLoop(benchmark::State& state) {
    const Engine engine({.manualClock = true});
    std::vector<std::function<void(float)>> callbacks;
    for (int i = 0; i < CallbackCount; ++i) callbacks.push_back(std::bind_front(&Idler::Tick, &NewIdler()));
    MeasureWithAllocations(state, [&] {
        for (const auto& callback : callbacks) callback(0.02f);
    });
}
BENCHMARK(DispatcherPlainLoop);

void Dispatcher(benchmark::State& state) {
    Engine engine({.manualClock = true});
    auto& updates = SceneObject::Create("Updates").AddComponent<PersistentUpdateService>();
    for (int i = 0; i < CallbackCount; ++i) {
        Idler& idler = NewIdler();
        updates.RegisterUpdate(PersistentUpdateType::Regular, {&idler, &Idler::Tick}, idler.handle, true);
    }
    // The service is reached through a whole engine step, so the time includes the rest of the
    // frame as well as the callbacks.
    MeasureWithAllocations(state, [&] { engine.Step(); });
}
BENCHMARK(Dispatcher);

/// A whole frame with a hundred areas among the agents on a club's floor, a tenth of whom are walking.
void DistanceChecks(benchmark::State& state) {
    Engine engine({.manualClock = true});
    const auto anywhere = [] { return Random::Range(Vec3(-16, 0, -14), Vec3(16, 2, 19)); };
    Spawn(
        R"({"components": {"DistanceCheckSystem": {}, "DistanceCheckSystemInstaller": {"distanceCheckSystem": "."}}})");
    for (int i = 0; i < 100; ++i) {
        // Doubled braces are format's way of writing single ones. Area 0 becomes {"components":
        // {"DistanceCheckArea": {"areaFormType": "Sphere"}}}, and odd areas are boxes.
        SceneObject& area = Spawn(fmt::format(R"({{"components": {{"DistanceCheckArea": {{"areaFormType": "{}"}}}}}})",
                                              i % 2 ? "Box" : "Sphere"));
        area.SetWorldPose({anywhere(), Euler(0, Random::Range(0.f, 90.f), 0)});
        area.SetLocalScale(Vec3(Random::Range(2.f, 6.f)));
    }
    std::vector<SceneObject*> walkers;
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& agent = Spawn(R"({"components": {"DistanceCheckAgent": {"agentType": "Prop"}}})");
        agent.SetWorldPose({anywhere(), Euler(0, Random::Range(0.f, 360.f), 0)});
        // Every tenth agent walks: 200 of 2,000, or 2,000 of 20,000.
        if (i % 10 == 0) walkers.push_back(&agent);
    }
    bench::MeasureInYardsticks(state, [&] {
        // Whole-number division makes the direction flip every 120 frames: back in frames 0 to
        // 119, forward in 120 to 239. Each leg is 120 * 0.025 = 3 long, so walkers stay near where
        // they began.
        const float step = Time::FrameCount() / 120 % 2 ? 0.025f : -0.025f;
        for (SceneObject* walker : walkers) walker->SetPosition(walker->Position() + walker->Forward() * step);
        engine.Step();
    });
}
BENCHMARK(DistanceChecks)->Arg(2000)->Arg(20000)->UseRealTime();

}  // namespace
}  // namespace fernwick
