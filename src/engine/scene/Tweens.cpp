/*
 * Builds tweens as records in the `TweenPlayer`, each with two callbacks: `begin` reads the value
 * to start from, and `apply` writes the object's value for an eased fraction. Start values
 * therefore must live where both callbacks reach them, either inside the record or in shared
 * memory. Punches and shakes first work out a list of offsets and then play through it, while
 * paths walk along a line of points. Ending and finding tweens goes to the same player, by target.
 */
#include "engine/scene/Tweens.h"

#include "engine/base/Random.h"
#include "engine/scene/tweens/TweenPlayer.h"

namespace engine::Tweens {
namespace {

TweenPlayer& Player() { return GetSystem<TweenPlayer>(); }

/// The point at a fraction of the way through evenly timed stops, slowing into each.
Vec3 Through(std::span<const Vec3> stops, float t) {
    // Four stops make three stretches, so t = 0.5 gives place 1.5: halfway through the stretch
    // from stop 1 to stop 2. At t = 1 the place is 3, and the index is held at 2 so that the last
    // stretch ends exactly on the last stop. There must be at least two stops, or the unsigned
    // `size() - 2` wraps round.
    const float place = Clamp01(t) * static_cast<float>(stops.size() - 1);
    const size_t index = Min(static_cast<size_t>(place), stops.size() - 2);
    return Lerp(stops[index], stops[index + 1], Eased(Ease::OutQuad, place - static_cast<float>(index)));
}

/// Offsets that start and end at zero, with ever smaller swings in between.
template <class Swing>
std::vector<Vec3> DyingSwings(float duration, int vibrato, Swing swing) {
    // With 10 swings a second over 0.5 seconds this is 4, and the swings are weighted 1, 0.75, 0.5
    // and 0.25 between the two zeros. The floor of 2 leaves at least one swing however short the
    // duration, so the division by `count` below is never by zero.
    const int count = Max(static_cast<int>(static_cast<float>(vibrato) * duration), 2) - 1;
    std::vector<Vec3> stops{Vector::Zero};
    for (int i = 0; i < count; ++i) stops.push_back(swing(i) * (1 - static_cast<float>(i) / static_cast<float>(count)));
    stops.push_back(Vector::Zero);
    return stops;
}

std::vector<Vec3> Punches(Vec3 punch, float duration, int vibrato, float elasticity) {
    // Even swings go the full way and odd ones go back by the elastic share; at 0 the odd stops
    // rest at the start and the object only kicks to one side.
    return DyingSwings(duration, vibrato, [&](int i) { return i % 2 == 0 ? punch : -punch * Clamp01(elasticity); });
}

std::vector<Vec3> Shakes(Vec3 strength, float duration, int vibrato) {
    // The random directions are drawn when the tween is made, not while it plays, and `strength`
    // scales each axis separately.
    return DyingSwings(duration, vibrato, [&](int) { return Random::OnUnitSphere() * strength; });
}

/// Calls `apply(start, t)`, with `start` read from the object when the tween begins.
template <class T, class Apply>
Tween FromStart(SceneObject& object, T (SceneObject::*get)() const, float duration, Apply apply) {
    struct Values {
        SceneObject* object;
        T (SceneObject::*get)() const;
        Apply apply;
        T start;
    };
    if constexpr (TweenState::Keeps<Values>) {
        // Kept in the tween, as `To` keeps its ends; swings through a list of stops cannot be.
        TweenState& tween = Player().Create(&object, duration);
        // The callbacks hold a reference to this kept copy, so it must stay in place as long as
        // they can be called. `start` is only a placeholder until `begin` fills it.
        Values& values = tween.Keep(Values{&object, get, apply, T{}});
        tween.apply = [&values](float t) { values.apply(values.start, t); };
        tween.begin = [&values] { values.start = (values.object->*values.get)(); };
        return Tween(tween.Handle());
    } else {
        // Both callbacks are copied into function objects of their own; the shared pointer lets
        // `apply` see what `begin` wrote.
        const auto start = std::make_shared<T>();
        return Custom(
            &object, duration, [start, apply](float t) { apply(*start, t); },
            [start, get, &object] { *start = (object.*get)(); });
    }
}

Tween SwingPosition(SceneObject& object, std::vector<Vec3> stops, float duration) {
    const auto apply = [&object, stops](Vec3 start, float t) { object.SetLocalPosition(start + Through(stops, t)); };
    // Linear, because `Through` already slows into each stop; another ease on top would bend the
    // even timing of the swings.
    return FromStart(object, &SceneObject::LocalPosition, duration, apply).SetEase(Ease::Linear);
}

Tween SwingRotation(SceneObject& object, std::vector<Vec3> stops, float duration) {
    const auto apply = [&object, stops](Quat start, float t) {
        // Multiplying on the right turns the object about its own axes as they stood at the start.
        // The last offset is zero, which brings the starting rotation back.
        object.SetLocalRotation(start * Euler(Through(stops, t)));
    };
    return FromStart(object, &SceneObject::LocalRotation, duration, apply).SetEase(Ease::Linear);
}

Tween SwingScale(SceneObject& object, std::vector<Vec3> stops, float duration) {
    const auto apply = [&object, stops](Vec3 start, float t) { object.SetLocalScale(start + Through(stops, t)); };
    return FromStart(object, &SceneObject::LocalScale, duration, apply).SetEase(Ease::Linear);
}

/// A Catmull-Rom curve through the points, as many short lines.
std::vector<Vec3> Smoothed(std::span<const Vec3> points) {
    constexpr int Pieces = 12;
    // The curve needs a neighbour beyond each end, so the end points stand in for their own
    // missing neighbours.
    const auto at = [&](int index) { return points[Clamp(index, 0, static_cast<int>(points.size()) - 1)]; };
    std::vector<Vec3> line;
    for (int i = 0; i + 1 < static_cast<int>(points.size()); ++i) {
        const Vec3 a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
        for (int piece = 0; piece < Pieces; ++piece) {
            const float t = static_cast<float>(piece) / Pieces;
            line.push_back(b +
                           0.5f * t * (c - a + t * (2.f * a - 5.f * b + 4.f * c - d + t * (3.f * (b - c) + d - a))));
        }
    }
    // The pieces stop at t = 11/12 of each stretch, so the final point has to be added by itself.
    // Three points give 2 * 12 + 1 = 25; a single point comes back alone.
    line.push_back(points.back());
    return line;
}

// Measures by distance rather than by point count, which keeps the pace even over pieces of
// unequal length. With pieces of 3 and 1, a fraction of 0.5 leaves 2 to walk, which is two thirds
// along the first. Fractions of 1 or more give the last point, so an ease that overshoots does not
// carry the object past the end.
Vec3 Along(std::span<const Vec3> line, float fraction) {
    float length = 0;
    for (size_t i = 1; i < line.size(); ++i) length += Distance(line[i - 1], line[i]);
    float left = length * fraction;
    for (size_t i = 1; i < line.size() && fraction < 1; ++i) {
        const float piece = Distance(line[i - 1], line[i]);
        if (left < piece) return Lerp(line[i - 1], line[i], left / piece);
        left -= piece;
    }
    return line.back();
}

/// An object's vector from wherever it is when the tween starts to `to`.
template <Vec3 (SceneObject::*Get)() const, void (SceneObject::*Set)(Vec3)>
Tween VectorTo(SceneObject& object, Vec3 to, float duration) {
    TweenState& tween = Player().Create(&object, duration);
    tween.toVector = to;
    tween.apply = [&object, &tween](float t) {
        (object.*Set)(t == 1 ? tween.toVector : LerpUnclamped(tween.fromVector, tween.toVector, t));
    };
    tween.begin = [&object, &tween] { tween.fromVector = (object.*Get)(); };
    return Tween(tween.Handle());
}

}  // namespace

TweenState& NewState(const Object* target, float duration) { return Player().Create(target, duration); }

Tween Custom(const Object* target, float duration, std::function<void(float)> apply, Tween::Callback begin) {
    TweenState& tween = Player().Create(target, duration);
    tween.apply = std::move(apply);
    tween.begin = std::move(begin);
    return Tween(tween.Handle());
}

Tween Move(SceneObject& object, Vec3 position, float duration) {
    // `SetPosition` converts through the parent on each call, so the path stays in world space
    // even if the parent moves meanwhile.
    return VectorTo<&SceneObject::Position, &SceneObject::SetPosition>(object, position, duration);
}

Tween LocalMove(SceneObject& object, Vec3 position, float duration) {
    return VectorTo<&SceneObject::LocalPosition, &SceneObject::SetLocalPosition>(object, position, duration);
}

Tween Rotate(SceneObject& object, Quat rotation, float duration) {
    return FromStart(object, &SceneObject::Rotation, duration, [&object, rotation](Quat start, float t) {
        object.SetRotation(SlerpUnclamped(start, rotation, t));
    });
}

Tween LocalRotate(SceneObject& object, Quat rotation, float duration) {
    return FromStart(object, &SceneObject::LocalRotation, duration, [&object, rotation](Quat start, float t) {
        object.SetLocalRotation(SlerpUnclamped(start, rotation, t));
    });
}

Tween Spin(SceneObject& object, Vec3 degrees, float duration) {
    // Scales the angles before making the rotation: 720 degrees at t = 0.25 is a half turn.
    // Interpolating between the end rotations would lose the whole turns.
    return FromStart(object, &SceneObject::LocalRotation, duration,
                     [&object, degrees](Quat start, float t) { object.SetLocalRotation(start * Euler(degrees * t)); });
}

Tween Scale(SceneObject& object, Vec3 scale, float duration) {
    return VectorTo<&SceneObject::LocalScale, &SceneObject::SetLocalScale>(object, scale, duration);
}

Tween Scale(SceneObject& object, float scale, float duration) { return Scale(object, Vec3(scale), duration); }

Tween Path(SceneObject& object, std::span<const Vec3> points, float duration, PathShape shape) {
    const auto line = std::make_shared<std::vector<Vec3>>(points.begin(), points.end());
    const auto begin = [&object, line, shape] {
        // The object's position is known only once the tween starts, so it is put in front here,
        // before smoothing, which must see it as the first point. With no points given, the line
        // is that position alone and the object stays put.
        line->insert(line->begin(), object.Position());
        if (shape == PathShape::Smooth) *line = Smoothed(*line);
    };
    return Custom(
        &object, duration, [&object, line](float t) { object.SetPosition(Along(*line, t)); }, begin);
}

Tween Jump(SceneObject& object, Vec3 position, float height, float duration, int hops) {
    const auto apply = [&object, position, height, hops](Vec3 start, float t) {
        const float hop = Repeat(t * static_cast<float>(hops), 1);
        // The parabola 4h(1 - h) is 0 at both ends of a hop and 1 in its middle. With two hops and
        // a height of 2, t = 0.25 is the middle of the first hop, at the full 2 above the straight
        // line.
        object.SetPosition(Lerp(start, position, t) + Vector::Up * (4 * height * hop * (1 - hop)));
    };
    return FromStart(object, &SceneObject::Position, duration, apply).SetEase(Ease::Linear);
}

Tween PunchPosition(SceneObject& object, Vec3 punch, float duration, int vibrato, float elasticity) {
    return SwingPosition(object, Punches(punch, duration, vibrato, elasticity), duration);
}

Tween PunchRotation(SceneObject& object, Vec3 degrees, float duration, int vibrato, float elasticity) {
    return SwingRotation(object, Punches(degrees, duration, vibrato, elasticity), duration);
}

Tween PunchScale(SceneObject& object, Vec3 punch, float duration, int vibrato, float elasticity) {
    return SwingScale(object, Punches(punch, duration, vibrato, elasticity), duration);
}

Tween ShakePosition(SceneObject& object, Vec3 strength, float duration, int vibrato) {
    return SwingPosition(object, Shakes(strength, duration, vibrato), duration);
}

Tween ShakeRotation(SceneObject& object, Vec3 degrees, float duration, int vibrato) {
    return SwingRotation(object, Shakes(degrees, duration, vibrato), duration);
}

Tween ShakeScale(SceneObject& object, Vec3 strength, float duration, int vibrato) {
    return SwingScale(object, Shakes(strength, duration, vibrato), duration);
}

Sequence NewSequence(const Object* target) {
    // A sequence is a record in the same player, made with no duration of its own, and shares its
    // target with the other tweens.
    const Sequence sequence(Player().Create(target, 0).Handle());
    sequence.SetEase(Ease::Linear);
    return sequence;
}

Tween DelayedCall(const Object* target, float seconds, Tween::Callback callback) {
    // There is nothing to apply: the duration is the wait, and completion makes the call.
    return Custom(target, seconds, {}).SetRealTime().OnComplete(std::move(callback));
}

int Kill(const Object& target) { return Player().EndAll(&target, &TweenState::Kill); }

int Complete(const Object& target) { return Player().EndAll(&target, &TweenState::Complete); }

// A null target stands for all targets; the member function passed along decides how each tween
// ends.
int KillAll() { return Player().EndAll(nullptr, &TweenState::Kill); }

int CompleteAll() { return Player().EndAll(nullptr, &TweenState::Complete); }

bool IsTweening(const Object& target) { return Player().IsTweening(target); }

}  // namespace engine::Tweens
