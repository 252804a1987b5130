#pragma once

#include "game/actors/framework/ActorModule.h"
#include "game/core/enums/TypeKeys.h"
#include "game/core/update/UpdateHandle.h"

namespace engine {
class Collider;
class ConfigurableJoint;
class RigidBody;
}  // namespace engine

namespace fernwick {

class ActorRagdollKinematicModule;
class BodyReferencesModule;
class DistanceCheckArea;
class HandsGrabber;
class ImposterModule;
class PersistentUpdateService;
class RagdollModule;
class Shark;
class SharkBiteDetector;
class StateMachineModule;

/// Lets the shark bite this guest. When one of the guest's bones comes into its mouth, the bone is tied to the
/// shark's head by a joint and drawn into its jaws. Bitten in the tank, the guest is knocked out, shaken and let go
/// two seconds later, and the shark leaves it alone for a while; bitten by a shark out of the water, it runs in a
/// panic until it drops. A shot at the shark, or the player tearing the shark away, lets it go at once.
class SharkHeadZoneModule final : public ActorModule {
public:
    static void Describe(Schema<SharkHeadZoneModule>& schema);

    void InitializeModule() override;

    bool HandleActorBoneDetected(RigidBody& boneRb, Collider& boneCollider);
    bool TriggerBite(RigidBody& boneRb, Collider& closestCollider);
    void OnSharkGunHit() { DestroyJoint(true); }
    /// Ends the bite; unless forced, not while the bone is still being drawn in.
    void DestroyJoint(bool force);
    void ForceReleaseSharkFromHands();
    void StopKnockoutRoutine();
    bool IsApproaching() const;

    bool IsBiteActive() const { return _biteActive; }
    bool IsAquariumBite() const { return _isAquariumBite; }
    Ref<RigidBody> BittenBone() const { return _bittenBoneRb; }
    Ref<ConfigurableJoint> Joint() const { return _joint; }
    /// Game time until which the shark leaves this guest alone in the tank; 0 for none.
    float BiteProtectionEnd() const { return _biteProtectionEnd; }

    /// The physics step of a bite; tests call it to step it on its own.
    void FixedStep(float deltaTime);

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    bool IsInAquarium() const;
    bool IsStandingInTheWater() const;
    void OnBodyInArea(DistanceCheckArea& area);
    void OnStateChanged(int previous, int current);
    void WatchForStandingInTheWater();
    Routine GoLimpInTheWater();
    void SetDrives(float spring);
    void PlayBiteEffects();
    Routine ReleaseRoutine();
    Routine DelayedKnockoutRoutine();

    float _targetSpring = 500;
    float _damper = 50;
    float _springRampDuration = 0.5f;
    float _approachDuration = 0.5f;
    float _grabbedApproachDuration = 0;
    float _grabbedSpringRampDuration = 0;
    float _breakForceThreshold = 300;
    AreaZoneType _aquariumZoneType;
    float _aquariumBiteDelay = 10;
    float _shakeForce = 150;
    float _shakeFrequency = 3;  ///< Hz.
    float _biteDuration = 6;
    float _biteDelay = 0.1f;

    Ref<Shark> _shark;
    Ref<SharkBiteDetector> _biteDetector;
    Ref<RagdollModule> _ragdollModule;
    Ref<ActorRagdollKinematicModule> _ragdollKinematic;
    Ref<StateMachineModule> _stateMachine;
    Ref<ImposterModule> _imposterModule;
    Ref<BodyReferencesModule> _bodyReferences;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<HandsGrabber> _handsGrabber;

    Ref<ConfigurableJoint> _joint;
    std::vector<std::vector<Ref<Collider>>> _boneColliders;
    std::vector<Ref<RigidBody>> _boneLookup;
    UpdateHandle _updateHandle{this};
    float _springRampTimer = 0;
    Vec3 _anchorStart;
    Vec3 _anchorEnd;
    float _approachTimer = 0;
    float _activeApproachDuration = 0;
    float _activeSpringRampDuration = 0;
    bool _approachFxPlayed = false;
    Vec3 _nearestJointPoint;
    float _currentBiteDelay = 0;
    float _biteProtectionEnd = 0;
    bool _biteActive = false;
    bool _isAquariumBite = false;
    bool _collected = false;
    Ref<RigidBody> _bittenBoneRb;
    RoutineHandle _knockoutRoutine;
    RoutineHandle _limpInTheWater;
};

}  // namespace fernwick
