#pragma once

#include "engine/scene/services/Service.h"
#include "game/actors/body/carry/CarriedRagdollStiffener.h"
#include "game/actors/body/carry/MobileActorCarryConfig.h"
#include "game/player/hands/IActorCarryService.h"

namespace engine {
class LodGroup;
class RigidBody;
}  // namespace engine

namespace fernwick {

class Actor;
class ActorBone;
class ActorRagdollKinematicModule;
class ActorSkinModule;
class IActorDragTarget;
class Pickup;
class PlayerCamera;
class RagdollModule;
class RecordService;
class StateMachineModule;

/// Carries one knocked-out guest by one of its bones: the bone hangs at the player's hold point, the rest of the body
/// comes along and swings from it, calmer and lighter than it would lie, drawn at full detail, until it is dropped,
/// thrown, or gets up.
class ActorCarryService final : public Service, public IActorCarryService {
public:
    bool IsCarrying() const override { return _carriedActor != nullptr; }
    Ref<Actor> CurrentActor() const { return _carriedActor; }
    /// The pickup of the bone by which it hangs.
    Ref<fernwick::Pickup> CurrentPickup() const { return _carriedPickup; }
    /// Only a knocked-out guest, and one at a time.
    void Pickup(fernwick::Pickup& bonePickup, Actor& actor, ActorBone& anchorBone);
    void Drop() override;
    void Throw() override;

private:
    void Inject(Container& services) override;
    void Initialize() override;
    void Dispose() override;
    void OnStateChanged(int previousStateID, int currentStateID);
    void ReleaseCarried();
    /// With everything, or only with actors' bodies.
    void SetBoneCollisions(bool all);
    void TranslateBonesExceptAnchor(Vec3 offset) const;
    /// Brings each bone that hangs in or beyond a wall or a door back to the player's side of it.
    void BringBonesOutOfTheScenery() const;
    /// Moves the whole body back towards the eye, by as little as takes it out of the scenery, swung about the hand
    /// first where that is not enough: no joint comes apart. False where no such move does it.
    bool MoveOutOfTheScenery(Vec3 eye, const RigidBody& held) const;
    static bool IsPartlySeen(Vec3 eye, const RigidBody& bone);
    void KeepFullDetail(Actor& actor);
    void RestoreDetail();

    Ref<IActorDragTarget> _dragTarget;
    Ref<RecordService> _recordService;
    Ref<PlayerCamera> _playerCamera;
    Asset<MobileActorCarryConfig> _carryConfig;

    Ref<Actor> _carriedActor;
    Ref<RagdollModule> _carriedRagdoll;
    Ref<StateMachineModule> _carriedStateMachine;
    Ref<ActorBone> _anchorBone;
    Ref<SceneObject> _anchorBoneParent;
    Ref<fernwick::Pickup> _carriedPickup;
    Ref<ActorRagdollKinematicModule> _carriedKinematicModule;
    std::vector<Ref<LodGroup>> _carriedLODGroups;
    std::vector<Ref<ActorSkinModule>> _carriedSkinModules;
    std::vector<bool> _previousSkinModulesEnabled;
    std::vector<LayerMask> _excludeLayersBeforeCarry;
    CarriedRagdollStiffener _stiffener;
};

}  // namespace fernwick
