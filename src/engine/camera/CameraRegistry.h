#pragma once

#include "engine/camera/CameraImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/System.h"

namespace engine {

/// The enabled virtual cameras and the impulses that are still ringing. For this module's own use.
class CameraRegistry final : public System {
public:
    CameraRegistry();

    /// Raised once a frame, after every script has moved what it moves and before anything follows the view.
    Event<> OnCompose;

    /// Also puts a camera that is listed already ahead of its equals.
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera) { std::erase(_cameras, &camera); }
    VirtualCamera* Highest() const;

    void AddImpulse(const CameraImpulse& impulse, Vec3 origin, float force);
    /// All the impulses as they are felt at a point, in the camera's own space.
    Pose ShakeAt(Vec3 listener) const;

private:
    struct Ringing {
        CameraImpulse impulse;
        Vec3 origin;
        float force = 1;
        float age = 0;
    };

    void Step();

    std::vector<VirtualCamera*> _cameras;
    std::vector<Ringing> _impulses;
};

}  // namespace engine
