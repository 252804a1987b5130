/*
 * Drives pitch and volume together from one intensity between 0 and 1, which a single tween moves.
 * Play and Stop only change where that tween is heading, and the source is let go once the way
 * down is complete.
 */
#include "game/core/sound/components/TriggerPressAudio.h"

#include "engine/scene/Tweens.h"

namespace fernwick {

void TriggerPressAudio::Describe(Schema<TriggerPressAudio>& schema) {
    schema.Field("sound", &TriggerPressAudio::_sound)
        .Field("soundPitchMin", &TriggerPressAudio::_soundPitchMin)
        .Field("soundPitchMax", &TriggerPressAudio::_soundPitchMax)
        .Field("soundVolumeMin", &TriggerPressAudio::_soundVolumeMin)
        .Field("soundVolumeMax", &TriggerPressAudio::_soundVolumeMax)
        .Field("fadeDuration", &TriggerPressAudio::_fadeDuration)
        .Method("Play", &TriggerPressAudio::Play)
        .Method("Stop", &TriggerPressAudio::Stop);
}

void TriggerPressAudio::Play() {
    if (!_source || !_source->IsPlaying()) {
        _source = _audioManager->PlaySound(_sound, Owner());
        // Read before the first scaling, so that the factors apply to the drawn pitch and do not
        // build up.
        if (_source) _basePitch = _source->Pitch();
        ApplyIntensity();
    }
    FadeTo(1);
}

void TriggerPressAudio::Stop() {
    if (!_source) return;
    FadeTo(0);
    // Attached after FadeTo, which has just replaced the tween. A Play in the meantime replaces it
    // again.
    _fadeTweener.OnComplete([this] { StopImmediate(); });
}

void TriggerPressAudio::StopImmediate() {
    _fadeTweener.Kill();
    _intensity = 0;
    if (_source) std::exchange(_source, nullptr)->Stop();
}

void TriggerPressAudio::Inject(Container& services) { services.Fill(_audioManager); }

void TriggerPressAudio::FadeTo(float intensity) {
    _fadeTweener.Kill();
    // Starts from the present intensity, so a Play at 0.4 on the way down climbs from 0.4 without
    // a jump.
    _fadeTweener = Tweens::Value(this, _intensity, intensity, _fadeDuration, [this](float value) {
        _intensity = value;
        ApplyIntensity();
    });
}

void TriggerPressAudio::ApplyIntensity() {
    if (!_source) return;
    // With the default ranges, intensity 0.5 gives a factor of 1 on the base pitch and a volume of
    // 0.75.
    _source->SetPitch(_basePitch * Lerp(_soundPitchMin, _soundPitchMax, _intensity));
    _source->SetVolume(Lerp(_soundVolumeMin, _soundVolumeMax, _intensity));
}

}  // namespace fernwick
