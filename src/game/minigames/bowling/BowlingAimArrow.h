#pragma once

#include "engine/base/Curve.h"
#include "game/core/Game.h"

namespace engine {
class LineRenderer;
}

namespace fernwick {

class BowlingConfig;

/// The arrow on the lane that swings from side to side before a throw of the bowling game; the throw button fixes it,
/// and the ball goes the way it then points.
class BowlingAimArrow final : public Component {
public:
    static void Describe(Schema<BowlingAimArrow>& schema);

    void BeginAim();
    void Lock();
    void Hide();
    void HideImmediate();
    void SetLineVisible(bool visible);
    void ApplyLinePositions();

    bool IsSweeping() const { return _isSweeping; }
    Vec3 LockedDirection() const { return _lockedDirection; }
    Vec3 LaunchOrigin() const { return _pivot->Position(); }
    /// Degrees about the pivot's vertical axis, from its rest.
    float Angle() const;

private:
    void Awake() override;
    void Update() override;
    void SetAngle(float degrees);

    Ref<SceneObject> _pivot;
    Ref<LineRenderer> _line;
    Asset<BowlingConfig> config;

    bool _isSweeping = false;
    float _sweepTime = 0;
    Curve _activeSweepCurve;
    Vec3 _lockedDirection{0, 0, 1};
};

}  // namespace fernwick
