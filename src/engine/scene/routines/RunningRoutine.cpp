/*
 * Runs a started routine and those it awaits as one chain, going on until it waits, ends or is
 * stopped. A stop can come from the running code itself, so ending and freeing are separate steps.
 */
#include "engine/scene/routines/RunningRoutine.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/TypeName.h"
#include "engine/scene/Time.h"

namespace engine {

RunningRoutine::RunningRoutine(RoutineHost& host, Routine routine)
    : _host(host), _outermost(std::move(routine)), _innermost(_outermost._frame) {
    ++host._routineCount;
    _innermost.promise().running = this;
}

void RunningRoutine::Resume() {
    // Nested routines hand over through this loop, so the stack stays flat and a stop takes hold between them.
    const Random::Drawing drawing(_host.Handle());
    _executing = true;
    _wait = nullptr;
    while (_innermost && !_wait && !_ended) _innermost.resume();
    try {
        // Nothing awaits the outermost routine, so its stored exception is rethrown here.
        _outermost.await_resume();
    } catch (...) {
        Fail();
    }
    _executing = false;
    if (_ended || !_innermost) Stop();
}

void RunningRoutine::ResumeIfDue(Wait::Point point) {
    if (_ended) return;
    if (!_host) return Stop();
    // A frame wait begun in frame 10 is first asked in frame 11.
    if (_wait->GetPoint() != point || (point == Wait::Point::Frame && _waitingSinceFrame == Time::FrameCount())) return;

    bool over = false;
    const Random::Drawing drawing(_host.Handle());
    _executing = true;
    try {
        over = _wait->IsOver();
    } catch (...) {
        Fail();
    }
    _executing = false;
    // After a stop inside IsOver, Resume steps nothing and only frees the frames.
    if (over || _ended) Resume();
}

void RunningRoutine::Stop() {
    if (!std::exchange(_ended, true) && _host) --_host->_routineCount;
    // A frame must not be destroyed while its code runs; Resume calls Stop again afterwards.
    if (!_executing) _outermost = {};
}

void RunningRoutine::WaitFor(const Wait& wait) {
    _wait = &wait;
    _waitingSinceFrame = Time::FrameCount();
}

void RunningRoutine::Fail() {
    const RoutineHost* host = _host;
    Log::CurrentException(host ? "a routine of " + TypeName(typeid(*host)) : "a routine");
    Stop();
}

}  // namespace engine
