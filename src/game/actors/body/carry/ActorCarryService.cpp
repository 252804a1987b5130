#include "game/actors/body/carry/ActorCarryService.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/renderers/LodGroup.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/ActorRagdollKinematicModule.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/body/ragdoll/SceneryClearance.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/skins/ActorSkinModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/core/records/RecordService.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/hands/IActorDragTarget.h"

namespace fernwick {

void ActorCarryService::Inject(Container& services) {
    services.Fill(_dragTarget, _recordService);
    _playerCamera = services.TryResolve<PlayerCamera>();
}

void ActorCarryService::Initialize() { _carryConfig = _recordService->GetRecord<MobileActorCarryConfig>(); }

void ActorCarryService::Dispose() {
    if (!IsCarrying()) return;
    ReleaseCarried();
    OnDropped();
}

void ActorCarryService::Pickup(fernwick::Pickup& bonePickup, Actor& actor, ActorBone& anchorBone) {
    if (!anchorBone.RigidBody() || IsCarrying()) return;
    const Ref<StateMachineModule> states = actor.GetModule<StateMachineModule>();
    if (!states->IsState(ActorStates::Knockout)) return;

    const Ref<RagdollModule> ragdoll = actor.GetModule<RagdollModule>();
    if (!ragdoll->IsRagdoll()) ragdoll->ActivateRagdoll();
    _carriedActor = actor;
    _carriedRagdoll = ragdoll;
    _carriedStateMachine = states;
    _anchorBone = anchorBone;
    _anchorBoneParent = anchorBone.Owner().Parent();
    _carriedPickup = bonePickup;
    bonePickup.MarkExternallyHeld();
    _carriedKinematicModule = actor.Owner().Services().TryResolve<ActorRagdollKinematicModule>();
    if (_carriedKinematicModule) _carriedKinematicModule->DisableFreezing();

    // The body passes through the player and the club while it hangs in front of the camera, but not through other
    // guests, whom it is swung into.
    SetBoneCollisions(false);
    anchorBone.ToggleKinematic(true);
    _stiffener.Apply(ragdoll.Get(), &anchorBone, _carryConfig.get());

    RigidBody& anchorBody = *anchorBone.RigidBody();
    const Vec3 oldPosition = anchorBody.Position();
    anchorBone.Owner().SetParent(&_dragTarget->Transform(), Keep::LocalPose);
    anchorBone.Owner().SetLocalPose({});
    TranslateBonesExceptAnchor(anchorBone.Owner().Position() - oldPosition);
    anchorBody.Teleport(anchorBone.Owner().WorldPose());
    anchorBody.Stop();

    KeepFullDetail(actor);
    states->LockState();
    states->StateChanged.Add(this, &ActorCarryService::OnStateChanged);
    OnPickedUp();
}

void ActorCarryService::TranslateBonesExceptAnchor(Vec3 offset) const {
    for (const Ref<ActorBone>& bone : _carriedRagdoll->Bones()) {
        if (!bone || bone == _anchorBone || !bone->RigidBody()) continue;
        RigidBody& body = *bone->RigidBody();
        body.Teleport({body.Position() + offset, body.Rotation()});
        body.Stop();
    }
}

// A carried body passes through the club, so when it is let go near a wall, limbs hang inside the wall or beyond it.
// Given back their collisions there, they stay caught, and the body hangs on the wall where it was let go. The player's
// eye is always on the room's side, and so is the bone in the hand once it has been brought back to where the eye
// sees it; each other bone that the hand's bone cannot see past the scenery comes back just short of it. Brought back
// towards the eye, a body pushed in through an opening, such as the aquarium's hatch, kept the limbs seen through the
// opening beyond it and brought back those seen through the wall beside it, and hung threaded through that wall.
void ActorCarryService::BringBonesOutOfTheScenery() const {
    if (!_playerCamera) return;
    const Vec3 eye = _playerCamera->Owner().Position();
    Vec3 from = eye;
    const Ref<RigidBody> held = _anchorBone ? _anchorBone->RigidBody() : nullptr;
    bool handClear = false;
    if (held) {
        // A hand held a centimetre or two into a wall is seen past a hand's breadth beside it, yet lies in the wall,
        // and nothing is seen past the scenery from in there.
        if (InScenery(held->Position()) || !IsPartlySeen(from, *held)) BringBackFromScenery(from, *held, 0);
        handClear = !InScenery(held->Position());
        if (handClear) from = held->Position();
    }
    if (handClear && MoveOutOfTheScenery(eye, *held)) return;
    // Looked at past the bone by a limb's thickness: one whose middle is just short of a wall lies partly in it, and
    // would be pushed out on its far side.
    for (const Ref<ActorBone>& bone : _carriedRagdoll->Bones()) {
        constexpr float Limb = 0.1f;
        const Ref<RigidBody> body = bone ? bone->RigidBody() : nullptr;
        if (!body || body == held) continue;
        // From a hand held right up against a wall there is no room short of the wall on the way to the limbs
        // beyond it: every one came back onto the hand, all of them inside one another, and they burst apart into
        // the wall (the boss let go in a niche of the tool shop lay with his hand in its back). Those come back
        // towards the eye, which has the room before the wall.
        BringBackFromScenery(RoomToBringBack(from, *body, Limb) ? from : eye, *body, Limb);
    }
}

// Let go against the tool shop's base with a leg hung down into its top, each limb brought back on its own line from
// the hand came back its own way: the shin's middle a little above the top, its lower end still in it, and the foot a
// third of a metre up, level with the shin's middle and a quarter of a metre off its ankle. Drawn together again, the
// joints pulled the light foot down into the base, where it lay for a second and a half. Moved all together, the limbs
// keep their joints: the body goes back towards the eye, a few centimetres at a time, until every limb and both ends of
// the core of each of its shapes are clear, and the hand sees each limb's middle, and a limb's thickness past it, past
// nothing in between. Hung far through a wall from a hand just short of it, no move back within half a metre takes it
// out, and each limb brought back on its own came back in a heap short of the wall, a third of a metre off its joint:
// then the whole body is swung about the hand, by the least turn that takes it out, and moved back as before. Only
// where no turn does it either is each limb brought back on its own.
bool ActorCarryService::MoveOutOfTheScenery(Vec3 eye, const RigidBody& held) const {
    constexpr float Step = 0.05f;
    constexpr float Farthest = 0.5f;
    constexpr float Limb = 0.1f;
    constexpr int Ways = 64;
    const Vec3 hand = held.Position();
    const Vec3 back = Normalized(eye - hand);
    std::vector<Ref<ActorBone>> bones;
    std::vector<Ref<RigidBody>> bodies;
    Vec3 weighted{};
    float mass = 0;
    for (const Ref<ActorBone>& bone : _carriedRagdoll->Bones()) {
        const Ref<RigidBody> body = bone ? bone->RigidBody() : nullptr;
        if (!body) continue;
        bones.push_back(bone);
        bodies.push_back(body);
        weighted += body->WorldCenterOfMass() * body->Mass();
        mass += body->Mass();
    }
    // Each way the body may be swung to hang from the hand, spread evenly over the sphere, the least turn first; not
    // swung at all before any.
    std::vector<Quat> turns{IdentityRotation};
    const Vec3 hanging = mass > 0 ? weighted / mass - hand : Vec3{};
    if (!IsZero(hanging)) {
        for (int i = 0; i < Ways; ++i) {
            const float up = 1 - 2 * (float(i) + 0.5f) / Ways;
            const float round = std::sqrt(1 - up * up);
            const float around = float(i) * Pi * (3 - std::sqrt(5.0f));
            turns.push_back(FromToRotation(hanging, {round * std::cos(around), up, round * std::sin(around)}));
        }
        std::sort(turns.begin() + 1, turns.end(),
                  [](Quat a, Quat b) { return Angle(IdentityRotation, a) < Angle(IdentityRotation, b); });
    }
    const auto clear = [&](const Pose& move) {
        const Vec3 from = move.TransformPoint(hand);
        for (size_t i = 0; i < bodies.size(); ++i) {
            const RigidBody& body = *bodies[i];
            const Vec3 middle = move.TransformPoint(body.WorldCenterOfMass());
            if (InScenery(middle)) return false;
            for (const Ref<Collider>& shape : bones[i]->Colliders()) {
                if (!shape || shape->IsTrigger()) continue;
                for (const Vec3& end : CoreEnds(*shape)) {
                    if (InScenery(move.TransformPoint(end))) return false;
                }
            }
            if (&body == &held) continue;
            const Vec3 past = middle + Normalized(middle - from) * Limb;
            if (Physics::Linecast(from, past, {LimbScenery(), Triggers::Ignore})) return false;
        }
        return true;
    };
    for (const Quat& turn : turns) {
        for (float distance = 0; distance <= Farthest + Step / 2; distance += Step) {
            // Turned about the hand, then moved back along the line to the eye.
            const Pose move{hand + back * distance - turn * hand, turn};
            if (!clear(move)) continue;
            if (distance == 0 && turn == IdentityRotation) return true;
            for (const Ref<RigidBody>& body : bodies) {
                body->Teleport(move * body->GetPose());
                // Swung, it no longer goes the way that it went.
                if (turn != IdentityRotation) body->Stop();
            }
            return true;
        }
    }
    return false;
}

// Whether the eye sees the middle of the bone or a hand's breadth beside it, up, down or to either side, past the
// scenery: held high through an opening, the hand's bone is seen only just past the opening's edge.
bool ActorCarryService::IsPartlySeen(Vec3 eye, const RigidBody& bone) {
    constexpr float Breadth = 0.1f;
    const Vec3 at = bone.Position();
    const Vec3 forward = Normalized(at - eye);
    const Vec3 side = Normalized(Cross(Vector::Up, forward)) * Breadth;
    const Vec3 up = Normalized(Cross(forward, side)) * Breadth;
    for (const Vec3& offset : {Vec3{}, up, -up, side, -side}) {
        if (!Physics::Linecast(eye, at + offset, {LimbScenery(), Triggers::Ignore})) return true;
    }
    return false;
}

void ActorCarryService::SetBoneCollisions(bool all) {
    if (!all) _excludeLayersBeforeCarry.clear();
    size_t index = 0;
    for (const Ref<ActorBone>& bone : _carriedRagdoll->Bones()) {
        if (!bone || !bone->RigidBody()) continue;
        RigidBody& body = *bone->RigidBody();
        if (all) {
            if (index < _excludeLayersBeforeCarry.size()) body.SetExcludeLayers(_excludeLayersBeforeCarry[index++]);
            continue;
        }
        _excludeLayersBeforeCarry.push_back(body.ExcludeLayers());
        body.SetExcludeLayers(~LayerMask::Of(bone->Owner().Layer()));
    }
}

void ActorCarryService::KeepFullDetail(Actor& actor) {
    for (const Ref<ActorSkinModule>& skin : actor.Owner().GetComponentsInChildren<ActorSkinModule>(Inactive::Include)) {
        _carriedSkinModules.push_back(skin);
        _previousSkinModulesEnabled.push_back(skin->IsEnabled());
        skin->SetEnabled(false);
        for (const Ref<SkinnedMeshRenderer>& renderer : skin->LodRenderers()) {
            if (renderer) renderer->SetEnabled(true);
        }
    }
    for (const Ref<LodGroup>& group : actor.Owner().GetComponentsInChildren<LodGroup>(Inactive::Include)) {
        _carriedLODGroups.push_back(group);
        group->SetEnabled(true);
        group->ForceLevel(0);
    }
}

void ActorCarryService::RestoreDetail() {
    for (const Ref<LodGroup>& group : _carriedLODGroups) {
        if (group) group->ForceLevel(LodGroup::Automatic);
    }
    for (size_t i = 0; i < _carriedSkinModules.size(); ++i) {
        if (_carriedSkinModules[i]) _carriedSkinModules[i]->SetEnabled(_previousSkinModulesEnabled[i]);
    }
    _carriedLODGroups.clear();
    _carriedSkinModules.clear();
    _previousSkinModulesEnabled.clear();
}

void ActorCarryService::ReleaseCarried() {
    if (_carriedStateMachine) _carriedStateMachine->StateChanged.Remove(this, &ActorCarryService::OnStateChanged);
    if (_carriedPickup) _carriedPickup->MarkExternallyReleased();
    if (_anchorBone) _anchorBone->Owner().SetParent(_anchorBoneParent.Get(), Keep::WorldPose);
    _stiffener.Restore();
    if (_anchorBone) _anchorBone->ToggleKinematic(false);
    if (_carriedRagdoll) {
        BringBonesOutOfTheScenery();
        SetBoneCollisions(true);
    }
    RestoreDetail();
    if (_carriedStateMachine) _carriedStateMachine->UnlockState();
    if (_carriedKinematicModule) _carriedKinematicModule->EnableFreezing();
    _carriedActor = nullptr;
    _carriedRagdoll = nullptr;
    _carriedStateMachine = nullptr;
    _anchorBone = nullptr;
    _anchorBoneParent = nullptr;
    _carriedPickup = nullptr;
    _carriedKinematicModule = nullptr;
}

void ActorCarryService::Drop() {
    if (!IsCarrying()) return;
    ReleaseCarried();
    OnDropped();
}

void ActorCarryService::Throw() {
    if (!IsCarrying()) return;
    const Vec3 point = _anchorBone->RigidBody()->Position();
    const SceneObject& view = _playerCamera ? _playerCamera->Owner() : _dragTarget->Transform();
    const Ref<RagdollModule> ragdoll = _carriedRagdoll;
    ReleaseCarried();
    for (const Ref<ActorBone>& bone : ragdoll->Bones()) {
        if (bone && bone->RigidBody()) bone->RigidBody()->WakeUp();
    }
    ragdoll->ApplyDirectionalForce(view.Forward() * _carryConfig->ThrowForce.x + view.Up() * _carryConfig->ThrowForce.y,
                                   point);
    OnThrown();
}

void ActorCarryService::OnStateChanged(int, int currentStateID) {
    if (currentStateID == static_cast<int>(ActorStates::Knockout) || !IsCarrying()) return;
    ReleaseCarried();
    OnDropped();
}

}  // namespace fernwick
