#include "engine/particles/ParticleSettings.h"

#include "engine/assets/Schema.h"

namespace engine {

FloatRange FloatRange::FromData(const Data& data) {
    const auto ends = data.As<Vec2>();
    return {ends.x, ends.y};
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
        .Field("dieOnImpact", &ParticleSettings::dieOnImpact);
}

}  // namespace engine
