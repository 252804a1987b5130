/*
 * Switches an alarm on and off: Activate and Deactivate set the light's colour, its object and the
 * siren together. Disabling the component silences the siren but leaves _isActive and the light as
 * they were.
 */
#include "game/messes/fires/ToiletFlashLight.h"

namespace fernwick {

namespace {
const PropertyId BaseColorId("_BaseColor");
}

void ToiletFlashLight::Describe(Schema<ToiletFlashLight>& schema) {
    schema.Required("alarmLightObject", &ToiletFlashLight::_alarmLightObject)
        .Field("activeColor", &ToiletFlashLight::_activeColor)
        .Field("defaultColor", &ToiletFlashLight::_defaultColor)
        .Required("lightMaterial", &ToiletFlashLight::_lightMaterial)
        .Field("sirenSound", &ToiletFlashLight::_sirenSound)
        .Field("soundVolume", &ToiletFlashLight::_soundVolume);
}

void ToiletFlashLight::Activate() {
    _lightMaterial->SetColor(BaseColorId, _activeColor);
    _alarmLightObject->SetActive(true);
    _isActive = true;
    // A siren that still plays is kept, so calling Activate again doesn't lay a second one over
    // it.
    if (_sirenSound && (!_siren || !_siren->IsPlaying())) {
        _siren = _audioManager->PlaySound(_sirenSound, Owner());
        if (_siren) _siren->SetVolume(_soundVolume);
    }
}

void ToiletFlashLight::Deactivate() {
    _lightMaterial->SetColor(BaseColorId, _defaultColor);
    _alarmLightObject->SetActive(false);
    _isActive = false;
    StopSiren();
}

void ToiletFlashLight::StopSiren() {
    if (_siren) _siren->Stop();
    // Dropped so that the next Activate starts a new sound.
    _siren = nullptr;
}

}  // namespace fernwick
