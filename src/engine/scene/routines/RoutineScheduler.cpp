#include "engine/scene/routines/RoutineScheduler.h"

#include "engine/scene/FrameLoop.h"

namespace engine {

RoutineScheduler::RoutineScheduler() {
    constexpr int AfterTheRest = 1000;
    FrameLoop::Insert(Phase::FixedRoutines, "Routines", this, [this] { ResumeDue(Wait::Point::FixedStep); });
    FrameLoop::Insert(Phase::Routines, "Routines", this, [this] { ResumeDue(Wait::Point::Frame); });
    FrameLoop::Insert(
        Phase::EndRender, "Routines", this, [this] { ResumeDue(Wait::Point::EndOfFrame); }, AfterTheRest);
}

RoutineScheduler::~RoutineScheduler() {
    for (size_t i = 0; i < _routines.size(); ++i) _routines[i]->Stop();
}

void RoutineScheduler::Start(RoutineHost& host, Routine routine, RoutineHandle& handle) {
    RunningRoutine& running = *_routines.emplace_back(std::make_unique<RunningRoutine>(host, std::move(routine)));
    handle = RoutineHandle(running.Handle());
    running.Resume();
}

void RoutineScheduler::StopAllOf(const RoutineHost& host) {
    for (size_t i = 0; i < _routines.size() && host._routineCount > 0; ++i) {
        if (_routines[i]->IsHostedBy(host)) _routines[i]->Stop();
    }
}

void RoutineScheduler::ResumeDue(Wait::Point point) {
    // Those that are started on the way have had their turn.
    const size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) _routines[i]->ResumeIfDue(point);
    std::erase_if(_routines, [](const auto& routine) { return routine->HasEnded(); });
}

}  // namespace engine
