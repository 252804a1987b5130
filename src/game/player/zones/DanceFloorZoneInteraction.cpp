/*
 * Starts and stops a dance as the action of a zone. The start empties the player's hands, plays a
 * clip and shakes the camera; the stop ends both the animation and the shake. ZoneInteractionBase
 * decides when either is called.
 */
#include "game/player/zones/DanceFloorZoneInteraction.h"

#include "engine/animation/clips/AnimationClip.h"
#include "engine/base/Random.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/player/camera/CameraShakeService.h"
#include "game/player/hands/IActorCarryService.h"
#include "game/player/hands/PlayerAnimatorService.h"

namespace fernwick {

void DanceFloorZoneInteraction::Describe(Schema<DanceFloorZoneInteraction>& schema) {
    schema.Extends<ZoneInteractionBase>()
        .Field("danceClips", &DanceFloorZoneInteraction::_danceClips)
        .Field("shakeAmplitude", &DanceFloorZoneInteraction::_shakeAmplitude)
        .Field("shakeFrequency", &DanceFloorZoneInteraction::_shakeFrequency);
}

void DanceFloorZoneInteraction::Inject(Container& services) {
    // The base needs its own services to register the zone, so its Inject has to run as well.
    ZoneInteractionBase::Inject(services);
    services.Fill(_playerAnimatorService, _handsGrabber, _cameraShakeService);
    // This service may be absent, which is why the start tests it before use.
    _actorCarryService = services.TryResolve<IActorCarryService>();
}

void DanceFloorZoneInteraction::OnInteractionStart() {
    if (_actorCarryService && _actorCarryService->IsCarrying()) {
        _actorCarryService->Drop();
    } else {
        _handsGrabber->Drop();
    }
    // With no clips the animator is given null, as there is nothing to pick from.
    _playerAnimatorService->PlayActionAnimation(_danceClips.empty() ? nullptr : Random::Pick(_danceClips));
    _cameraShakeService->BeginShake(_shakeAmplitude, _shakeFrequency);
}

void DanceFloorZoneInteraction::OnInteractionStop() {
    _playerAnimatorService->StopActionAnimation();
    _cameraShakeService->EndShake();
}

}  // namespace fernwick
