#pragma once

#include "game/core/Game.h"
#include "game/core/sound/Sound.h"

namespace fernwick {

class CameraShaker;
class EyesOverlayEffector;
class HealthContainer;
class IAudioService;
class Vignette;

/// What the player feels of a guest's blows: a red flash, a jolt of the head, a darker view and a thud. At no
/// health left the view goes black and the club opens again.
class PlayerHealth final : public Component {
public:
    static void Describe(Schema<PlayerHealth>& schema);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDamageTake(float damage);
    void OnKilled();
    Routine DeathRoutine();

    Asset<Sound> _hitSound;
    float _blackScreenValue = 0.5f;  ///< How dark a blow makes the view, 0 to 1; it clears by itself.

    Ref<EyesOverlayEffector> _eyesOverlayEffector;
    Ref<Vignette> _vignette;
    Ref<IAudioService> _audioManager;
    Ref<HealthContainer> _healthContainer;
    Ref<CameraShaker> _cameraShaker;
    RoutineHandle _death;
};

}  // namespace fernwick
