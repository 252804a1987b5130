#pragma once

#include <optional>
#include <string>

#include "engine/audio/events/AudioEvent.h"

namespace fernwick {

/// What `IAudioService` plays. In content it is the address of an event, "sounds/impacts#glass_hard", or, to play that
/// differently, `{"middlewareEvent": "sounds/impacts#glass_hard", "pitch": 1.4}`.
class Sound {
public:
    static void Describe(engine::Schema<Sound>& schema);
    static engine::Asset<Sound> Load(const engine::AssetAddress& address);

    const std::string& Name() const { return _name; }
    /// All zero when it has none.
    engine::AudioEventId MiddlewareEvent() const { return _eventId; }
    /// Its clips, loop and distances, and a spoken line's text and jaw curve. Null when it has none.
    const engine::Asset<engine::AudioEvent>& Event() const { return _middlewareEvent; }

    float Pitch() const { return _pitch.value_or(1); }
    float PitchRandom() const { return _pitchRandom.value_or(0); }
    /// The pitch for one play.
    float DrawPitch() const;

    bool UseSongRandomization() const { return _useSongRandomization; }
    const std::string& ParameterName() const { return _parameterName; }

private:
    void AdoptEvent();

    engine::Asset<engine::AudioEvent> _middlewareEvent;
    std::optional<float> _pitch;         ///< Playback speed; the event's own unless given.
    std::optional<float> _pitchRandom;   ///< Each play is off by up to this much; the event's own unless given.
    bool _useSongRandomization = false;  ///< Each play sets the global parameter below to a random label.
    std::string _parameterName;

    std::string _name = "unnamed";
    engine::AudioEventId _eventId;
};

}  // namespace fernwick
