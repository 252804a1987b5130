#pragma once

#include "engine/audio/events/EventBank.h"
#include "engine/audio/mixer/VoiceSettings.h"
#include "engine/scene/SceneObject.h"

namespace engine {

/// What the main thread knows of one play, from the request until its voice has fallen silent.
struct EventPlayback {
    uint32_t serial = 0;  ///< 0 while the slot is free.
    AudioEventSettings design;

    // What is played: an event's clip, a clip alone, or a source such as a microphone's ring.
    Asset<AudioEvent> event;
    Asset<AudioClip> clip;
    std::shared_ptr<SampleSource> source;
    int64_t firstFrame = 0;
    std::optional<float> parameter;

    VoiceSettings wanted;  ///< As the game set them, before the design and the listener have their say.
    Vec3 position;
    Ref<const SceneObject> followed;

    std::optional<int> voice;  ///< None until the end of the frame that asked for it.
    double seconds = 0;
    float peak = 0;

    void Stop(float fadeSeconds);
    /// Chooses among the event's clips. The parameter may change its mind for as long as there is no voice.
    void PickClip(EventBank& bank);
    VoiceSettings AsHeard(const Pose& listener, const EventBank& bank) const;
};

}  // namespace engine
