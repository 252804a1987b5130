/*
 * Turns the damage and kill events of the owner's health container into effects and a restart. A
 * blow only plays feedback and is over at once, while a kill starts a routine that holds the view
 * black and then reloads the active scene. Awake has to find the container before OnEnable listens
 * to it.
 */
#include "game/guests/fights/PlayerHealth.h"

#include "engine/scene/Scenes.h"
#include "engine/scene/Tweens.h"
#include "game/actors/body/health/HealthContainer.h"
#include "game/core/sound/IAudioService.h"
#include "game/grab/view/CameraShaker.h"
#include "game/grab/view/Vignette.h"
#include "game/guests/fights/EyesOverlayEffector.h"

namespace fernwick {

void PlayerHealth::Describe(Schema<PlayerHealth>& schema) {
    schema.Field("hitSound", &PlayerHealth::_hitSound)
        .Field("blackScreenValue", &PlayerHealth::_blackScreenValue)
        .Field("cameraShaker", &PlayerHealth::_cameraShaker);
}

void PlayerHealth::Inject(Container& services) { services.Fill(_eyesOverlayEffector, _vignette, _audioManager); }

void PlayerHealth::Awake() {
    _healthContainer = Owner().GetComponent<HealthContainer>();
    // A shaker set through the schema wins over one found on the owner; with neither, a blow goes
    // without the shake.
    if (!_cameraShaker) _cameraShaker = Owner().GetComponent<CameraShaker>();
}

void PlayerHealth::OnEnable() {
    ListenWhileEnabled(_healthContainer, &HealthContainer::OnDamageTake, &PlayerHealth::OnDamageTake);
    ListenWhileEnabled(_healthContainer, &HealthContainer::OnKilled, &PlayerHealth::OnKilled);
}

void PlayerHealth::OnDamageTake(float) {
    _eyesOverlayEffector->HitRedEffect();
    if (_cameraShaker) _cameraShaker->Shake();
    _vignette->SetVisibility(_blackScreenValue);
    if (_hitSound) _audioManager->PlaySound(_hitSound, Ref<SceneObject>(&Owner()));
}

void PlayerHealth::OnKilled() {
    // The kept handle lets a second kill event start no second fade and reload.
    if (!_death) _death = StartRoutine(DeathRoutine());
}

Routine PlayerHealth::DeathRoutine() {
    // Clearing is switched off before the fade, or the view could lighten again during the wait
    // that follows.
    _vignette->SetCanFadeOut(false);
    co_await StartRoutine(_vignette->Fading(1, 1));
    co_await Seconds(0.5f);
    Tweens::KillAll();
    // The club opens again as it was saved: the money earned stays.
    Scenes::Load(Scenes::ActiveName());
}

}  // namespace fernwick
