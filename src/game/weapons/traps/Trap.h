#pragma once

#include "engine/animation/controllers/AnimatorController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/routines/Routine.h"
#include "game/core/Game.h"
#include "game/core/sound/Sound.h"
#include "game/grab/hand/HandType.h"
#include "game/player/adapters/GadgetTriggerAdapter.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace engine {
class Animator;
class ConfigurableJoint;
class ParticleSystem;
class RigidBody;
}  // namespace engine

namespace fernwick {

class Actor;
class ActorBone;
class ActorCarryService;
class DynamicActivationZoneLogic;
class GripBase;
class HandsGrabber;
class IAudioService;
class Pickup;
class StateMachineModule;
class TriggerEnterListener;

/// A spring trap to leave on the floor. Armed, it snaps shut on the first guest that steps into it, knocks the guest
/// down, and holds the limb nearest to it for a few seconds, or until the guest gets up or is taken away.
class Trap final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<Trap>& schema);

    /// Arms it: its zone listens and its jaws open.
    void OnActivateObject() override;
    void OnDeactivateObject() override;
    /// Lets it fall from whichever hand holds it.
    void DropAndArm();
    void SetAnimatorTrigger(const AnimatorId& trigger);

    bool IsInHitProcess() const { return _isInHitProcess; }
    bool IsConnectedToActor() const { return _isConnectedToActor; }
    Ref<Actor> ConnectedActor() const { return _connectedActor; }
    Ref<ActorBone> ConnectedBone() const { return _connectedActorBone; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnActorEnteredTrigger(Collider& other);
    void AffetActor(Actor& actor);
    void ConnectToBone(ActorBone& bone);
    void UnconnectFromBone();
    void OnStateChanged(int fromState, int toState);
    void OnGrabbed(GripBase& grip, HandType hand);
    void OnActorCarryPickedUp();
    Routine BusyWindow();
    Routine WakeAround();
    Routine Blow(Ref<Actor> actor);
    Routine LockJoint();
    Routine DetachTimeout();

    Ref<TriggerEnterListener> _actorTrigger;
    Ref<engine::ParticleSystem> _hitFx;
    float _actorHitForce = 1;  ///< Newton seconds of the push that throws the body off.
    Ref<SceneObject> _connectCenter;
    Asset<Sound> _closeSound;
    float _detachAfterAttachSeconds = 5;
    Ref<engine::Animator> _animator;

    Ref<DynamicActivationZoneLogic> _dynamicActivationZoneLogic;
    Ref<IAudioService> _audioManager;
    Ref<HandsGrabber> _handsGrabber;
    Ref<ActorCarryService> _carryService;

    Ref<Pickup> _pickup;
    Ref<engine::RigidBody> _rigidbody;
    bool _isInHitProcess = false;
    Ref<engine::ConfigurableJoint> _actorConnectJoint;
    bool _isConnectedToActor = false;
    Ref<StateMachineModule> _enteredStateMachine;
    Ref<StateMachineModule> _connectedActorStateMachine;
    Ref<ActorBone> _connectedActorBone;
    Ref<Actor> _connectedActor;
    bool _trapSoundClosed = false;
    RoutineHandle _detachTimeoutRoutine;
    RoutineHandle _lockRoutine;
};

/// The trap's button: held, it opens and arms it; let go, the trap falls from the hand.
class TrapAdapter final : public GadgetTriggerOf<Trap, &Trap::OnActivateObject, &Trap::DropAndArm> {
public:
    static void Describe(Schema<TrapAdapter>& schema);
};

}  // namespace fernwick
