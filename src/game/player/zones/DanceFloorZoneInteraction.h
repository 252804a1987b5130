#pragma once

#include "game/player/zones/ZoneInteractionBase.h"

namespace engine {
struct AnimationClip;
}

namespace fernwick {

class CameraShakeService;
class HandsGrabber;
class IActorCarryService;
class PlayerAnimatorService;

/// Makes the player let go of everything and dance, for as long as the use button is held.
class DanceFloorZoneInteraction final : public ZoneInteractionBase {
public:
    static void Describe(Schema<DanceFloorZoneInteraction>& schema);

private:
    void Inject(Container& services) override;
    void OnInteractionStart() override;
    void OnInteractionStop() override;

    std::vector<Asset<AnimationClip>> _danceClips;  ///< One is picked for each dance.
    float _shakeAmplitude = 1;                      ///< Gain on the camera's noise, 0..5.
    float _shakeFrequency = 1;                      ///< Likewise.

    Ref<PlayerAnimatorService> _playerAnimatorService;
    Ref<HandsGrabber> _handsGrabber;
    Ref<IActorCarryService> _actorCarryService;
    Ref<CameraShakeService> _cameraShakeService;
};

}  // namespace fernwick
