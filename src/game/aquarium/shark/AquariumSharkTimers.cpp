#include "game/aquarium/shark/AquariumSharkTransition.h"
#include "game/aquarium/shark/Shark.h"
#include "game/aquarium/zone/AquariumZone.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"
#include "game/spatial/activity/ObjectActivityController.h"

// The two clocks of the shark's comings and goings: a while after it is back in the water it may go to sleep, and
// left lying outside it is put back where it started.

namespace fernwick {

void AquariumSharkTransition::ArmSharkReentryDeactivateTimer() {
    if (_sharkReentryDeactivateAttemptedSinceLeave || _isSharkReentryDeactivateTimerArmed) return;
    _sharkReentryDeactivateTimer = SharkReentryDeactivateDelaySeconds;
    _isSharkReentryDeactivateTimerArmed = true;
}

void AquariumSharkTransition::CancelSharkReentryDeactivateTimer(bool resetAttemptState) {
    _isSharkReentryDeactivateTimerArmed = false;
    _sharkReentryDeactivateTimer = 0;
    if (resetAttemptState) _sharkReentryDeactivateAttemptedSinceLeave = false;
}

void AquariumSharkTransition::UpdateSharkReentryDeactivateTimer(float deltaTime) {
    if (!_isSharkReentryDeactivateTimerArmed) return;
    _sharkReentryDeactivateTimer -= deltaTime;
    if (_sharkReentryDeactivateTimer > 0) return;
    _isSharkReentryDeactivateTimerArmed = false;
    _sharkReentryDeactivateAttemptedSinceLeave = true;
    // Not while the player stands by: the sleep would forget him, and nothing would wake it while he stays, so it
    // would no longer bite a hand held out to it.
    if (_aquariumZone->IsContainShark() && !_shark->IsHandGrabbed() && !_shark->IsGravityPistolGrabbed() &&
        _sharkObjectActivityController && _sharkObjectActivityController->IsActive() &&
        !_sharkObjectActivityController->IsCatNearby()) {
        _sharkObjectActivityController->DeactivateObject(false, false);
    }
}

void AquariumSharkTransition::UpdateSharkOutsideRespawnTimer(float deltaTime) {
    if (!_isSharkOutsideAquarium || _shark->IsGrabbed() || _shark->IsActorAttached()) {
        _isSharkOutsideRespawnTimerActive = false;
        _sharkOutsideRespawnTimer = 0;
        return;
    }
    if (!_isSharkOutsideRespawnTimerActive) {
        _isSharkOutsideRespawnTimerActive = true;
        _sharkOutsideRespawnTimer = _sharkOutsideRespawnDelay;
    }
    _sharkOutsideRespawnTimer -= deltaTime;
    if (_sharkOutsideRespawnTimer > 0) return;
    _isSharkOutsideRespawnTimerActive = false;
    _sharkOutsideRespawnTimer = 0;
    RespawnSharkToStart();
}

void AquariumSharkTransition::RespawnSharkToStart() {
    if (_dynamicActivationZoneLogic)
        _dynamicActivationZoneLogic->ActivateZoneIn(_sharkStartPose.position, WakeDelay, WakeScale);
    CancelSharkReentryDeactivateTimer(true);
    _sharkOutsideActivationZoneTriggered = false;
    _isSharkOutsideAquarium = false;
    _agentInterests.clear();
    _currentPause = 0;
    _currentInterestPause = 0;
    _moveDir = {};
    _mouthOpenForActor = false;
    _shark->RespawnAt(_sharkStartPose.position, _sharkStartPose.rotation);
    _targetPoint = UniformPatrolPoint();
    EyesReset();
}

}  // namespace fernwick
