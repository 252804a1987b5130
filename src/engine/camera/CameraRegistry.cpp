/*
 * Keeps the list of enabled cameras and the ringing impulses, and advances noise and impulses at
 * the end of each frame before raising OnCompose, whose listeners read them.
 */
#include "engine/camera/CameraRegistry.h"

#include "engine/scene/FrameLoop.h"

namespace engine {
namespace {

constexpr int BeforeFollowers = -100;

}  // namespace

CameraRegistry::CameraRegistry() {
    FrameLoop::Insert(Phase::FrameEnd, "Cameras", this, &CameraRegistry::Step, BeforeFollowers);
}

void CameraRegistry::Add(VirtualCamera& camera) {
    // Removing first avoids a double entry; inserting at the front makes the newest win, as
    // max_element returns the first of equals.
    Remove(camera);
    _cameras.insert(_cameras.begin(), &camera);
}

VirtualCamera* CameraRegistry::Highest() const {
    return _cameras.empty() ? nullptr : *std::ranges::max_element(_cameras, {}, &VirtualCamera::Priority);
}

void CameraRegistry::AddImpulse(const CameraImpulse& impulse, Vec3 origin, float force) {
    // ShakeAt divides by the duration, so it must be above 0.
    if (impulse.duration > 0 && IsFinite(force)) _impulses.push_back({impulse, origin, force});
}

Pose CameraRegistry::ShakeAt(Vec3 listener) const {
    Vec3 offset, turn;
    for (const auto& [impulse, origin, force, age] : _impulses) {
        const float nearness = 1 - InverseLerp(0, impulse.radius, Distance(listener, origin));
        // A sine that fades with the square of the time left: halfway through the duration a
        // quarter of the swing remains.
        const float swing = std::sin(TwoPi * impulse.frequency * age) * Square(1 - age / impulse.duration);
        offset += impulse.position * (swing * force * nearness);
        turn += impulse.rotation * (swing * force * nearness);
    }
    return {offset, Euler(turn)};
}

void CameraRegistry::Step() {
    const float deltaTime = Time::DeltaTime();
    for (VirtualCamera* camera : _cameras) {
        const CameraNoise& noise = camera->_noise;
        if (noise.amplitudeGain != 0) camera->_noisePhase += noise.frequency * noise.frequencyGain * deltaTime;
    }
    for (Ringing& ringing : _impulses) ringing.age += deltaTime;
    std::erase_if(_impulses, [](const Ringing& ringing) { return ringing.age >= ringing.impulse.duration; });
    OnCompose();
}

}  // namespace engine
