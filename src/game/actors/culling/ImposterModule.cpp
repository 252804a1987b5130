#include "game/actors/culling/ImposterModule.h"

#include "engine/animation/Animator.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/culling/IImposterRagdoll.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/states/StateBase.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/spatial/culling/CullingGroupElement.h"

namespace fernwick {
namespace {

using Self = ImposterModule;

constexpr int FarthestRestoringBand = 2;

/// Out of view a body is posed in only some of its animator's updates: nobody sees it, it still walks, turns and keeps
/// time in every update, and its twin's bones, which things thrown behind the player may meet, follow each pose as it
/// is made. Beyond the nearest band it is posed in one of three; within it, where the player may back into it or turn
/// to it at any moment, in every other one, so that its bones are never more than one update behind. Coming into view
/// poses it in the next update, and in view it is posed in each.
constexpr std::array<int, 4> PoseIntervalOutOfView{2, 3, 3, 3};

void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& object : objects) {
        if (object && object->IsActiveSelf() != active) object->SetActive(active);
    }
}

}  // namespace

void ImposterModule::Describe(Schema<ImposterModule>& schema) {
    schema.Field("imposterObjects", &Self::_imposterObjects)
        .Field("originalObjects", &Self::_originalObjects)
        .Field("deactivatedImpostExcludeLayer", &Self::_deactivatedImpostExcludeLayer)
        .Required("cullingGroupElement", &Self::_cullingGroupElement)
        .Field("culledComponents", &Self::_culledComponents)
        .Field("culledObjects", &Self::_culledObjects)
        .Field("IKModules", &Self::_IKModules)
        .Field("distanceToDeactivateIKModules", &Self::_distanceToDeactivateIKModules);
}

void ImposterModule::Inject(Container& services) {
    services.Fill(_animatorModule, _stateMachine);
    _bodyReferences = services.TryResolve<BodyReferencesModule>();
    _ragdollModule = services.TryResolve<IImposterRagdoll>();
    _locomotion = services.TryResolve<LocomotionAnimatorModule>();
}

void ImposterModule::InitializeModule() {
    ActivateImposter();
    _cullingGroupElement->OnCullingStateChanged.Add(this, &Self::OnCullingGroupChanged);
    _stateMachine->StateChanged.Add(this, &Self::OnStateChanged);
    // Its steps are taken in the animator's update, so a guest sent off while it rests would never set off.
    if (_locomotion) _locomotion->OnMoveRequested.Add(this, &Self::DeactivateCulling);
}

void ImposterModule::OnDestroy() {
    if (_cullingGroupElement) _cullingGroupElement->OnCullingStateChanged.Remove(this, &Self::OnCullingGroupChanged);
    if (_stateMachine) _stateMachine->StateChanged.Remove(this, &Self::OnStateChanged);
    if (_locomotion) _locomotion->OnMoveRequested.Remove(this, &Self::DeactivateCulling);
}

int ImposterModule::LODDistance() const { return _cullingGroupElement ? _cullingGroupElement->LODDistance() : 0; }

void ImposterModule::ActivateImposter() {
    if (_isImposter || !_canBeImposter) return;
    _isImposter = true;
    SetAllActive(_imposterObjects, true);
    SetAllActive(_originalObjects, false);
    SetBodyExcludeLayers(LayerMask::Nothing);
    OnImposterActivated();
}

void ImposterModule::DeactivateImposter(const std::function<void()>& callback) {
    if (!_isImposter) return;
    _isImposter = false;
    SetAllActive(_imposterObjects, false);
    // The bones keep their pose across the swap.
    if (_ragdollModule) _ragdollModule->SaveAndResetBones();
    SetAllActive(_originalObjects, true);
    if (_ragdollModule) _ragdollModule->RestoreSavedBones();
    if (callback) callback();
    SetBodyExcludeLayers(_deactivatedImpostExcludeLayer);
    OnImposterDeactivated();
}

void ImposterModule::SetBodyExcludeLayers(LayerMask layers) {
    if (!_bodyReferences) return;
    if (const Ref<RigidBody> body = _bodyReferences->Rigidbody()) body->SetExcludeLayers(layers);
}

