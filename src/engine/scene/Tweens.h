#pragma once

#include <span>

#include "engine/base/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/tweens/Tween.h"
#include "engine/scene/tweens/TweenState.h"

/// Makes tweens. Each has a target, dies with it and can be found by it; it plays on while the target is inactive.
/// A tween runs on game time from the next frame, and reads the value it starts from only then.
namespace engine::Tweens {

/// Calls `begin` once, then `apply` with the eased fraction.
Tween Custom(const Object* target, float duration, std::function<void(float)> apply, Tween::Callback begin = {});

/// Calls `set` with a number, vector, rotation or colour on its way between the two.
template <class T, class Set>
Tween Value(const Object* target, T from, std::type_identity_t<T> to, float duration, Set set) {
    return Custom(target, duration, [=](float t) { set(t == 1 ? to : static_cast<T>(LerpUnclamped(from, to, t))); });
}

/// The record of a new tween, for the makers here that keep their values in it.
TweenState& NewState(const Object* target, float duration);

/// The same, from wherever `get` says it is when the tween starts.
template <class Get, class Set, class T = std::remove_cvref_t<std::invoke_result_t<Get>>>
Tween To(const Object* target, Get get, Set set, std::type_identity_t<T> to, float duration) {
    struct Values {
        Get get;
        Set set;
        T from;
        T to;
    };
    if constexpr (TweenState::Keeps<Values>) {
        // The getter, setter and both ends in the tween's own room: its callbacks hold only where they are.
        TweenState& tween = NewState(target, duration);
        Values& values = tween.Keep(Values{get, set, T{}, to});
        tween.apply = [&values](float t) {
            values.set(t == 1 ? values.to : static_cast<T>(LerpUnclamped(values.from, values.to, t)));
        };
        tween.begin = [&values] { values.from = values.get(); };
        return Tween(tween.Handle());
    } else {
        const auto from = std::make_shared<T>();
        return Custom(
            target, duration, [=](float t) { set(t == 1 ? to : static_cast<T>(LerpUnclamped(*from, to, t))); },
            [=] { *from = get(); });
    }
}

/// Through an object's getter and setter: `Tweens::To(*_group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 0, 0.3f)`.
template <class Target, class Get, class Set, class T = std::remove_cvref_t<std::invoke_result_t<Get, Target&>>>
requires std::is_member_function_pointer_v<Get> Tween To(Target& target, Get get, Set set, std::type_identity_t<T> to,
                                                         float duration) {
    return To(
        &target, [&target, get] { return (target.*get)(); }, [&target, set](T value) { (target.*set)(value); }, to,
        duration);
}

Tween Move(SceneObject& object, Vec3 position, float duration);
Tween LocalMove(SceneObject& object, Vec3 position, float duration);
/// The short way round.
Tween Rotate(SceneObject& object, Quat rotation, float duration);
Tween LocalRotate(SceneObject& object, Quat rotation, float duration);
/// By Euler angles about its own axes, which may be several turns.
Tween Spin(SceneObject& object, Vec3 degrees, float duration);
Tween Scale(SceneObject& object, Vec3 scale, float duration);
Tween Scale(SceneObject& object, float scale, float duration);

enum class PathShape { Straight, Smooth };
/// From where it is through these world points, at an even pace.
Tween Path(SceneObject& object, std::span<const Vec3> points, float duration, PathShape shape = PathShape::Smooth);
/// To a world point in `hops` arcs of this height.
Tween Jump(SceneObject& object, Vec3 position, float height, float duration, int hops = 1);

/// A kick that swings back and forth `vibrato` times a second and dies away. `elasticity`, in 0..1, is how far it
/// swings to the other side. All are local, and end where they began.
Tween PunchPosition(SceneObject& object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(SceneObject& object, Vec3 degrees, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(SceneObject& object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
/// The same, to random places within `strength`.
Tween ShakePosition(SceneObject& object, Vec3 strength, float duration, int vibrato = 10);
Tween ShakeRotation(SceneObject& object, Vec3 degrees, float duration, int vibrato = 10);
Tween ShakeScale(SceneObject& object, Vec3 strength, float duration, int vibrato = 10);

Sequence NewSequence(const Object* target);
/// On real time, unless `SetRealTime(false)` says otherwise.
Tween DelayedCall(const Object* target, float seconds, Tween::Callback callback);

/// These count the tweens that they end. The parts of a sequence end only with it.
int Kill(const Object& target);
int Complete(const Object& target);
int KillAll();
int CompleteAll();
bool IsTweening(const Object& target);

}  // namespace engine::Tweens
