#pragma once

#include "engine/physics/RigidBody.h"
#include "game/core/Game.h"
#include "game/core/routines/CoroutineRunner.h"
#include "game/core/tags/ITag.h"
#include "game/grab/pickups/IDisableObject.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/damage/IGunAffectable.h"
#include "game/player/melee/IBreakable.h"
#include "game/props/breakables/BreakablesLogic.h"
#include "game/props/breakables/IConnectable.h"
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {

/// An object that exists twice: whole, and as loose parts that wait hidden below it. A break swaps one for the other.
class Breakable final : public Component,
                        public IAffectConnectable,
                        public IGunAffectable,
                        public IDisableObject,
                        public ITag,
                        public IHintableTarget,
                        public IBreakable {
public:
    static void Describe(Schema<Breakable>& schema);

    /// Raised while the whole object still stands where it broke.
    Event<Breakable&> OnBreak;
    Event<Breakable&> OnRepair;

    /// Leaves the whole object switched off, and parked below the club.
    void Break() override;
    void Break(Vec3 forcePoint, float force, float radius) override;
    /// Hides the parts where they were. Placing the whole object and switching it on are left to the caller.
    void Repair();

    bool IsBreaked() const { return _isBreaked; }
    void SetIsBreaked(bool broken) { _isBreaked = broken; }
    bool CanBeBreaked() const { return _canBeBreaked; }
    void SetCanBeBreaked(bool can) { _canBeBreaked = can; }

    std::optional<PickupTypes> PickupType() const;
    std::span<const Ref<RigidBody>> BreakableParts() const { return _breakableParts; }
    SceneObject& BreakablesParent() const { return _breakablesParent ? *_breakablesParent : Owner(); }

    void GunAffect(IGun& gun, const RaycastHit& hit, float force, Vec3 direction) override;
    std::vector<Ref<IConnectable>>& Connectables() override { return _connectables; }
    Ref<SceneObject> GameObject() const override { return Owner(); }
    SceneObject& Transform() const override { return Owner(); }
    Vec3 HintOffset() const override { return _hintOffset; }
    IncomeType GetIncomeType() const override { return _incomeType; }

private:
    struct Part {
        Ref<RigidBody> body;
        Pose savedPose;
        Vec3 savedScale;
        std::vector<Ref<Collider>> colliders;
        Ref<ObjectActivityController> controller;
    };

    void Inject(Container& services) override { services.Fill(_routineHost, _breakablesLogic); }
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void ReleaseParts();
    void ReleaseConnectables();
    void HideWhole();
    void IgnorePartCollisions(bool ignore);
    Routine SelfCollisionRoutine();
    Routine CleanUpRoutine();
    void FreezePartsToClean(bool frozen);

    std::vector<Ref<RigidBody>> _breakableParts;  ///< Left out, they are the bodies below `breakablesParent`.
    Ref<SceneObject> _breakablesParent;
    Ref<Pickup> _pickup;
    Vec3 _hintOffset{0, 0.3f, 0};
    IncomeType _incomeType = IncomeType::None;
    bool _affectableByGun = true;
    bool _deactivatePartsOnStart = true;
    bool _ignorePartsCollisionOnBreak = true;  ///< For a moment, since they start out overlapping.
    bool _deactivatePatsOnBreak = false;       ///< The parts shrink away after a break.
    float _deactivateOnBreakDelay = 1;         ///< Seconds before they start to.
    float _scaleDownOnBreakDuration = 1;       ///< Seconds that it takes.
    std::vector<Ref<RigidBody>> _nonDeactivateParts;

    Ref<CoroutineRunner> _routineHost;
    Ref<BreakablesLogic> _breakablesLogic;

    std::vector<Part> _parts;
    std::vector<const Part*> _shrinkingParts;
    std::vector<Vec3> _shrinkingScales;  ///< Of each shrinking part, as it began to.
    std::vector<Ref<IConnectable>> _connectables;
    Ref<ObjectActivityController> _objectActivityController;
    RoutineHandle _selfCollision;
    RoutineHandle _cleanUp;
    bool _defaultManipulatePhysic = true;
    bool _isBreaked = false;
    bool _canBeBreaked = true;
};

}  // namespace fernwick
