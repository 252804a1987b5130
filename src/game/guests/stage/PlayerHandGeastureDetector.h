#pragma once

#include "game/core/Game.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class PersistentUpdateService;

enum class HandGeastureType { None, UpDownShake };

/// Watches one of the player's hands and says whether it is shaking up and down: moving within 45 degrees of the
/// vertical, and by more in a step than `detectDeltaY` allows (which holds the square of the vertical move).
class PlayerHandGeastureDetector final : public Component {
public:
    static void Describe(Schema<PlayerHandGeastureDetector>& schema);

    /// Raised when the result changes.
    Event<HandGeastureType> OnGeastureDetected;

    /// One step: compares where the hand is with where it was at the last one.
    void Step(float deltaTime);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    float detectDeltaY = 0.05f;
    HandGeastureType _handGeastureType = HandGeastureType::None;
    Vec3 _lastPosition;
    Vec3 _deltaPosition;
    Ref<PersistentUpdateService> _updates;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
