#pragma once

#include "engine/base/Curve.h"
#include "game/core/Game.h"

namespace engine {
class Animator;
}

namespace fernwick {

/// A bench for the walk clips: slides its object along a fixed vector at walking or running speed while it faces a
/// chosen way, so that the blend by direction and speed can be held against the real motion.
class AnimationSpeedTester final : public Component {
public:
    static void Describe(Schema<AnimationSpeedTester>& schema);

private:
    void Awake() override;
    void OnEnable() override;
    void OnRootMotion();

    Vec3 _moveVector;               ///< Metres a second at speed 1, in the world.
    float _direction = 0;           ///< -1..1; the object faces a yaw of -180 degrees times this.
    Curve _forwardCurve;            ///< "StrafeForward" by "StrafeDirection".
    Curve _strafeTypeCurve;         ///< "Moving" by speed, 0..1 m/s.
    float _walkSpeed = 1.5f;        ///< Metres a second.
    float _runSpeed = 3;            ///< Metres a second.
    float _velocityLerpSpeed = 10;  ///< Per second.
    float _runFactor = 0;           ///< 0 walks, 1 runs.
    float _runFactorLerpSpeed = 4;  ///< Per second.

    Ref<Animator> _animator;
    float _runFactorLerp = 0;
    Vec3 _lastPosition;
    Vec3 _velocity;
    Vec3 _velocityLerp;
    float _strafeDirection = 180;
};

}  // namespace fernwick
