#include "game/actors/skins/hair/HairGrowRotation.h"

#include "engine/scene/Time.h"

namespace fernwick {
namespace {

const PropertyId CapsulePointId("_HairCapsulePoint"), CapsuleAxisId("_HairCapsuleAxis");
const PropertyId CapsuleInverseId("_HairCapsuleInverse"), CapsuleHeightId("_HairCapsuleHeight");
const PropertyId CapsuleRadiusId("_HairCapsuleRadius"), ShakeOffsetId("_HairShakeOffset");
const PropertyId CapsuleFrameId("_HairCapsuleFrame");

}  // namespace

void HairGrowRotation::Describe(Schema<HairGrowRotation>& schema) {
    using H = HairGrowRotation;
    schema.Field("animator", &H::_animator).Field("renderer", &H::_renderer).Field("offset", &H::_offset);
    schema.Field("axis", &H::_axis).Field("inverse", &H::_inverse).Field("height", &H::_height);
    schema.Field("radius", &H::_radius).Field("shakeMultiplier", &H::_shakeMultiplier);
    schema.Field("shakeLerpSpeed", &H::_shakeLerpSpeed).Field("useFakePhysic", &H::_useFakePhysic);
}

void HairGrowRotation::Start() {
    if (_renderer) _materials = _renderer->SharedMaterials();
    Process();
}

SceneObject& HairGrowRotation::RootBone() const {
    const auto& bones = _renderer->Bones();
    return !bones.empty() && bones[0] ? *bones[0] : _renderer->Owner();
}

void HairGrowRotation::Process() {
    if (!_animator || !_renderer) return;
    const Ref<SceneObject> head = _animator->Bone(HumanBone::Head);
    if (!head) return;
    const SceneObject& root = RootBone();
    const Vec3 point = root.InverseTransformPoint(head->TransformPoint(_offset));
    const Vec3 axis = root.InverseTransformDirection(head->TransformDirection(_axis));
    // A frame of no length says nothing about speed.
    if (_useFakePhysic && Time::DeltaTime() > 0) {
        const Vec3 target = (point - _lastLocalPoint) / Time::DeltaTime() * _shakeMultiplier;
        _localVelocity += (target - _localVelocity) * Clamp01(Time::DeltaTime() * _shakeLerpSpeed);
        _lastLocalPoint = point;
    }
    // The skin that dresses the guest brings materials of its own, so the ones drawn now are the ones to tell.
    _materials = _renderer->SharedMaterials();
    for (const Asset<Material>& material : _materials) {
        if (!material) continue;
        // The shader bends a skinned mesh into the world, so it needs the frame that the capsule is given in.
        material->SetMatrix(CapsuleFrameId, root.LocalToWorld());
        material->SetVector(CapsulePointId, Vec4(point, 0));
        material->SetVector(CapsuleAxisId, Vec4(axis, 0));
        material->SetVector(CapsuleInverseId, Vec4(_inverse, 0));
        material->SetVector(ShakeOffsetId, Vec4(_localVelocity, 0));
        material->SetFloat(CapsuleHeightId, _height);
        material->SetFloat(CapsuleRadiusId, _radius);
    }
}

}  // namespace fernwick
