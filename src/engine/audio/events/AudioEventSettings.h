#pragma once

#include <string>

#include "engine/assets/Asset.h"
#include "engine/audio/dsp/Stereo.h"
#include "engine/base/Pose.h"

namespace engine {

/// How a sound fades between its two distances.
enum class Rolloff {
    Natural,  ///< Halves with each doubling of the distance, as in the open, and tapers to nothing at the end.
    Linear,
    LinearSquare,  ///< The square of `Linear`: carries farther than `Natural`.
};

/// How an event plays, whatever its clips.
struct AudioEventSettings {
    static void Describe(Schema<AudioEventSettings>& schema);

    bool loop = false;
    bool spatial = true;       ///< Has a place in the world; otherwise it plays as it was recorded.
    float minDistance = 1.5f;  ///< Metres within which it has its full volume.
    float maxDistance = 25;    ///< Metres beyond which it is silent.
    Rolloff rolloff = Rolloff::Natural;
    float volume = 1;       ///< Linear gain, beneath that of each instance.
    float pitch = 1;        ///< The speed that the designer suggests; whoever plays it applies this...
    float pitchRandom = 0;  ///< ...give or take up to this much.
    float fadeOut = 0.03f;  ///< Seconds that a stop takes.
    std::string bus = "bus:/";
    std::string parameter;  ///< The parameter whose value picks the clip. Without one, any clip but the last played.

    /// The gain for each ear of a listener, for this sound at a place.
    Stereo Placement(Vec3 position, const Pose& listener) const;

private:
    float Attenuation(float distance) const;
};

}  // namespace engine
