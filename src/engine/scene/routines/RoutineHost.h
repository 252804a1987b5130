#pragma once

#include "engine/scene/routines/Routine.h"

namespace engine {

/// An object that can run routines. They end when it is destroyed, and a component's when its object goes inactive.
class RoutineHost : public Object {
public:
    ~RoutineHost() override;

    /// Runs the routine up to its first wait before returning. On an inactive object it warns and does nothing.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops the routine that the handle stands for, if any, and starts this one in its place.
    void RestartRoutine(RoutineHandle& handle, Routine routine);
    void StopAllRoutines();

private:
    friend class RoutineScheduler;
    friend class RunningRoutine;

    virtual bool CanRunRoutines() const { return true; }

    int _routineCount = 0;
};

}  // namespace engine
