#pragma once

#include <memory>
#include <vector>

#include "engine/scene/System.h"
#include "engine/scene/routines/RunningRoutine.h"

namespace engine {

/// Resumes the waiting routines, in the order they were started. Those that have ended are kept, to run the next ones.
class RoutineScheduler final : public System {
public:
    RoutineScheduler();
    ~RoutineScheduler() override;

    /// Sets `handle` before the routine's first step, which may already stop or replace it.
    void Start(RoutineHost& host, Routine routine, RoutineHandle& handle);
    void StopAllOf(const RoutineHost& host);

private:
    void ResumeDue(Wait::Point point);

    std::vector<std::unique_ptr<RunningRoutine>> _routines;
    std::vector<std::unique_ptr<RunningRoutine>> _spare;
};

}  // namespace engine
