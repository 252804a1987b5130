/*
 * Sends a component's impulse settings to the camera registry, which rings them out, and names the
 * fields of both types for their schemas.
 */
#include "engine/camera/CameraImpulseSource.h"

#include "engine/camera/CameraRegistry.h"

namespace engine {

void CameraImpulse::Describe(Schema<CameraImpulse>& schema) {
    schema.Field("position", &CameraImpulse::position)
        .Field("rotation", &CameraImpulse::rotation)
        .Field("duration", &CameraImpulse::duration)
        .Field("frequency", &CameraImpulse::frequency)
        .Field("radius", &CameraImpulse::radius);
}

void CameraImpulseSource::Describe(Schema<CameraImpulseSource>& schema) {
    schema.Field("impulse", &CameraImpulseSource::_impulse)
        .Method("GenerateImpulse", &CameraImpulseSource::GenerateImpulse);
}

void CameraImpulseSource::GenerateImpulseWithForce(float force) {
    // The origin is taken now, so moving the object later does not move the jolt.
    GetSystem<CameraRegistry>().AddImpulse(_impulse, Owner().Position(), force);
}

}  // namespace engine
