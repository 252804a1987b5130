#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Lets the player look about from the VIP seat by dragging, within limits round where the view started. Every finger
/// on the screen counts, the one on the use button too.
class VipCameraRotator final : public Component {
public:
    static void Describe(Schema<VipCameraRotator>& schema);

    /// Starting takes the present view as its middle; stopping puts the view back there.
    void SetActive(bool value);
    /// Into (-180, 180]; values below -180 are left as they are.
    static float NormalizeAngle(float angle);

private:
    void Update() override;
    Vec2 FingerMovement();

    float _rotationSpeed = 0.12f;  ///< Degrees for each pixel that a finger moves.
    float _pitchClamp = 60;        ///< Degrees up or down at most.
    float _yawClamp = 90;          ///< Degrees to either side at most; 0 or less for no limit.

    bool _active = false;
    Quat _baseRotation = IdentityRotation;
    float _baseYaw = 0;
    float _yaw = 0;
    float _pitch = 0;
    std::vector<std::pair<int, Vec2>> _lastFingers;
};

}  // namespace fernwick
