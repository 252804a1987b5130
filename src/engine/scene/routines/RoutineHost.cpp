#include "engine/scene/routines/RoutineHost.h"

#include "engine/base/Log.h"
#include "engine/base/TypeName.h"
#include "engine/scene/routines/RoutineScheduler.h"

namespace engine {

RoutineHost::~RoutineHost() { StopAllRoutines(); }

RoutineHandle RoutineHost::StartRoutine(Routine routine) {
    RoutineHandle handle;
    RestartRoutine(handle, std::move(routine));
    return handle;
}

void RoutineHost::RestartRoutine(RoutineHandle& handle, Routine routine) {
    handle.Stop();
    if (!CanRunRoutines()) {
        Log::Warning("{} cannot start a routine while its object is inactive", TypeName(typeid(*this)));
    } else if (!routine.await_ready()) {
        GetSystem<RoutineScheduler>().Start(*this, std::move(routine), handle);
    }
}

void RoutineHost::StopAllRoutines() {
    // The scheduler stops every routine before it goes, so it is there for as long as any is running.
    if (_routineCount > 0) GetSystem<RoutineScheduler>().StopAllOf(*this);
}

}  // namespace engine
