/*
 * Moves an object round a closed curve at an even pace. Awake turns the points into a sampled
 * Catmull-Rom loop with a running length for each sample; At reads a position from those by
 * distance, and the endless tween of StartMoving asks At for its share of the lap. Awake must come
 * first.
 */
#include "game/messes/cockroaches/PathRepeater.h"

#include "engine/scene/Tweens.h"

namespace fernwick {
namespace {

constexpr int Subdivisions = 5;
/// How far ahead it looks for its heading, as a share of a lap.
constexpr float LookAhead = 0.0001f;

// Gives from at t = 0 and to at t = 1; the outer two points only shape the slope, so neighbouring
// spans join smoothly.
Vec3 CatmullRom(Vec3 before, Vec3 from, Vec3 to, Vec3 after, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * from) + (to - before) * t + (2.0f * before - 5.0f * from + 4.0f * to - after) * t2 +
                   (3.0f * from - before - 3.0f * to + after) * t3);
}

}  // namespace

void PathRepeater::Describe(Schema<PathRepeater>& schema) {
    schema.Field("duration", &PathRepeater::_duration).Field("pathPoints", &PathRepeater::_pathPoints);
}

void PathRepeater::Awake() {
    for (const Ref<SceneObject>& point : _pathPoints) {
        if (point) _points.push_back(point->Position());
    }
    if (_points.empty()) return;
    _points.push_back(_points.front());
    for (size_t i = 1; i < _points.size(); ++i) _pathLength += Distance(_points[i - 1], _points[i]);
    _pathVelocity = _duration > 0 ? _pathLength / _duration : 0;

    // The closed smooth loop through the points, sampled evenly in each span.
    const int count = static_cast<int>(_points.size()) - 1;
    // Wraps an index either way round the loop. With 4 points, -1 gives 3 and 5 gives 1; adding
    // count is needed because % keeps the sign in C++.
    const auto point = [&](int index) { return _points[static_cast<size_t>(((index % count) + count) % count)]; };
    for (int span = 0; span < count; ++span) {
        for (int step = 0; step < Subdivisions; ++step) {
            _curve.push_back(CatmullRom(point(span - 1), point(span), point(span + 1), point(span + 2),
                                        static_cast<float>(step) / Subdivisions));
        }
    }
    _curve.push_back(_curve.front());
    _curveLengths.push_back(0);
    for (size_t i = 1; i < _curve.size(); ++i)
        _curveLengths.push_back(_curveLengths.back() + Distance(_curve[i - 1], _curve[i]));
}

Vec3 PathRepeater::At(float distance) const {
    const float total = _curveLengths.back();
    distance = total > 0 ? distance - std::floor(distance / total) * total : 0;
    // Finds the first sample beyond the distance. With lengths 0, 2 and 5, a distance of 3 finds
    // 5, and the result lies a third of the way from the second sample to the third.
    const auto next = std::ranges::upper_bound(_curveLengths, distance);
    if (next == _curveLengths.begin()) return _curve.front();
    if (next == _curveLengths.end()) return _curve.back();
    const size_t index = static_cast<size_t>(next - _curveLengths.begin());
    const float span = _curveLengths[index] - _curveLengths[index - 1];
    return Lerp(_curve[index - 1], _curve[index], span > 0 ? (distance - _curveLengths[index - 1]) / span : 0);
}

void PathRepeater::StartMoving() {
    StopMoving();
    // At needs a filled length table, which is lacking when no points were set.
    if (_curve.size() < 2 || _duration <= 0) return;
    Owner().SetPosition(_points.front());
    const float total = _curveLengths.back();
    _tween = Tweens::Custom(this, _duration,
                            [this, total](float t) {
                                const Vec3 here = At(t * total);
                                const Vec3 ahead = At((t + LookAhead) * total) - here;
                                Owner().SetPosition(here);
                                if (Length(ahead) > 0.00001f)
                                    Owner().SetRotation(LookRotation(-Normalized(ahead), Vector::Up));
                            })
                 .SetEase(Ease::Linear)
                 .SetLoops(Tween::Forever, LoopType::Restart);
}

}  // namespace fernwick
