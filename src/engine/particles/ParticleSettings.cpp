/*
 * Reads the emission settings from content and works out how many particles they can keep alive at
 * once. MostAlive counts the births that fit into one window of time, from the steady rate and
 * from the bursts, and caps the sum at maxParticles. The Describe methods bind content names to
 * members, and ParticleSystem extends the ParticleSettings schema with its own.
 */
#include "engine/particles/ParticleSettings.h"

#include <cmath>

#include "engine/assets/Schema.h"

namespace engine {

FloatRange FloatRange::FromData(const Data& data) {
    // The ends are kept in the order given, so min may exceed max; MostAlive therefore takes the
    // larger of the two.
    const auto ends = data.As<Vec2>();
    return {ends.x, ends.y};
}

int ParticleSettings::MostAlive() const {
    constexpr float LongestStep = 0.1f;  // A slow frame's.
    constexpr float ShortestLoop = 0.01f;
    if (maxParticles <= 0) return 0;
    // Births by the metre depend on how far the emitter moves, which no window of time limits, so
    // only the cap holds.
    if (ratePerMetre > 0) return maxParticles;
    // A particle is still counted in the step at whose start its lifetime ran out, so those born within its
    // lifetime and one step of each other can be in the air together.
    const float window = Max(Max(lifetime.min, lifetime.max), ShortestLoop) + LongestStep;
    // Keeps the division below away from zero when duration is 0.
    const float loopLength = Max(duration, ShortestLoop);
    // Rate 10 and lifetime 2 give a window of 2.1 and 21 + 1 when looping; a single run of
    // duration 1 gives 10 + 1. The extra one counts births at both ends of the window.
    double most = Max(rate, 0.0f) * (loop ? window : Min(window, loopLength)) + 1;
    // Loops that can start within one window: 2.1 seconds over a duration of 1 gives 2 + 1 = 3.
    const int loops = loop ? FloorToInt(window / loopLength) + 1 : 1;
    for (const ParticleBurst& burst : bursts) {
        // All cycles count as alive together, whatever their interval: 10 particles, 2 cycles and
        // 3 loops add 60. Multiplying as double avoids integer overflow.
        most += double(Max(RoundToInt(Max(burst.count.min, burst.count.max)), 0)) * Max(burst.cycles, 0) * loops;
    }
    // Comparing before the cast keeps a huge sum out of int; rounding up a value below the cap
    // cannot pass it.
    return most < maxParticles ? static_cast<int>(std::ceil(most)) : maxParticles;
}

void ParticleBurst::Describe(Schema<ParticleBurst>& schema) {
    schema.Field("count", &ParticleBurst::count)
        .Field("time", &ParticleBurst::time)
        .Field("cycles", &ParticleBurst::cycles)
        .Field("interval", &ParticleBurst::interval);
}

void ParticleSettings::Describe(Schema<ParticleSettings>& schema) {
    schema.Field("duration", &ParticleSettings::duration)
        .Field("loop", &ParticleSettings::loop)
        .Field("delay", &ParticleSettings::delay)
        .Field("prewarm", &ParticleSettings::prewarm)
        .Field("maxParticles", &ParticleSettings::maxParticles)
        .Field("space", &ParticleSettings::space)
        .Field("rate", &ParticleSettings::rate)
        .Field("ratePerMetre", &ParticleSettings::ratePerMetre)
        .Field("bursts", &ParticleSettings::bursts)
        .Field("shape", &ParticleSettings::shape)
        .Field("direction", &ParticleSettings::direction)
        .Field("angle", &ParticleSettings::angle)
        .Field("radius", &ParticleSettings::radius)
        .Field("box", &ParticleSettings::box)
        .Field("lifetime", &ParticleSettings::lifetime)
        .Field("speed", &ParticleSettings::speed)
        .Field("size", &ParticleSettings::size)
        .Field("rotation", &ParticleSettings::rotation)
        .Field("spin", &ParticleSettings::spin)
        .Field("color", &ParticleSettings::color)
        .Field("colors", &ParticleSettings::colors)
        .Field("inheritVelocity", &ParticleSettings::inheritVelocity)
        .Field("gravity", &ParticleSettings::gravity)
        .Field("drag", &ParticleSettings::drag)
        .Field("attraction", &ParticleSettings::attraction)
        .Field("swirl", &ParticleSettings::swirl)
        .Field("turbulence", &ParticleSettings::turbulence)
        .Field("turbulenceFrequency", &ParticleSettings::turbulenceFrequency)
        .Field("bounce", &ParticleSettings::bounce)
        .Field("friction", &ParticleSettings::friction)
        .Field("spread", &ParticleSettings::spread)
        .Field("dieOnImpact", &ParticleSettings::dieOnImpact);
}

}  // namespace engine
