#pragma once

#include "game/actors/framework/ActorModule.h"

namespace engine {
class Collider;
class LodGroup;
class RigidBody;
class SkinnedMeshRenderer;
}  // namespace engine

namespace fernwick {

class CueActorPoint;
class CullingGroupElement;
class DistanceCheckAgent;
class EyeTarget;
class Pickup;
class RagdollHitReciever;
class SocketBase;
class Speedometer;

/// Where the parts of an actor's body are, for the other modules: the body that moves, its colliders, renderers,
/// sockets and the points that hands, head and feet hold things at.
class BodyReferencesModule final : public ActorModule {
public:
    static void Describe(Schema<BodyReferencesModule>& schema);

    /// Takes the eye target on the head point for the head's.
    void InitializeModule() override;
    /// Fills the lists of grabbable parts and solid colliders from the actor's hierarchy, where they are left empty.
    void EditorValidate();

    Ref<RigidBody> Rigidbody() const { return _rigidbody; }
    Ref<RigidBody> HipsRigidbody() const { return _hipsRigidbody; }
    std::span<const Ref<Collider>> LocomotionColliders() const { return _locomotionColliders; }
    Ref<fernwick::Speedometer> Speedometer() const { return _speedometer; }
    std::span<const Ref<SkinnedMeshRenderer>> SkinRenderers() const { return _skinRenderers; }
    Ref<SkinnedMeshRenderer> HeadRenderer() const { return _headRenderer; }
    Ref<SceneObject> LeftEyeTransform() const { return _leftEyeTransform; }
    Ref<SceneObject> RightEyeTransform() const { return _rightEyeTransform; }
    Ref<SkinnedMeshRenderer> EyesRenderer() const { return _eyesRenderer; }
    Ref<fernwick::DistanceCheckAgent> DistanceCheckAgent() const { return _distanceCheckAgent; }
    std::span<const Ref<Pickup>> Pickups() const { return _pickups; }
    /// Whether a hand holds the body by any of its bones.
    bool IsAnyPickupGrabbed() const;
    std::span<const Ref<Collider>> Colliders() const { return _colliders; }
    std::span<const Ref<SocketBase>> Sockets() const { return _sockets; }
    Ref<SocketBase> LeftHandSocket() const { return _leftHandSocket; }
    Ref<SocketBase> RightHandSocket() const { return _rightHandSocket; }
    Ref<SocketBase> MouthSocket() const { return _mouthSocket; }
    Ref<SocketBase> LeftBeltSocket() const { return _leftBeltSocket; }
    Ref<SocketBase> RightBeltSocket() const { return _rightBeltSocket; }
    Ref<LodGroup> BodyLODGroup() const { return _bodyLODGroup; }
    Ref<LodGroup> HeadLODGroup() const { return _headLODGroup; }
    Ref<LodGroup> HairLODGroup() const { return _hairLODGroup; }
    Ref<LodGroup> MustacheLODGroup() const { return _mustacheLODGroup; }
    Ref<LodGroup> BeardLODGroup() const { return _beardLODGroup; }
    Ref<SceneObject> HipsPoint() const { return _hipsPoint; }
    Ref<SceneObject> ChestPoint() const { return _chestPoint; }
    Ref<SceneObject> MouthPoint() const { return _mouthPoint; }
    Ref<SceneObject> HeadPoint() const { return _headPoint; }
    Ref<SceneObject> HandPointLeft() const { return _handPointLeft; }
    Ref<SceneObject> HandPointRight() const { return _handPointRight; }
    Ref<SceneObject> JawTransform() const { return _jawTransform; }
    Ref<SceneObject> FootPointLeft() const { return _footPointLeft; }
    Ref<SceneObject> FootPointRight() const { return _footPointRight; }
    Ref<SceneObject> MicrophonePoint() const { return _microphonePoint; }
    Ref<fernwick::CueActorPoint> CueActorPoint() const { return _cueActorPoint; }
    /// What others look at on this actor.
    Ref<EyeTarget> HeadEyeTarget() const { return _headEyeTarget; }
    Ref<SceneObject> RifleTransform() const { return _rifleTransform; }
    Ref<SceneObject> HandGunTransform() const { return _handgunTransform; }
    Ref<fernwick::CullingGroupElement> CullingGroupElement() const { return _cullingGroupElement; }
    Ref<RagdollHitReciever> HeadHitReciever() const { return _headHitReciever; }
    Ref<RagdollHitReciever> BodyHitReciever() const { return _bodyHitReciever; }
    Ref<RagdollHitReciever> ImposterHitReciever() const { return _imposterHitReciever; }

private:
    Ref<RigidBody> _rigidbody;  ///< Kinematic while the body is animated.
    Ref<RigidBody> _hipsRigidbody;
    std::vector<Ref<Collider>> _locomotionColliders;  ///< Those that walk.
    Ref<fernwick::Speedometer> _speedometer;
    std::vector<Ref<SkinnedMeshRenderer>> _skinRenderers;
    Ref<SkinnedMeshRenderer> _headRenderer;
    Ref<SceneObject> _leftEyeTransform;
    Ref<SceneObject> _rightEyeTransform;
    Ref<SkinnedMeshRenderer> _eyesRenderer;
    Ref<fernwick::DistanceCheckAgent> _distanceCheckAgent;
    std::vector<Ref<Pickup>> _pickups;      ///< The parts that the hand can grab.
    std::vector<Ref<Collider>> _colliders;  ///< The solid ones.
    std::vector<Ref<SocketBase>> _sockets;
    Ref<SocketBase> _leftHandSocket;
    Ref<SocketBase> _rightHandSocket;
    Ref<SocketBase> _mouthSocket;
    Ref<SocketBase> _leftBeltSocket;
    Ref<SocketBase> _rightBeltSocket;
    Ref<LodGroup> _bodyLODGroup;
    Ref<LodGroup> _headLODGroup;
    Ref<LodGroup> _hairLODGroup;
    Ref<LodGroup> _mustacheLODGroup;
    Ref<LodGroup> _beardLODGroup;
    Ref<SceneObject> _hipsPoint;
    Ref<SceneObject> _chestPoint;
    Ref<SceneObject> _mouthPoint;
    Ref<SceneObject> _headPoint;
    Ref<SceneObject> _handPointLeft;
    Ref<SceneObject> _handPointRight;
    Ref<SceneObject> _jawTransform;
    Ref<SceneObject> _footPointLeft;
    Ref<SceneObject> _footPointRight;
    Ref<SceneObject> _microphonePoint;
    Ref<fernwick::CueActorPoint> _cueActorPoint;
    Ref<EyeTarget> _headEyeTarget;
    Ref<SceneObject> _rifleTransform;
    Ref<SceneObject> _handgunTransform;
    Ref<fernwick::CullingGroupElement> _cullingGroupElement;
    Ref<RagdollHitReciever> _headHitReciever;  ///< The regions of the body that take hits.
    Ref<RagdollHitReciever> _bodyHitReciever;
    Ref<RagdollHitReciever> _imposterHitReciever;
};

}  // namespace fernwick
