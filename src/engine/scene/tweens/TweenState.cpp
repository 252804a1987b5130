/*
 * Plays one tween, or a sequence as a tree of them. `Advance` adds up time, `PlayTo` splits it
 * into finished loops and a rest, and `Show` applies the eased value and passes the time on to the
 * parts. Going backwards, in a yoyo or when a loop restarts, parts get `RewindTo` instead, which
 * lets finished ones play again. Callbacks may kill the tween midway, hence the repeated
 * `IsActive` checks.
 */
#include "engine/scene/tweens/TweenState.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace engine {
namespace {

/// Keeps a tween of a whole number of frames from lasting one more through rounding.
constexpr float Tolerance = 1e-4f;

}  // namespace

TweenState::TweenState(const Object* target, float seconds) : duration(Max(seconds, 0.0f)), _target(HandleOf(target)) {}

void TweenState::Release() {
    begin = {};
    apply = {};
    onStart = onUpdate = onLoop = onComplete = onKill = {};
    _parts.clear();
}

void TweenState::Reuse(const Object* target, float seconds) {
    // Moved out because destroying the object would free the vector's storage.
    std::vector<Part> room = std::move(_parts);
    room.clear();
    std::destroy_at(this);
    std::construct_at(this, target, seconds);
    _parts = std::move(room);
}

void TweenState::ReserveParts() {
    constexpr size_t UsualParts = 4;
    _parts.reserve(UsualParts);
}

void TweenState::Advance(float seconds) {
    try {
        PlayTo(_elapsed += seconds);
    } catch (...) {
        Log::CurrentException("a tween");
        Kill();
    }
    if (_finished) Kill();
}

void TweenState::Complete() {
    if (loops != Tween::Forever) Advance(TotalDuration());
    Kill();
}

void TweenState::Kill() {
    // Marked first, so that a kill from within `onKill` returns at once. `Raise` refuses a killed
    // tween, which is why `onKill` is called directly below.
    if (std::exchange(_killed, true)) return;
    for (const Part& part : _parts) {
        if (part.tween) part.tween->Kill();
    }
    if (onKill && !HasLostTarget()) {
        const Random::Drawing drawing(_target);
        Guarded("a tween's callback", onKill);
    }
}

void TweenState::Adopt(float time, TweenState& part) {
    part._inSequence = true;
    // A timeline needs an end, so an endless part plays once.
    part.loops = Max(part.loops, 1);
    duration = Max(duration, time + part.TotalDuration());
    _parts.insert(std::ranges::upper_bound(_parts, time, {}, &Part::start), {time, part});
}

void TweenState::PlayTo(float time) {
    time -= delay;
    if (_finished || !IsActive() || time < -Tolerance) return;
    if (!std::exchange(_begun, true)) {
        Raise(onStart);
        if (begin && IsActive()) begin();
    }

    // With loops of 0.5 s, 1.2 s reaches 2. At zero length there is nothing to divide by: a finite
    // tween reaches all its loops at once, an endless one does one per call.
    const int loopsReached = duration > 0 ? FloorToInt((time + Tolerance) / duration) : Max(loops, _loopsDone + 1);
    while (_loopsDone < loopsReached && !_finished && IsActive()) {
        const int loop = _loopsDone++;
        _finished = _loopsDone == loops;
        Show(loop, duration);
        Raise(onLoop);
        // Takes the parts back to before their start, so that they play again in the next loop.
        if (!_finished && loopType == LoopType::Restart) Show(0, -1);
    }
    // The tolerance can count a loop slightly early, and `Show` would take the negative rest for a
    // time before the start.
    if (!_finished) Show(_loopsDone, Max(time - duration * static_cast<float>(_loopsDone), 0.0f));
    Raise(onUpdate);
    if (_finished) Raise(onComplete);
}

void TweenState::RewindTo(float time) {
    time -= delay;
    if (!_begun || time > duration * static_cast<float>(loops)) return;
    // At the very end of 3 loops of 2 s, 6 / 2 gives 3, which is clamped to loop 2 and shown at
    // its full 2 s.
    _loopsDone = duration > 0 ? Clamp(FloorToInt(time / duration), 0, loops - 1) : 0;
    _finished = false;
    Show(_loopsDone, time - duration * static_cast<float>(_loopsDone));
}

// A negative time is before the start, where even a callback at time zero has yet to happen.
void TweenState::Show(int loop, float timeInLoop) {
    if (!IsActive()) return;
    float t = duration > 0 ? Clamp01(timeInLoop / duration) : (timeInLoop < 0 ? 0.0f : 1.0f);
    if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
    const float eased = curve ? curve->Evaluate(t * curve->EndTime()) : Eased(ease, t);
    if (apply) apply(eased);

    const float time = timeInLoop < 0 ? -1 : eased * duration;
    const bool backwards = time < std::exchange(_shownTime, time);
    for (size_t i = 0; i < _parts.size() && IsActive(); ++i) {
        // Copied, since a callback in the part may add to this sequence and move the vector's
        // elements.
        const Part part = _parts[backwards ? _parts.size() - 1 - i : i];
        if (!part.tween) continue;
        if (backwards) {
            part.tween->RewindTo(time - part.start);
        } else {
            part.tween->PlayTo(time - part.start);
        }
    }
}

void TweenState::Raise(const Tween::Callback& callback) const {
    if (!callback || !IsActive()) return;
    const Random::Drawing drawing(_target);
    Guarded("a tween's callback", callback);
}

}  // namespace engine
