#pragma once

#include <string>

#include "bake/sound/synth/Samples.h"
#include "engine/assets/Asset.h"

namespace bake {

/// The voices that come with Flite.
enum class Throat {
    Scot,  ///< A light, lively man.
    Deep,  ///< A deep, even man.
    Woman,
    Nasal,  ///< A buzzing man, close to a robot.
};

/// How a character talks.
struct Speaker {
    static void Describe(engine::Schema<Speaker>& schema);

    Throat throat = Throat::Scot;
    float pitch = 0;   ///< Semitones by which the melody is raised; the person stays the same size.
    float size = 1;    ///< Above 1 a bigger, darker person, below 1 a smaller, squeakier one.
    float speed = 1;   ///< Words a minute, as a factor.
    float melody = 1;  ///< How far the voice rises and falls: 0 drones, 2 is excited.
};

/// The spoken text at `SynthRate`, without silence before or after and with its peak at 1. Safe on any thread.
Samples Speak(const Speaker& speaker, const std::string& text);

}  // namespace bake
