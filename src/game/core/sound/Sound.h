#pragma once

#include <optional>
#include <string>

#include "engine/audio/events/AudioEvent.h"
#include "game/core/Game.h"

namespace fernwick {

/// What `IAudioService` plays. In content it is the address of an event, "sounds/impacts#glass_hard", or, to play that
/// differently, `{"middlewareEvent": "sounds/impacts#glass_hard", "pitch": 1.4}`.
class Sound {
public:
    static void Describe(Schema<Sound>& schema);
    static Asset<Sound> Load(const AssetAddress& address);

    const std::string& Name() const { return _name; }
    /// All zero when it has none.
    AudioEventId MiddlewareEvent() const { return _eventId; }
    /// Its clips, loop and distances, and a spoken line's text and jaw curve. Null when it has none.
    const Asset<AudioEvent>& Event() const { return _middlewareEvent; }

    float Pitch() const { return _pitch.value_or(1); }
    float PitchRandom() const { return _pitchRandom.value_or(0); }
    /// The pitch for one play.
    float DrawPitch() const;

    bool UseSongRandomization() const { return _useSongRandomization; }
    const std::string& ParameterName() const { return _parameterName; }

private:
    void AdoptEvent();

    Asset<AudioEvent> _middlewareEvent;
    std::optional<float> _pitch;         ///< Playback speed; the event's own unless given.
    std::optional<float> _pitchRandom;   ///< Each play is off by up to this much; the event's own unless given.
    bool _useSongRandomization = false;  ///< Each play sets the global parameter below to a random label.
    std::string _parameterName;

    std::string _name = "unnamed";
    AudioEventId _eventId;
};

}  // namespace fernwick
