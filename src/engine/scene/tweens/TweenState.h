#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/base/Curve.h"
#include "engine/scene/tweens/Tween.h"

namespace engine {

/// One tween or sequence. `TweenPlayer` owns it, and lets go of it only between updates, so callbacks may kill
/// anything. A tween that has ended is kept for the next one that is made.
class TweenState final : public Object {
public:
    TweenState(const Object* target, float seconds);

    /// Lets go of what the callbacks hold, once the tween has ended.
    void Release();
    /// Starts again as a new tween under a new handle, as though just made, keeping only the room of its parts.
    void Reuse(const Object* target, float seconds);
    /// Room for the parts of a usual sequence, made with the tween so that whichever it becomes, it has it.
    void ReserveParts();

    bool IsActive() const { return !_killed && !HasLostTarget(); }
    bool IsKilled() const { return _killed; }
    bool IsInSequence() const { return _inSequence; }
    bool HasTarget(const Object& object) const { return _target == object.Handle(); }

    void Advance(float seconds);
    void Complete();
    void Kill();
    /// Makes the other tween a part of this sequence.
    void Adopt(float time, TweenState& part);

    float duration;  ///< Of one loop.
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::optional<Curve> curve;
    bool realTime = false;
    bool paused = false;
    float lastAppendedAt = 0;
    int createdInFrame = 0;

    /// Reads the value to start from, when the tween first plays.
    Tween::Callback begin;
    std::function<void(float eased)> apply;
    /// The two ends of a move, turn or scale of an object, kept here so that its callbacks hold only the object and
    /// the tween: small enough to be kept in place, so that making one allocates nothing.
    Vec3 fromVector{}, toVector{};
    Tween::Callback onStart, onUpdate, onLoop, onComplete, onKill;

    /// Whether a tween can keep these in its own room, which holds what needs nothing done to let it go: numbers,
    /// vectors, references and such, and not a list.
    static constexpr size_t RoomBytes = 96;
    template <class Values>
    static constexpr bool Keeps = std::is_trivially_destructible_v<Values> && sizeof(Values) <= RoomBytes &&
                                  alignof(Values) <= 16;
    /// Keeps what a tween between two values reads and writes, and the value it starts from, in the tween's own room,
    /// so that its callbacks hold no more than where they are and making it allocates nothing. They stay there until
    /// the tween is made again.
    template <class Values>
    requires Keeps<Values> Values& Keep(const Values& values) {
        return *std::construct_at(reinterpret_cast<Values*>(_room.data()), values);
    }

private:
    struct Part {
        float start;
        Ref<TweenState> tween;
    };

    bool HasLostTarget() const { return _target.id != 0 && !_target.Get(); }
    float TotalDuration() const { return delay + duration * static_cast<float>(Max(loops, 1)); }
    /// Plays forwards to this time since the start of the delay.
    void PlayTo(float time);
    /// Shows an earlier time, without callbacks.
    void RewindTo(float time);
    void Show(int loop, float timeInLoop);
    void Raise(const Tween::Callback& callback) const;

    ObjectHandle _target;
    alignas(16) std::array<std::byte, RoomBytes> _room;
    std::vector<Part> _parts;
    float _elapsed = 0;
    float _shownTime = 0;
    int _loopsDone = 0;
    bool _begun = false;
    bool _finished = false;
    bool _killed = false;
    bool _inSequence = false;
};

}  // namespace engine
