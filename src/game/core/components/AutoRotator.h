#pragma once

#include "game/core/Game.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class PersistentUpdateService;

/// Spins its object steadily about an axis: a fan's rotor.
class AutoRotator final : public Component {
public:
    static void Describe(Schema<AutoRotator>& schema);

    float SpeedMultiplier() const { return _speedMultiplier; }
    void SetSpeedMultiplier(float multiplier) { _speedMultiplier = multiplier; }

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateStep(float deltaTime);

    float _rotationSpeed = 30;  ///< Degrees a second.
    Vec3 _rotationAxis = Vector::Up;
    bool _useLocalSpace = true;  ///< About its own axis rather than the world's.

    Ref<PersistentUpdateService> _updates;
    float _speedMultiplier = 1;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
