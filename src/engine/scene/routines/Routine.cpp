#include "engine/scene/routines/Routine.h"

#include "engine/scene/Time.h"
#include "engine/scene/routines/RunningRoutine.h"

namespace engine {
namespace {

/// Keeps a wait of a whole number of frames from lasting one more through rounding.
constexpr double Tolerance = 1e-4;

double Now(bool realTime) { return realTime ? Time::Real() : Time::Now(); }

}  // namespace

Routine::~Routine() {
    if (_frame) _frame.destroy();
}

void Routine::await_suspend(Frame caller) const noexcept {
    _frame.promise().caller = caller;
    _frame.promise().running = caller.promise().running;
    caller.promise().running->ContinueWith(_frame);
}

void Routine::await_resume() const {
    if (_frame && _frame.promise().exception) std::rethrow_exception(_frame.promise().exception);
}

void Routine::promise_type::Return::await_suspend(Frame frame) const noexcept {
    frame.promise().running->ContinueWith(frame.promise().caller);
}

void Wait::await_suspend(Routine::Frame frame) const noexcept { frame.promise().running->WaitFor(*this); }

TimedWait::TimedWait(float seconds, bool realTime) : _end(Now(realTime) + seconds - Tolerance), _realTime(realTime) {}

bool TimedWait::IsOver() const { return Now(_realTime) >= _end; }

bool RoutineHandle::IsRunning() const {
    const auto* routine = static_cast<RunningRoutine*>(_routine.Get());
    return routine && !routine->HasEnded();
}

void RoutineHandle::Stop() const {
    if (auto* routine = static_cast<RunningRoutine*>(_routine.Get())) routine->Stop();
}

}  // namespace engine
