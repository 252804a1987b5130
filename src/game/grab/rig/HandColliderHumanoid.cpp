/*
 * Builds a chain of capsules for each finger under the target and keeps them in the pose of the
 * visible hand's bones. The chains are built once, on waking; while enabled, a regular update
 * turns them after the bones. One flag decides whether they are solid or mere triggers.
 */
#include "game/grab/rig/HandColliderHumanoid.h"

#include "engine/physics/CapsuleCollider.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

void HandColliderHumanoid::Describe(Schema<HandColliderHumanoid>& schema) {
    using Self = HandColliderHumanoid;
    // Before `HandsColliders` gathers the capsules.
    schema.ExecutionOrder(-10)
        .Required("handVisual", &Self::_handVisual)
        .Required("target", &Self::_target)
        .Field("handType", &Self::_handType)
        .Field("capsuleRadius", &Self::_capsuleRadius)
        .Field("updateThreshold", &Self::_updateThreshold)
        .Field("physicMaterial", &Self::_physicMaterial)
        .Field("extraColliders", &Self::_extraColliders);
}

void HandColliderHumanoid::Inject(Container& services) { services.Fill(_updates); }

void HandColliderHumanoid::Awake() {
    const HandTransform& hand = _handVisual->GetHandTransform();
    for (const auto* bones : {&hand.Index, &hand.Middle, &hand.Pinky, &hand.Ring, &hand.Thumb}) BuildChain(*bones);
}

void HandColliderHumanoid::OnEnable() {
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &HandColliderHumanoid::Refresh}, _updateHandle,
                             true);
}

void HandColliderHumanoid::OnDisable() {
    if (_updates) _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void HandColliderHumanoid::BuildChain(const HandTransform::Chain& bones) {
    SceneObject* parent = _target;
    // One capsule for each pair of neighbouring bones, so four bones give three and a chain of one
    // or none gives nothing.
    for (size_t index = 0; index + 1 < bones.size(); ++index) {
        SceneObject& object = SceneObject::Create(fmt::format("Segment {}", index), parent);
        object.SetLayer(Owner().Layer());
        // Halfway to the next bone, in this bone's own space.
        const Vec3 center = bones[index]->InverseTransformPoint(bones[index + 1]->Position()) / 2.0f;
        CapsuleCollider& capsule = object.AddComponent<CapsuleCollider>();
        capsule.SetAxis(Axis::X);
        capsule.SetCenter(center);
        capsule.SetRadius(_capsuleRadius);
        // With bones 0.04 apart and a radius of 0.01, the centre lies at 0.02 and the height is
        // 0.06: a radius past each joint.
        capsule.SetHeight(2 * (Length(center) + _capsuleRadius));
        if (_physicMaterial) capsule.SetMaterial(_physicMaterial);
        // A hand starts with its collisions off, as it says: its fingers are found, but push nothing aside.
        capsule.SetTrigger(!_isCollisionEnabled);

        _segments.push_back({bones[index], capsule, index == 0});
        object.SetLocalPose(LocalPoseOf(_segments.back()));
        // Each segment hangs from the one before, as the bones do, so local poses can be copied
        // straight across.
        parent = &object;
    }
}

// The first segment hangs from the target, not from a bone, so its pose is taken relative to the
// hand. The target then carries the fingers as the hand would.
Pose HandColliderHumanoid::LocalPoseOf(const Segment& segment) const {
    if (!segment.isFirst) return segment.bone->LocalPose();
    const SceneObject& hand = _handVisual->Owner();
    return {hand.InverseTransformPoint(segment.bone->Position()), Inverse(hand.Rotation()) * segment.bone->Rotation()};
}

void HandColliderHumanoid::Refresh() {
    for (const Segment& segment : _segments) {
        SceneObject& object = segment.capsule->Owner();
        const Pose pose = LocalPoseOf(segment);
        const bool turned = !Approximately(pose.rotation, object.LocalRotation());
        // Measured against the pose last written, so slow turns add up: at a threshold of 5, steps
        // of 2 are written on the third. A bone that shifts without turning is not followed.
        if (turned && Angle(pose.rotation, object.LocalRotation()) >= _updateThreshold) object.SetLocalPose(pose);
    }
}

void HandColliderHumanoid::CollisionDisable() {
    SetSolid(false);
    Log::Debug("Collision Disabled");
}

void HandColliderHumanoid::SetSolid(bool solid) {
    // Remembered because capsules built later take their state from it.
    _isCollisionEnabled = solid;
    for (const Segment& segment : _segments) segment.capsule->SetTrigger(!solid);
    for (const Ref<Collider>& collider : _extraColliders) collider->SetTrigger(!solid);
}

}  // namespace fernwick
