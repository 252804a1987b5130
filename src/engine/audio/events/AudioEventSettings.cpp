#include "engine/audio/events/AudioEventSettings.h"

#include "engine/assets/Schema.h"

namespace engine {
namespace {

/// A sound straight to one side is still heard a little by the far ear, as it is in life.
constexpr float WidestPan = 0.9f;
/// Metres within which a sound moves to the middle, so that one passing the head does not flip sides.
constexpr float NearField = 0.75f;

}  // namespace

void AudioEventSettings::Describe(Schema<AudioEventSettings>& schema) {
    schema.Field("loop", &AudioEventSettings::loop)
        .Field("spatial", &AudioEventSettings::spatial)
        .Field("minDistance", &AudioEventSettings::minDistance)
        .Field("maxDistance", &AudioEventSettings::maxDistance)
        .Field("rolloff", &AudioEventSettings::rolloff)
        .Field("volume", &AudioEventSettings::volume)
        .Field("pitch", &AudioEventSettings::pitch)
        .Field("pitchRandom", &AudioEventSettings::pitchRandom)
        .Field("fadeOut", &AudioEventSettings::fadeOut)
        .Field("bus", &AudioEventSettings::bus)
        .Field("parameter", &AudioEventSettings::parameter);
}

Stereo AudioEventSettings::Placement(Vec3 position, const Pose& listener) const {
    if (!spatial) return {1, 1};
    const Vec3 offset = listener.InverseTransformPoint(position);
    const float distance = Length(offset);
    const float pan = WidestPan * offset.x / Max(distance, NearField);
    return Stereo{std::sqrt((1 - pan) / 2), std::sqrt((1 + pan) / 2)} * Attenuation(distance);
}

float AudioEventSettings::Attenuation(float distance) const {
    if (distance <= minDistance) return 1;
    if (distance >= maxDistance) return 0;
    const float nearness = InverseLerp(maxDistance, minDistance, distance);
    switch (rolloff) {
        case Rolloff::Linear: return nearness;
        case Rolloff::LinearSquare: return Square(nearness);
        case Rolloff::Natural: break;
    }
    return minDistance / distance * (1 - Square(1 - nearness));
}

}  // namespace engine
