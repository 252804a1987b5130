/*
 * Holds one playing handle between calls and retunes it, rather than starting the sound again on
 * every call.
 */
#include "game/core/sound/DragVoice.h"

namespace fernwick {

void DragVoice::Follow(IAudioService& audio, SceneObject& owner, const Asset<Sound>& sound, const Range& range,
                       float speed) {
    // The negated comparison also sends a NaN speed to Stop.
    if (!(speed > Slowest) || !sound) return Stop();
    if (!_source) _source = audio.PlaySound(sound, owner);
    if (!_source) return;
    _source->SetPitch(Lerp(range.pitchMin, range.pitchMax, speed));
    _source->SetVolume(Lerp(range.volumeMin, range.volumeMax, speed));
}

void DragVoice::Stop() {
    if (_source) std::exchange(_source, nullptr)->Stop();
}

}  // namespace fernwick
