/*
 * Gives other code access to single particles, and edits the spawn points and the list of
 * pre-processors. Particle access passes through Particles(), which sets the rope up on first use
 * and throws while a step is running; calls that need only the measurements work at any time.
 * Velocity is not stored but derived from the present and previous positions over one fixed step.
 */
#include "game/visuals/rope/Rope.h"

namespace fernwick {

NativeRope& Rope::Particles() {
    // If this fails for lack of spawn points the arrays stay empty, so HasParticle rejects every
    // index.
    Initialize();
    if (_computingSimulationFrame) {
        throw std::invalid_argument(
            "This method using native data that cannot be accessed before simulation done. Consider that you calling "
            "this method through IRopeUpdatePreProcessor interface or FixedUpdate.");
    }
    return _nativeRope;
}

const Measurements& Rope::GetMeasurements() {
    Initialize();
    return _measurements;
}

float Rope::GetScalarDistanceAt(int particleIndex) {
    // Particle 5 of a rope with 20 segments gives 0.25.
    return InverseLerp(0, static_cast<float>(GetMeasurements().segmentCount), static_cast<float>(particleIndex));
}

Vec3 Rope::GetPositionAt(int particleIndex) {
    // HasParticle has already passed the guard, so the array can be read directly.
    return HasParticle(particleIndex) ? _nativeRope.positions[particleIndex] : Vector::Zero;
}

void Rope::SetPositionAt(int particleIndex, Vec3 position) {
    // The previous position stays put: with a step of 0.02 s, a move of 0.1 m from standstill
    // reads as 5 m/s.
    if (HasParticle(particleIndex)) _nativeRope.positions[particleIndex] = position;
}

Vec3 Rope::GetVelocityAt(int particleIndex) {
    if (!HasParticle(particleIndex)) return Vector::Zero;
    return (_nativeRope.positions[particleIndex] - _nativeRope.prevPositions[particleIndex]) / Time::FixedStep;
}

void Rope::SetVelocityAt(int particleIndex, Vec3 velocity) {
    if (!HasParticle(particleIndex)) return;
    _rest.Wake();
    // Shifts the past and not the present, so the particle does not jump.
    _nativeRope.prevPositions[particleIndex] = _nativeRope.positions[particleIndex] - velocity * Time::FixedStep;
}

float Rope::GetMassMultiplierAt(int particleIndex) {
    return HasParticle(particleIndex) ? _nativeRope.particleSettings[particleIndex].massMultiplier : 0;
}

void Rope::SetMassMultiplierAt(int particleIndex, float value) {
    if (!HasParticle(particleIndex)) return;
    float& multiplier = _nativeRope.particleSettings[particleIndex].massMultiplier;
    // Only a real change wakes the rope; a pre-processor may write the same value each frame
    // without keeping it from resting.
    if (multiplier != value) _rest.Wake();
    multiplier = value;
}

void Rope::SetParticleCollisions(int particleIndex, bool canCollideWithColliders, bool canColliderWithRope) {
    if (!HasParticle(particleIndex)) return;
    ParticleSettings& settings = _nativeRope.particleSettings[particleIndex];
    if (settings.canCollideWithColliders != canCollideWithColliders ||
        settings.canCollideWithRope != canColliderWithRope)
        _rest.Wake();
    settings.canCollideWithColliders = canCollideWithColliders;
    settings.canCollideWithRope = canColliderWithRope;
}

void Rope::RegisterRigidbodyConnection(int particleIndex, RigidBody& rigidbody, float rigidbodyDamping,
                                       Vec3 pointOnBody, float stiffness) {
    // Checks against the measurements and not the particles, so a coupling can be queued even
    // while a step is running.
    if (particleIndex < 0 || particleIndex >= GetMeasurements().particleCount || !IsEnabled() || !_simulation.enabled)
        return;
    _couplings.Queue({rigidbody, rigidbodyDamping, {particleIndex, pointOnBody, stiffness}});
}

void Rope::InsertRopePreProcessor(IRopeUpdatePreProcessor& processor, int index) {
    // With three processors, index 1 inserts before the second, while 3 or -1 appends.
    const bool inRange = index >= 0 && index < std::ssize(_ropePreProcessors);
    _ropePreProcessors.insert(inRange ? _ropePreProcessors.begin() + index : _ropePreProcessors.end(), processor);
}

void Rope::PushSpawnPoint() {
    if (_spawnPoints.empty()) return _spawnPoints.push_back(Vector::Right);
    const Vec3 last = _spawnPoints.back();
    // A lone point is extended away from the origin: (1, 0, 0) is followed by (2, 0, 0).
    const Vec3 previous = _spawnPoints.size() > 1 ? _spawnPoints[_spawnPoints.size() - 2] : Vector::Zero;
    // A rope that is already set up keeps its particle count and spacing; the longer curve is read
    // at the next reset.
    _spawnPoints.push_back(last + Direction(previous, last));
}

void Rope::PopSpawnPoint() {
    if (_spawnPoints.size() > 2) _spawnPoints.pop_back();
}

}  // namespace fernwick
