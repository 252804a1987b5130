#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"

namespace fernwick {

/// Runs its object round and round a closed, smooth loop through its points, one lap every so many seconds, facing
/// backwards along the way, as the cockroach model is built.
class PathRepeater final : public Component {
public:
    static void Describe(Schema<PathRepeater>& schema);

    float Duration() const { return _duration; }
    /// Of the straight lines between the points, round to the first again.
    float PathLength() const { return _pathLength; }
    float PathVelocity() const { return _pathVelocity; }
    bool IsMoving() const { return _tween.IsActive(); }

    void StartMoving();
    void StopMoving() { _tween.Kill(); }

private:
    void Awake() override;
    void Start() override { StartMoving(); }
    void OnDestroy() override { StopMoving(); }

    /// The loop's point at `distance` along it.
    Vec3 At(float distance) const;

    float _duration = 3;  ///< Seconds a lap.
    std::vector<Ref<SceneObject>> _pathPoints;

    std::vector<Vec3> _points;  ///< Closed: the first again at the end.
    float _pathLength = 0;
    float _pathVelocity = 0;
    std::vector<Vec3> _curve;  ///< The smooth loop, sampled.
    std::vector<float> _curveLengths;
    Tween _tween;
};

}  // namespace fernwick
