#pragma once

#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class PersistentUpdateService;

/// Walks its object from one of a few points to another, chosen at random, pausing a moment at each. The model faces
/// backwards: its forward axis points away from where it goes.
class RandomizedPathRepeater final : public Component {
public:
    static void Describe(Schema<RandomizedPathRepeater>& schema);

    float MoveSpeed() const { return _moveSpeed; }
    Vec3 CurrentVelocity() const { return _currentVelocity; }
    bool IsMoving() const { return _isMoving && _isEnabled; }
    /// Where the points were when it woke; later moves of them are not followed.
    std::span<const Vec3> Points() const { return _points; }

    /// Whether it walks whenever it is enabled: disabling it only pauses the walk.
    void StartMoving() { _isMoving = true; }
    void StopMoving() { _isMoving = false; }
    /// Onto a random point of the walk, and walking.
    void ResetState();
    void UpdateStep(float deltaTime);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Vec3 RandomPoint() const;

    float _moveSpeed = 1;  ///< Metres a second.
    std::vector<Ref<SceneObject>> _pathPoints;

    Ref<PersistentUpdateService> _persistentUpdateService;
    UpdateHandle _updateHandle{this};
    std::vector<Vec3> _points;
    Vec3 _currentVelocity{0};
    bool _isMoving = true;
    bool _isEnabled = false;
    Vec3 _targetPos{0};
    bool _targetPosCreated = false;
    float _currentMoveDelay = 0;
};

}  // namespace fernwick
