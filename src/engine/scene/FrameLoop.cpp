/*
 * Keeps, for each phase, a sorted list of steps to run and a second list of steps that wait. Add
 * fills just the waiting list and Remove merely disarms what is already sorted, so a running step
 * may call either without disturbing the loop in Run. The phase's next Run drops dead steps,
 * merges the waiting ones and sorts them.
 */
#include "engine/scene/FrameLoop.h"

#include <chrono>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Engine.h"

namespace engine {

FrameLoop& FrameLoop::Current() { return Engine::Current().Loop(); }

void FrameLoop::Add(Phase phase, Step step) { _phases[static_cast<int>(phase)].added.push_back(std::move(step)); }

void FrameLoop::Remove(std::string_view tag) {
    for (Steps& steps : Current()._phases) {
        std::erase_if(steps.added, [&](const Step& step) { return step.tag == tag; });
        // It may be the step that is running, so it is only disarmed here.
        for (Step& step : steps.sorted) {
            if (step.tag == tag) step.call.invoker = nullptr;
        }
    }
}

bool FrameLoop::Contains(std::string_view tag) {
    const auto matches = [&](const Step& step) { return step.tag == tag && step.call.IsAlive(); };
    return std::ranges::any_of(Current()._phases, [&](const Steps& steps) {
        return std::ranges::any_of(steps.sorted, matches) || std::ranges::any_of(steps.added, matches);
    });
}

void FrameLoop::Run(Phase phase) {
    auto& [sorted, added] = _phases[static_cast<int>(phase)];
    std::erase_if(sorted, [](const Step& step) { return !step.call.IsAlive(); });
    if (!added.empty()) {
        std::ranges::move(added, std::back_inserter(sorted));
        added.clear();
        // Stable, so steps with the same order and tag run as they were added. Order -1 goes
        // before 0.
        std::ranges::stable_sort(sorted, {}, [](const Step& step) { return std::tie(step.order, step.tag); });
    }
    for (const Step& step : sorted) {
        // An earlier step of this pass may have removed this one or destroyed its owner.
        if (!step.call.IsAlive()) continue;
        const Random::Drawing drawing(step.call.owner);
        if (!_stepTimer) {
            Guarded(step.tag, step.call);
            continue;
        }
        const auto start = std::chrono::steady_clock::now();
        Guarded(step.tag, step.call);
        _stepTimer(phase, step.tag, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

}  // namespace engine
