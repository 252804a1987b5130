/*
 * Joins a rope to a scene object or a rigid body, in either direction. Initialize picks the
 * particle, and PreProcessRope then uses that index to hold the particle, move the object, pull
 * the body or register a coupling, depending on the type. The connected object is looked up again
 * on each call, so a connection whose reference has been emptied does nothing. After a split, the
 * copy on each piece decides whether it stays or destroys itself.
 */
#include "game/visuals/rope/RopeConnection.h"

#include "game/visuals/rope/simulation/RigidbodyExtensions.h"

namespace fernwick {

void RopeConnection::RigidbodySettings::Describe(Schema<RigidbodySettings>& schema) {
    schema.Field("body", &RigidbodySettings::body)
        .Field("stiffness", &RigidbodySettings::stiffness)
        .Field("damping", &RigidbodySettings::damping);
}

void RopeConnection::TransformSettings::Describe(Schema<TransformSettings>& schema) {
    schema.Field("transform", &TransformSettings::transform)
        .Field("transform2", &TransformSettings::transform2)
        .Field("interpolate", &TransformSettings::interpolate)
        .Field("interpolationSpeed", &TransformSettings::interpolationSpeed);
}

// The particle index is left out, since Initialize works it out from the fields listed here.
void RopeConnection::Describe(Schema<RopeConnection>& schema) {
    schema.Field("type", &RopeConnection::_type)
        .Field("ropeLocation", &RopeConnection::_ropeLocation)
        .Field("autoFindRopeLocation", &RopeConnection::_autoFindRopeLocation)
        .Field("rigidbodySettings", &RopeConnection::_rigidbodySettings)
        .Field("transformSettings", &RopeConnection::_transformSettings)
        .Field("localConnectionPoint", &RopeConnection::_localConnectionPoint)
        .Field("ignoreAllCollisions", &RopeConnection::_ignoreAllCollisions);
}

Ref<SceneObject> RopeConnection::ConnectedObject() const {
    using enum RopeConnectionType;
    if (_type == PinRopeToTransform || _type == PinTransformToRope) return _transformSettings.transform;
    return _rigidbodySettings.body ? &_rigidbodySettings.body->Owner() : nullptr;
}

void RopeConnection::Initialize(Rope& rope) {
    if (const Ref<SceneObject> object = ConnectedObject(); object && _autoFindRopeLocation) {
        _particleIndex = rope.GetClosestParticle(PointOn(*object)).index;
        _ropeLocation = rope.GetScalarDistanceAt(_particleIndex);
    } else {
        // Also used when a search was asked for but nothing is connected. A location of 0.5 on a
        // rope 4 metres long asks for the particle 2 metres along.
        _particleIndex = rope.GetParticleIndexAt(_ropeLocation * rope.GetMeasurements().realCurveLength);
    }
}

void RopeConnection::PreProcessRope(Rope& rope) {
    const Ref<SceneObject> object = ConnectedObject();
    // For the two body types an object is found only through the body, so past this line `*body`
    // is known to be set.
    if (!object) return;

    const auto& [body, stiffness, damping] = _rigidbodySettings;
    const Vec3 point = PointOn(*object);
    switch (_type) {
        case RopeConnectionType::PinRopeToTransform:
            Pin(rope, _particleIndex, *object, false);
            if (const SceneObject* second = _transformSettings.transform2) {
                // The neighbour is the particle before, so 5 also pins 4. Particle 0 has none
                // before it and takes 1.
                Pin(rope, _particleIndex == 0 ? 1 : _particleIndex - 1, *second, !_ignoreAllCollisions);
            }
            break;
        case RopeConnectionType::PinTransformToRope: Carry(rope, *object); break;
        case RopeConnectionType::PullRigidbodyToRope: {
            const Vec3 gap = rope.GetPositionAt(_particleIndex) - point;
            // The speed that covers the wanted share of the gap in one fixed step: a gap of 0.2 m,
            // a stiffness of 0.1 and a step of 0.02 s give 1 m/s.
            RigidbodyExtensions::SetPointVelocityNow(*body, point, Normalized(gap),
                                                     Length(gap) * stiffness / Time::FixedStep, damping);
            break;
        }
        case RopeConnectionType::TwoWayCouplingBetweenRigidbodyAndRope:
            rope.RegisterRigidbodyConnection(_particleIndex, *body, damping, point, stiffness);
            break;
    }
}

void RopeConnection::Pin(Rope& rope, int particle, const SceneObject& object, bool collidesWithRopes) const {
    rope.SetMassMultiplierAt(particle, 0);
    rope.SetPositionAt(particle, PointOn(object));
    rope.SetParticleCollisions(particle, false, collidesWithRopes);
}

void RopeConnection::Carry(Rope& rope, SceneObject& object) const {
    // The first particle has none before it, and takes the direction of the first segment.
    const int ahead = Max(_particleIndex, 1);
    const Vec3 forward = rope.GetPositionAt(ahead) - rope.GetPositionAt(ahead - 1);
    // Moves the origin by the offset of the connection point, so that this point, not the origin,
    // is what meets the particle.
    const Vec3 position = rope.GetPositionAt(_particleIndex) - (PointOn(object) - object.Position());
    const Quat rotation = LookRotation(forward, Cross(object.Right(), forward));

    if (!_transformSettings.interpolate) return object.SetWorldPose({position, rotation});
    const float step = _transformSettings.interpolationSpeed * Time::DeltaTime();
    // One step figure limits both moves: a speed of 50 over a frame of 0.02 s allows one metre and
    // one degree.
    object.SetWorldPose(
        {MoveTowards(object.Position(), position, step), RotateTowards(object.Rotation(), rotation, step)});
}

void RopeConnection::OnRopeSplit(const OnSplitParams& split) {
    const Measurements& whole = split.preSplitMeasurements;
    // The index is counted on the whole rope, as the bounds of the piece are. With 0.75 giving
    // particle 30, the piece from 21 to 40 keeps its connection and the piece from 0 to 20 drops
    // it.
    const int particle = whole.GetParticleIndexAt(_ropeLocation * whole.realCurveLength);
    // Only a set location can keep a connection. One that searched for its particle lets go on
    // every piece.
    if (!_autoFindRopeLocation && particle >= split.minParticleIndex && particle <= split.maxParticleIndex) return;

    // It lets go at once, or it would tug at this piece for the rest of the frame.
    _transformSettings.transform = nullptr;
    _rigidbodySettings.body = nullptr;
    Destroy();
}

}  // namespace fernwick
