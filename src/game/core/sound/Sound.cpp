/*
 * Builds a sound from a bank address, which names an event directly, or from a document that may
 * override the event's pitch. Both ways end in AdoptEvent.
 */
#include "game/core/sound/Sound.h"

#include "engine/assets/Schema.h"
#include "engine/audio/Audio.h"
#include "engine/base/Random.h"

namespace fernwick {

void Sound::Describe(Schema<Sound>& schema) {
    schema.Field("middlewareEvent", &Sound::_middlewareEvent)
        .Field("pitch", &Sound::_pitch)
        .Field("pitchRandom", &Sound::_pitchRandom)
        .Field("useSongRandomization", &Sound::_useSongRandomization)
        .Field("parameterName", &Sound::_parameterName)
        .AfterRead(&Sound::AdoptEvent);
}

Asset<Sound> Sound::Load(const AssetAddress& address) {
    const auto sound = std::make_shared<Sound>();
    sound->_name = address.ToString();
    if (address.TryLocate({".bank"})) {
        sound->_middlewareEvent = Assets::Load<AudioEvent>(sound->_name);
        // This path reads no document, so the after-read hook has to be called by hand.
        sound->AdoptEvent();
    } else {
        address.Document().ReadInto(*sound);
    }
    return sound;
}

// A pitch of 1.4 with a spread of 0.1 gives 1.3 to 1.5.
float Sound::DrawPitch() const {
    return Pitch() + (PitchRandom() > 0 ? Random::Range(-PitchRandom(), PitchRandom()) : 0);
}

void Sound::AdoptEvent() {
    if (!_middlewareEvent) return;
    _eventId = Audio::AddEvent(_middlewareEvent);
    // Only an absent value is filled in; a given 0 stays 0.
    _pitch = _pitch.value_or(_middlewareEvent->settings.pitch);
    _pitchRandom = _pitchRandom.value_or(_middlewareEvent->settings.pitchRandom);
}

}  // namespace fernwick