void ImposterModule::OnAgentInArea(DistanceCheckAgent&, DistanceCheckArea&) {
    if (!LiesOnTheFloor()) DeactivateImposter();
}

void ImposterModule::OnAgentLeaveArea(DistanceCheckAgent&, DistanceCheckArea&) {
    if (!LiesOnTheFloor()) ActivateImposter();
}

void ImposterModule::SetPoseInterval(const CullingEvent& change) const {
    const Ref<Animator> animator = _animatorModule->Animator();
    if (!animator) return;
    const size_t band = Min(static_cast<size_t>(Max(change.currentBand, 0)), PoseIntervalOutOfView.size() - 1);
    animator->SetPoseInterval(change.isVisible ? 1 : PoseIntervalOutOfView[band]);
}

void ImposterModule::OnCullingGroupChanged(const CullingEvent& change) {
    SetPoseInterval(change);
    const int band = change.currentBand;
    if (band >= _distanceToDeactivateIKModules) {
        SetIKModulesEnabled(false);
    } else if (!IsRagdoll()) {
        SetIKModulesEnabled(true);
    }

    // A guest that is in view and near enough to be watched must move, however it got there; one that is far, or
    // has just left the view beyond the nearest band, may rest while it idles.
    if (change.isVisible && band <= FarthestRestoringBand) {
        DeactivateCulling();
        return;
    }
    const bool mayRest = change.isVisible ? band > FarthestRestoringBand : (change.wasVisible ? band >= 1 : band >= 2);
    if (mayRest && IsIdle()) ActivateCulling();
}

bool ImposterModule::LiesOnTheFloor() const {
    return _stateMachine->IsState(ActorStates::Knockout) || _stateMachine->IsState(ActorStates::ActorLiesCries);
}

void ImposterModule::OnStateChanged(int, int current) {
    // One that falls or lies down out of the player's sight needs its colliders as much as one in view.
    if (LiesOnTheFloor()) DeactivateImposter();
    const Ref<StateBase> idle = _stateMachine->IdleState();
    if (!idle || current != int(idle->StateID())) DeactivateCulling();
}

bool ImposterModule::IsIdle() const {
    const Ref<StateBase> idle = _stateMachine->IdleState();
    return idle && _stateMachine->CurrentStateID() == int(idle->StateID()) && !(_locomotion && _locomotion->IsBusy());
}

bool ImposterModule::IsRagdoll() const { return _ragdollModule && _ragdollModule->IsRagdoll(); }

void ImposterModule::ActivateCulling() {
    if (_isCulled) return;
    _isCulled = true;
    // It rests as it stands: one that rests before its animation or its twin has followed the pose would keep the
    // model's own, standing where it sits, and a knockout would start its limbs from there, inside the seat.
    if (_ragdollModule) _ragdollModule->TakeShownPose();
    for (const Ref<Component>& component : _culledComponents) {
        if (component) component->SetEnabled(false);
    }
    for (const Ref<SceneObject>& object : _culledObjects) {
        if (object && object->IsActiveSelf()) object->SetActive(false);
    }
    _animatorModule->SetAnimatorEnabled(false);
    _animatorModule->SetEnabled(false);
}

void ImposterModule::DeactivateCulling() {
    if (!_isCulled) return;
    _isCulled = false;
    for (const Ref<Component>& component : _culledComponents) {
        if (component) component->SetEnabled(true);
    }
    for (const Ref<SceneObject>& object : _culledObjects) {
        if (object && !object->IsActiveSelf()) object->SetActive(true);
    }
    if (IsRagdoll()) return;
    _animatorModule->SetEnabled(true);
    _animatorModule->SetAnimatorEnabled(true);
}

void ImposterModule::SetIKModulesEnabled(bool enabled) {
    for (const Ref<Component>& module : _IKModules) {
        if (module) module->SetEnabled(enabled);
    }
}

void ImposterModule::TryRestoreIKModules() {
    if (LODDistance() < _distanceToDeactivateIKModules) SetIKModulesEnabled(true);
}

}  // namespace fernwick
