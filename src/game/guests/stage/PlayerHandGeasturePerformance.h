#pragma once

#include "game/club/performance/IPlayerPerformable.h"
#include "game/core/update/UpdateHandle.h"
#include "game/guests/stage/PlayerHandGeastureDetector.h"

namespace fernwick {

/// Turns a hand that keeps shaking up and down into a wave at the audience. A second of shaking, by either hand,
/// starts it; up to five are stored, draining at three quarters of a second per second when the hands are still; the
/// wave is raised on every step while it lasts, and ends with one calm-down.
class PlayerHandGeasturePerformance final : public Component, public IPlayerPerformable {
public:
    static void Describe(Schema<PlayerHandGeasturePerformance>& schema);

    Event<PerformanceType>& OnPlayerPerformed() override { return _onPlayerPerformed; }
    bool IsShaking() const { return isShaking; }
    float ShakingTime() const { return upDownGeastureTime; }

    void Step(float deltaTime);

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLeft(HandGeastureType type) { _leftHandGeastureType = type; }
    void OnRight(HandGeastureType type) { _rightHandGeastureType = type; }

    Ref<PlayerHandGeastureDetector> playerHandGeastureDetectorLeft;
    Ref<PlayerHandGeastureDetector> playerHandGeastureDetectorRight;
    float detectHandShakingTime = 1;
    float maxHandShakingTime = 5;

    HandGeastureType _leftHandGeastureType = HandGeastureType::None;
    HandGeastureType _rightHandGeastureType = HandGeastureType::None;
    float upDownGeastureTime = 0;
    bool isShaking = false;
    Event<PerformanceType> _onPlayerPerformed;
    Ref<PersistentUpdateService> _updates;
    UpdateHandle _updateHandle{this};
    bool _isUpdateRegistered = false;
};

}  // namespace fernwick
