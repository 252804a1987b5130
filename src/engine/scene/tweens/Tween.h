#pragma once

#include <functional>

#include "engine/scene/routines/Routine.h"
#include "engine/scene/tweens/Ease.h"

namespace engine {

class Curve;
class TweenState;

enum class LoopType { Restart, Yoyo };

/// Stands for a tween made by `Tweens`. Copy it freely; every call on one that has ended does nothing.
/// A routine can await it.
class Tween {
public:
    using Callback = std::function<void()>;
    static constexpr int Forever = -1;

    Tween() = default;
    explicit Tween(ObjectHandle state) : _state(state) {}

    /// Out-quad by default; linear for a sequence.
    Tween SetEase(Ease ease) const;
    Tween SetEase(const Curve& curve) const;
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// A tween on real time goes on while the game is paused.
    Tween SetRealTime(bool realTime = true) const;

    /// After the delay.
    Tween OnStart(Callback callback) const;
    Tween OnUpdate(Callback callback) const;
    Tween OnLoop(Callback callback) const;
    Tween OnComplete(Callback callback) const;
    /// However it ends, unless its target is gone.
    Tween OnKill(Callback callback) const;

    /// True until it completes or is killed.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    void SetPaused(bool paused) const;
    /// Leaves things where they are.
    void Kill() const;
    /// Jumps to the end, with its callbacks. An endless tween is killed.
    void Complete() const;

    auto operator co_await() const {
        return While([tween = *this] { return tween.IsActive(); });
    }

protected:
    friend class Sequence;

    /// Null once it has ended.
    TweenState* State() const;

private:
    ObjectHandle _state;
};

/// Tweens and callbacks on one timeline. A tween that is added belongs to the sequence from then on.
class Sequence : public Tween {
public:
    using Tween::Tween;

    Sequence Append(Tween tween) const;
    /// Starts together with whatever was appended last.
    Sequence Join(Tween tween) const;
    Sequence Insert(float time, Tween tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(Callback callback) const;
    Sequence InsertCallback(float time, Callback callback) const;
};

}  // namespace engine
