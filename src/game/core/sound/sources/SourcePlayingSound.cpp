/*
 * Forwards each call to the audio source, and turns into harmless no-ops once `Detach` has cleared
 * it.
 */
#include "game/core/sound/sources/SourcePlayingSound.h"

namespace fernwick {

void SourcePlayingSound::Stop() {
    if (!_source) return;
    _source->Stop();
    _source->SetClip(nullptr);
}

void SourcePlayingSound::SetPaused(bool paused) {
    if (_source) _source->SetPaused(paused);
}

void SourcePlayingSound::SetVolume(float volume) {
    if (_source) _source->SetVolume(volume);
}

void SourcePlayingSound::SetPitch(float pitch) {
    if (_source) _source->SetPitch(pitch);
}

int SourcePlayingSound::TimelineLengthMs() const {
    // Whole milliseconds, cut off rather than rounded: a clip length of 1.2345 gives 1234. Without
    // a source or a clip it is 0.
    return _source && _source->Clip() ? int(1000 * _source->Clip()->Length()) : 0;
}

bool SourcePlayingSound::TryGetPeakLevel(float& peakLevel) {
    peakLevel = 0;
    return false;
}

}  // namespace fernwick
