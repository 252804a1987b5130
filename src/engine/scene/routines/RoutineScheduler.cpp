#include "engine/scene/routines/RoutineScheduler.h"

#include <memory>

#include "engine/scene/FrameLoop.h"

namespace engine {

RoutineScheduler::RoutineScheduler() {
    constexpr size_t Room = 512;  // more than the club runs at once
    constexpr int AfterTheRest = 1000;
    _routines.reserve(Room);
    _spare.reserve(Room);
    FrameLoop::Insert(Phase::FixedRoutines, "Routines", this, [this] { ResumeDue(Wait::Point::FixedStep); });
    FrameLoop::Insert(Phase::Routines, "Routines", this, [this] { ResumeDue(Wait::Point::Frame); });
    FrameLoop::Insert(
        Phase::EndRender, "Routines", this, [this] { ResumeDue(Wait::Point::EndOfFrame); }, AfterTheRest);
}

RoutineScheduler::~RoutineScheduler() {
    for (size_t i = 0; i < _routines.size(); ++i) _routines[i]->Stop();
}

void RoutineScheduler::Start(RoutineHost& host, Routine routine, RoutineHandle& handle) {
    if (_spare.empty()) {
        _routines.push_back(std::make_unique<RunningRoutine>(host, std::move(routine)));
    } else {
        // Made again in place, under a new handle, so that the old handles read as ended.
        RunningRoutine* reused = _routines.emplace_back(std::move(_spare.back())).get();
        _spare.pop_back();
        std::destroy_at(reused);
        std::construct_at(reused, host, std::move(routine));
    }
    RunningRoutine& running = *_routines.back();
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
    // The rest keep their order. Freeing a frame may start routines, which join the end.
    size_t kept = 0;
    for (size_t i = 0; i < _routines.size(); ++i) {
        if (_routines[i]->HasEnded()) {
            _routines[i]->Stop();  // frees its frames, if a stop from inside it left them
            _spare.push_back(std::move(_routines[i]));
        } else {
            std::swap(_routines[kept++], _routines[i]);
        }
    }
    _routines.resize(kept);
}

}  // namespace engine
