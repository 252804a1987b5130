#pragma once

#include "game/core/Game.h"

namespace engine {
class ArticulationBody;
class AvoidanceAgent;
}  // namespace engine

namespace fernwick {

/// Makes a movable thing on an articulation body, such as a potted plant, an obstacle that walking guests steer round:
/// whenever it has moved by more than a little, the avoidance agent beside it is told where it now stands.
class PlantRVOAgent final : public Component {
public:
    static void Describe(Schema<PlantRVOAgent>& schema);

    Vec3 GetCurrentPosition() const;
    void EnableRVO();
    void DisableRVO();
    void ForceUpdatePosition();

private:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void PassOn(Vec3 position);
    bool IsReady() const;

    float _movementThreshold = 0.01f;  ///< Metres: less is not passed on.
    int _updateInterval = 1;           ///< Physics steps between two checks; below 2, every step.
    bool _useFastPosition = false;     ///< The object's position rather than the body's centre of mass.

    Ref<engine::AvoidanceAgent> _agent;
    Ref<engine::ArticulationBody> _body;
    Vec3 _lastRVOPosition;
    int _frameCounter = 0;
    float _movementThresholdSqr = 0;
};

}  // namespace fernwick
