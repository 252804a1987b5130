/*
 * Keeps the latest gesture of each hand, as told by the detectors, and turns it on each step into
 * a store of shaking time. The store decides when a wave is raised and when it ends, so short
 * pauses do not break it.
 */
#include "game/guests/stage/PlayerHandGeasturePerformance.h"

#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {
namespace {

using Self = PlayerHandGeasturePerformance;
constexpr float DrainRate = 0.75f;  ///< Seconds of stored shaking lost per second without it.

}  // namespace

void PlayerHandGeasturePerformance::Describe(Schema<PlayerHandGeasturePerformance>& schema) {
    schema.Field("playerHandGeastureDetectorLeft", &Self::playerHandGeastureDetectorLeft)
        .Field("playerHandGeastureDetectorRight", &Self::playerHandGeastureDetectorRight)
        .Field("detectHandShakingTime", &Self::detectHandShakingTime)
        .Field("maxHandShakingTime", &Self::maxHandShakingTime);
}

void PlayerHandGeasturePerformance::Inject(Container& services) { services.Fill(_updates); }

void PlayerHandGeasturePerformance::OnEnable() {
    using Detector = PlayerHandGeastureDetector;
    // Either detector may be left unset; that hand then stays at None.
    if (playerHandGeastureDetectorLeft)
        ListenWhileEnabled(playerHandGeastureDetectorLeft, &Detector::OnGeastureDetected, &Self::OnLeft);
    if (playerHandGeastureDetectorRight)
        ListenWhileEnabled(playerHandGeastureDetectorRight, &Detector::OnGeastureDetected, &Self::OnRight);
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &Self::Step}, _updateHandle, false);
    _isUpdateRegistered = true;
}

void PlayerHandGeasturePerformance::OnDisable() {
    // The flag limits the removal to an update that was registered.
    if (std::exchange(_isUpdateRegistered, false)) _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void PlayerHandGeasturePerformance::Step(float deltaTime) {
    const bool shaking = _leftHandGeastureType == HandGeastureType::UpDownShake ||
                         _rightHandGeastureType == HandGeastureType::UpDownShake;
    // At the defaults, a full store of 5 s drains to the threshold of 1 in about 5.3 s, so the
    // wave outlasts the shaking by that long.
    upDownGeastureTime = shaking ? Clamp(upDownGeastureTime + deltaTime, 0.f, maxHandShakingTime)
                                 : Max(upDownGeastureTime - DrainRate * deltaTime, 0.f);
    if (upDownGeastureTime >= detectHandShakingTime) {
        isShaking = true;
        _onPlayerPerformed(PerformanceType::HandShaking);
    } else if (std::exchange(isShaking, false)) {
        // The exchange clears the flag as it tests it, so the calm-down is sent once for each
        // wave.
        _onPlayerPerformed(PerformanceType::Default);
    }
}

}  // namespace fernwick
