#include "game/actors/skins/SkinShapeModule.h"

#include "engine/animation/Animator.h"
#include "engine/scene/FrameLoop.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {
namespace {

/// Up to here the body is as animated.
constexpr float LeanestFat = 0.1f;
/// After each physics step the offsets go on before any routine resumes: the twin's mix, which a routine runs then,
/// must find them on the animated bones, or it shows the physical pose without them, whichever routine started first.
constexpr int BeforeTheRoutines = -1;

}  // namespace

void BoneFatRotationOffset::Describe(Schema<BoneFatRotationOffset>& schema) {
    schema.Field("Transform", &BoneFatRotationOffset::Transform).Field("FatOffset", &BoneFatRotationOffset::FatOffset);
}

void ArmSphereLimit::Describe(Schema<ArmSphereLimit>& schema) {
    schema.Field("ParentBone", &ArmSphereLimit::ParentBone).Field("TargetBone", &ArmSphereLimit::TargetBone);
}

void SkinShapeModule::Describe(Schema<SkinShapeModule>& schema) {
    schema.Extends<ActorModule>()
        .Field("boneOffsets", &SkinShapeModule::_boneOffsets)
        .Field("sphereBone", &SkinShapeModule::_sphereBone)
        .Field("sphereOffset", &SkinShapeModule::_sphereOffset)
        .Field("sphereRadius", &SkinShapeModule::_sphereRadius)
        .Field("armLimits", &SkinShapeModule::_armLimits);
}

void SkinShapeModule::Inject(Container& services) { services.Fill(_animatorModule, _updates); }

void SkinShapeModule::InitializeModule() {
    _fatness = 0;
    _baseRotation.assign(_boneOffsets.size(), IdentityRotation);
    _lastWritten.assign(_boneOffsets.size(), IdentityRotation);
    _hasState.assign(_boneOffsets.size(), false);
    _updates->RegisterUpdate(PersistentUpdateType::Late, {this, &SkinShapeModule::UpdateStep}, _handle, true);
    if (!std::exchange(_stepsAfterPhysics, true)) {
        FrameLoop::Insert(Phase::FixedRoutines, "SkinShapeModule", this, &SkinShapeModule::AfterPhysicsStep,
                          BeforeTheRoutines);
    }
}

bool SkinShapeModule::AnimatesInPhysics() const { return _animatorModule && _animatorModule->AnimatesInPhysics(); }

void SkinShapeModule::OnDisable() { _hasState.assign(_hasState.size(), false); }

void SkinShapeModule::OnDestroy() {
    if (_updates) _updates->RemoveUpdate(PersistentUpdateType::Late, _handle);
}

void SkinShapeModule::UpdateStep(float) {
    if (!AnimatesInPhysics()) UpdateBones();
}

void SkinShapeModule::AfterPhysicsStep() {
    if (IsActiveAndEnabled() && AnimatesInPhysics()) UpdateBones();
}

void SkinShapeModule::UpdateBones() {
    if (!_animatorModule->IsAnimatorEnabled() || _fatness <= LeanestFat) return;
    if (_hasState.size() != _boneOffsets.size()) {
        _baseRotation.assign(_boneOffsets.size(), IdentityRotation);
        _lastWritten.assign(_boneOffsets.size(), IdentityRotation);
        _hasState.assign(_boneOffsets.size(), false);
    }
    const float t = Min(_fatness, 1.0f);
    for (size_t i = 0; i < _boneOffsets.size(); ++i) {
        SceneObject* bone = _boneOffsets[i].Transform.Get();
        if (!bone) continue;
        const Quat offset = Euler(_boneOffsets[i].FatOffset * t);
        Quat current = bone->LocalRotation();
        // A bone that the animation left alone still holds what was written last: lay the offset on its base again.
        if (_hasState[i] && std::abs(Dot(current, _lastWritten[i])) > 0.999999f) current = _baseRotation[i];
        const Quat written = current * offset;
        bone->SetLocalRotation(written);
        _baseRotation[i] = current;
        _lastWritten[i] = written;
        _hasState[i] = true;
    }
    ApplySphereLimits();
}

void SkinShapeModule::ApplySphereLimits() {
    if (_fatness <= LeanestFat || !_sphereBone || _armLimits.empty()) return;
    const Vec3 c = _sphereBone->TransformPoint(_sphereOffset);
    const float r = _sphereRadius * _fatness;
    for (const ArmSphereLimit& limit : _armLimits) {
        if (!limit.ParentBone || !limit.TargetBone) continue;
        const Vec3 p = limit.ParentBone->Position(), d = limit.TargetBone->Position() - p;
        const float length = LengthSquared(d);
        if (length < 1e-6f) continue;
        const float s = Dot(c - p, d) / length;
        // A segment that the centre lies behind, or only just past its start, is left as it is.
        if (s < 0 || s < 0.01f) continue;
        const Vec3 k = p + d * Min(s, 1.0f);
        const Vec3 out = k - c;
        if (LengthSquared(out) >= r * r) continue;
        const Vec3 n = Length(out) < 1e-5f ? Vector::Up : out / Length(out);
        const Vec3 pushed = c + n * r;
        limit.ParentBone->SetRotation(FromToRotation(k - p, pushed - p) * limit.ParentBone->Rotation());
    }
}

}  // namespace fernwick
