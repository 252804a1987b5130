#pragma once

#include "game/visuals/rope/Rope.h"

namespace fernwick {

enum class RopeConnectionType {
    PinRopeToTransform,
    PinTransformToRope,
    PullRigidbodyToRope,
    TwoWayCouplingBetweenRigidbodyAndRope,
};

/// Ties one particle of a rope to an object or a body. List it among the rope's pre-processors.
class RopeConnection final : public Component, public IRopeUpdatePreProcessor, public IRopeSplitListener {
public:
    struct RigidbodySettings {
        static void Describe(Schema<RigidbodySettings>& schema);

        Ref<RigidBody> body;
        float stiffness = 0.1f;  ///< The share of the gap that is closed in a step.
        float damping = 0.1f;
    };
    struct TransformSettings {
        static void Describe(Schema<TransformSettings>& schema);

        Ref<SceneObject> transform;
        Ref<SceneObject> transform2;  ///< Pins the next particle too, which fixes the way the rope leaves.
        bool interpolate = false;
        float interpolationSpeed = 0;  ///< Metres, and degrees, a second.
    };

    static void Describe(Schema<RopeConnection>& schema);

    void Initialize(Rope& rope) override;
    void PreProcessRope(Rope& rope) override;
    void OnRopeSplit(const OnSplitParams& split) override;

private:
    Ref<SceneObject> ConnectedObject() const;
    Vec3 PointOn(const SceneObject& object) const { return object.TransformPoint(_localConnectionPoint); }
    void Pin(Rope& rope, int particle, const SceneObject& object, bool collidesWithRopes) const;
    void Carry(Rope& rope, SceneObject& object) const;

    RopeConnectionType _type = RopeConnectionType::PinRopeToTransform;
    float _ropeLocation = 0;             ///< From 0 at the rope's start to 1 at its end.
    bool _autoFindRopeLocation = false;  ///< Takes the nearest particle instead.
    RigidbodySettings _rigidbodySettings;
    TransformSettings _transformSettings;
    Vec3 _localConnectionPoint;
    bool _ignoreAllCollisions = false;  ///< The second pinned particle does not collide with ropes either.

    int _particleIndex = 0;
};

}  // namespace fernwick
