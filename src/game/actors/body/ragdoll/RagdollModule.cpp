/*
 * Switches a guest between animated and limp, and keeps the actor's moving body with the fallen
 * bones. ActivateRagdoll hands the bones from the animator to physics and DeactivateRagdoll takes
 * them back; each does nothing if the guest is already in that state. While limp, a regular update
 * moves the body after the root bone, the first in the list. Start and saved poses are matched to
 * bones by index, so InitializeModule must run before they are used, and again if the list
 * changes.
 */
#include "game/actors/body/ragdoll/RagdollModule.h"

#include "engine/animation/Animator.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/mixer/DovrelMixer.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollBonesAccuracy.h"
#include "game/actors/culling/ImposterModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {
namespace {

// The moving body rides this far below the hips, near the floor on which they lie.
constexpr float BodyBelowRoot = 0.2f;

}  // namespace

void RagdollModule::Describe(Schema<RagdollModule>& schema) {
    schema.Extends<ActorModule>()
        .Field("bones", &RagdollModule::_bones)
        .Required("dovrelMixer", &RagdollModule::_dovrelMixer)
        .Field("ragdollBonesAccuracy", &RagdollModule::_ragdollBonesAccuracy);
}

void RagdollModule::Inject(Container& services) {
    services.Fill(_persistentUpdateService, _bodyReferences);
    _animator = services.TryResolve<AnimatorModule>();
    _imposterModule = services.TryResolve<ImposterModule>();
    if (!_ragdollBonesAccuracy) _ragdollBonesAccuracy = GetComponent<fernwick::RagdollBonesAccuracy>();
}

void RagdollModule::InitializeModule() {
    _boneParents.clear();
    _beginPoses.clear();
    for (const Ref<ActorBone>& bone : _bones) {
        _boneParents.push_back(bone->Owner().Parent());
        _beginPoses.push_back(bone->Owner().LocalPose());
    }
    // Gives each bone a slot that SaveAndResetBones can write by index, and makes a restore
    // without an earlier save return the start poses.
    _savedPoses = _beginPoses;
}

Ref<engine::RigidBody> RagdollModule::RootBone() const { return _bones.empty() ? nullptr : _bones[0]->RigidBody(); }

void RagdollModule::SetAnimatorEnabled(bool enabled) {
    if (!_animator) {
        // Without an animator module, the mixer's own animator is switched directly.
        if (const Ref<Animator> animator = _dovrelMixer->GetAnimator()) animator->SetEnabled(enabled);
        return;
    }
    // Off, the module first and its animator after it; on, the other way round.
    if (!enabled) _animator->SetEnabled(false);
    _animator->SetAnimatorEnabled(enabled);
    _animator->OnAnimatorEnabledChanged(enabled);
    if (enabled) _animator->SetEnabled(true);
}

void RagdollModule::ActivateRagdoll() {
    if (_isRagdoll) return;
    _isRagdoll = true;
    // The animator goes off before the bones turn dynamic, so that it does not write poses over
    // what physics does.
    SetAnimatorEnabled(false);
    if (_imposterModule) _imposterModule->SetIKModulesEnabled(false);
    _dovrelMixer->SetRagdollActive(true);
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &RagdollModule::SyncActorToRagdoll},
                                             _updateHandle, true);
    for (const Ref<ActorBone>& bone : _bones) bone->ToggleKinematic(false);
    // Raised last, so listeners find the bones already dynamic and an impulse they give takes
    // effect.
    OnRagdollActivated();
}

void RagdollModule::DeactivateRagdoll() {
    if (!_isRagdoll) return;
    _isRagdoll = false;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    // For an imposter, the animator and the IK modules are not switched back on here.
    if (!_imposterModule || !_imposterModule->IsImposter()) {
        SetAnimatorEnabled(true);
        if (_imposterModule) _imposterModule->TryRestoreIKModules();
    }
    _dovrelMixer->SetRagdollActive(false);
    for (const Ref<ActorBone>& bone : _bones) {
        if (bone) bone->ToggleKinematic(true);
    }
}

void RagdollModule::SyncActorToRagdoll(float) {
    if (!_isRagdoll) return;
    const Ref<engine::RigidBody> body = _bodyReferences->Rigidbody();
    const Ref<engine::RigidBody> root = RootBone();
    if (!body || !root) return;
    const SceneObject& hips = root->Owner();
    // Lying down, the hips face up or down, so their forward axis gives no heading, while their up
    // axis runs roughly level. It is taken as it is when they face up and reversed when they face
    // down.
    const float sign = hips.Forward().y >= 0 ? 1.0f : -1.0f;
    const float yaw = ToEuler(LookRotation(sign * hips.Up(), Vector::Up)).y;
    body->MovePosition(root->Position() + Vector::Down * BodyBelowRoot);
    // Only the yaw is passed on, so the moving body stays upright however the hips are tilted.
    body->MoveRotation(Euler(0, yaw, 0));
}

void RagdollModule::ApplyBodyImpulse(float impulse, Vec3 position, float radius, float upwardsModifier) {
    for (const Ref<ActorBone>& bone : _bones)
        bone->RigidBody()->AddExplosionForce(impulse, position, radius, upwardsModifier, ForceMode::Impulse);
}

void RagdollModule::ApplyDirectionalForce(Vec3 force, Vec3 point) {
    // Does not thaw a frozen guest; ActorRagdollKinematicModule::ApplyExternalImpulse does so
    // before it applies its impulse.
    for (const Ref<ActorBone>& bone : _bones) bone->RigidBody()->AddForceAtPosition(force, point, ForceMode::Impulse);
}

void RagdollModule::SaveAndResetBones() {
    if (_bones.empty()) return;
    // Poses are local to each bone's parent, so resetting one bone does not alter the pose stored
    // for another.
    for (size_t i = 0; i < _bones.size(); ++i) _savedPoses[i] = _bones[i]->Owner().LocalPose();
    for (size_t i = 0; i < _bones.size(); ++i) _bones[i]->Owner().SetLocalPose(_beginPoses[i]);
}

void RagdollModule::RestoreSavedBones() {
    // The second bound limits the restore to bones that have a saved pose.
    for (size_t i = 0; i < _bones.size() && i < _savedPoses.size(); ++i)
        _bones[i]->Owner().SetLocalPose(_savedPoses[i]);
}

void RagdollModule::TakeShownPose() {
    // While the guest is limp, physics leads the bones and the animated pose must not be forced on
    // them.
    if (_isRagdoll) return;
    // Advancing by zero evaluates the current pose without moving time on. It has to come first,
    // or the physics bones would be moved to an older pose.
    if (const Ref<Animator> animator = _dovrelMixer->GetAnimator()) animator->Advance(0);
    _dovrelMixer->MovePhysicsToAnimationBody();
}

// Whichever bone the search returns first becomes the root bone.
void RagdollModule::GetBones(const SceneObject& parent) { _bones = parent.GetComponentsInChildren<ActorBone>(); }

}  // namespace fernwick
