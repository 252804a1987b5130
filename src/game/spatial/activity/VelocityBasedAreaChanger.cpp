/*
 * Turns a body's speed into a uniform scale for its own object, and writes it when it has moved
 * far enough from the last one written.
 */
#include "game/spatial/activity/VelocityBasedAreaChanger.h"

namespace fernwick {

void VelocityBasedAreaChanger::Describe(Schema<VelocityBasedAreaChanger>& schema) {
    schema.Required("rigidbody", &VelocityBasedAreaChanger::_rigidbody)
        .Field("minScale", &VelocityBasedAreaChanger::_minScale)
        .Field("maxScale", &VelocityBasedAreaChanger::_maxScale)
        .Field("minVelocity", &VelocityBasedAreaChanger::_minVelocity)
        .Field("maxVelocity", &VelocityBasedAreaChanger::_maxVelocity);
}

void VelocityBasedAreaChanger::Update() {
    constexpr float SmallestChange = 0.01f;
    const float speedSquared = LengthSquared(_rigidbody->Velocity());
    // Squares spare a square root, but bend the curve: with speeds 0 to 10 and scales 1 to 3, a
    // speed of 5 gives 25 / 100 of the way, hence 1.5 and not 2.
    const float scale = Remap(speedSquared, Square(_minVelocity), Square(_maxVelocity), _minScale, _maxScale);
    // Compared with the last scale written, not last frame's, so a slow drift adds up until it is
    // applied.
    if (Abs(scale - _currentScale) < SmallestChange) return;
    _currentScale = scale;
    Owner().SetLocalScale(Vec3(scale));
}

}  // namespace fernwick
