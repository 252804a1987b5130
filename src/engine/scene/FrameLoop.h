#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Delegate.h"

namespace engine {

/// The parts of a frame, in order. Every one of them runs without a window too.
enum class Phase {
    FrameStart,  ///< Finished loads, paths and read-backs are delivered.
    Input,

    // Once for each physics step that is due.
    FixedUpdate,
    FixedAnimation,
    Physics,
    Contacts,
    FixedRoutines,

    Update,
    Routines,  ///< And tweens.
    Animation,
    LateUpdate,
    FrameEnd,  ///< Scripts have had their say: cameras, particles, UI and sound catch up.

    BeginRender,
    Culling,
    Drawing,
    EndRender,
    Cleanup,  ///< Ends with deferred destruction and scene changes.
};

/// The steps that make up a frame.
class FrameLoop {
public:
    /// Adds a method of `owner`, or a function, that is dropped when `owner` is destroyed. Within a phase, steps run
    /// by rising order and then by tag. Components' own hooks run at order 0, before any other step of that order.
    /// A step added to the phase that is running waits for the next time.
    template <class Owner, class Callback>
    static void Insert(Phase phase, std::string tag, Owner* owner, Callback callback, int order = 0) {
        Current().Add(phase, {order, std::move(tag), Delegate<>(owner, std::move(callback))});
    }
    static void Remove(std::string_view tag);
    static bool Contains(std::string_view tag);

    void Run(Phase phase);

    /// Told how long each step of every phase took, in seconds, for a benchmark that takes frames apart. None by
    /// default, which costs a step one test.
    using StepTimer = void (*)(Phase phase, std::string_view tag, double seconds);
    void SetStepTimer(StepTimer timer) { _stepTimer = timer; }

private:
    struct Step {
        int order;
        std::string tag;
        Delegate<> call;
    };
    struct Steps {
        std::vector<Step> sorted;
        std::vector<Step> added;
    };

    static FrameLoop& Current();
    void Add(Phase phase, Step step);

    std::array<Steps, static_cast<int>(Phase::Cleanup) + 1> _phases;
    StepTimer _stepTimer = nullptr;
};

}  // namespace engine
