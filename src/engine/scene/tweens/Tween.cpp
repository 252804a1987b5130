/*
 * Forwards settings, callbacks and commands from a copyable handle to the `TweenState` behind it,
 * which is looked up afresh so that calls on an ended tween have no effect. A sequence is a tween
 * whose state holds parts: its methods work out a start time and go through `Insert`, except for
 * `AppendInterval`, which only lengthens the timeline.
 */
#include "engine/scene/tweens/Tween.h"

#include "engine/scene/tweens/TweenPlayer.h"

namespace engine {
namespace {

template <class Value, class Given>
void Set(TweenState* state, Value TweenState::*setting, Given&& value) {
    if (state) state->*setting = std::forward<Given>(value);
}

}  // namespace

TweenState* Tween::State() const {
    auto* state = static_cast<TweenState*>(_state.Get());
    // A killed state stays in memory until the player makes it into another tween, so finding the
    // object is not enough.
    return state && state->IsActive() ? state : nullptr;
}

Tween Tween::SetEase(Ease ease) const {
    Set(State(), &TweenState::ease, ease);
    return *this;
}

Tween Tween::SetEase(const Curve& curve) const {
    Set(State(), &TweenState::curve, curve);
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    Set(State(), &TweenState::delay, seconds);
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    // Zero would never equal the number of loops done, which is at least 1 when compared, and the
    // tween would not finish.
    Set(State(), &TweenState::loops, count == 0 ? 1 : count);
    Set(State(), &TweenState::loopType, type);
    return *this;
}

Tween Tween::SetRealTime(bool realTime) const {
    Set(State(), &TweenState::realTime, realTime);
    return *this;
}

Tween Tween::OnStart(Callback callback) const {
    Set(State(), &TweenState::onStart, std::move(callback));
    return *this;
}

Tween Tween::OnUpdate(Callback callback) const {
    Set(State(), &TweenState::onUpdate, std::move(callback));
    return *this;
}

Tween Tween::OnLoop(Callback callback) const {
    Set(State(), &TweenState::onLoop, std::move(callback));
    return *this;
}

Tween Tween::OnComplete(Callback callback) const {
    Set(State(), &TweenState::onComplete, std::move(callback));
    return *this;
}

Tween Tween::OnKill(Callback callback) const {
    Set(State(), &TweenState::onKill, std::move(callback));
    return *this;
}

bool Tween::IsActive() const { return State() != nullptr; }

void Tween::SetPaused(bool paused) const { Set(State(), &TweenState::paused, paused); }

void Tween::Kill() const {
    if (TweenState* state = State()) state->Kill();
}

void Tween::Complete() const {
    if (TweenState* state = State()) state->Complete();
}

Sequence Sequence::Append(Tween tween) const {
    TweenState* state = State();
    // Appending 2 s to a sequence of 3 s starts at 3 and makes it 5 s long; a `Join` after that
    // starts at 3 too.
    return state ? Insert(state->lastAppendedAt = state->duration, tween) : *this;
}

Sequence Sequence::Join(Tween tween) const { return State() ? Insert(State()->lastAppendedAt, tween) : *this; }

Sequence Sequence::Insert(float time, Tween tween) const {
    // The part's delay, length and loops are read now to extend the sequence, so they have to be
    // set before it is added.
    if (State() && tween.State()) State()->Adopt(time, *tween.State());
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (TweenState* state = State()) state->lastAppendedAt = std::exchange(state->duration, state->duration + seconds);
    return *this;
}

Sequence Sequence::AppendCallback(Callback callback) const {
    TweenState* state = State();
    return state ? InsertCallback(state->lastAppendedAt = state->duration, std::move(callback)) : *this;
}

Sequence Sequence::InsertCallback(float time, Callback callback) const {
    // Checked before the tween is made, since without a sequence the player would play it, and
    // call the callback, on its own.
    if (!State()) return *this;
    const Tween instant(GetSystem<TweenPlayer>().Create(nullptr, 0).Handle());
    return Insert(time, instant.OnComplete(std::move(callback)));
}

}  // namespace engine
