/*
 * Turns the zone's enter and leave events into what the shark goes after and whether it swims or
 * goes limp, and takes a steering step at each fixed update. The event handlers keep the list of
 * interests, the target point and the outside flag, and Steer reads the list to choose between
 * patrolling and following. While the shark rests unseen in the tank, the step takes itself out of
 * the updates, and the shark's OnStirred event puts it back.
 */
#include "game/aquarium/shark/AquariumSharkTransition.h"

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/framework/Actor.h"
#include "game/aquarium/shark/Shark.h"
#include "game/aquarium/shark/SharkBiteDetector.h"
#include "game/aquarium/zone/AquariumZone.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/hands/IActorCarryService.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"
#include "game/spatial/activity/ObjectActivityController.h"
#include "game/spatial/distance/DistanceCheckAgent.h"

namespace fernwick {

using Self = AquariumSharkTransition;

void AquariumSharkTransition::Describe(Schema<AquariumSharkTransition>& schema) {
    // The shark, the zone and the glass point have to be Required: Start and the event handlers
    // use them without a null check.
    schema.Required("path", &Self::_path)
        .Required("shark", &Self::_shark)
        .Required("aquariumZone", &Self::_aquariumZone)
        .Field("biteDetector", &Self::_biteDetector)
        .Field("initerestAgentTypes", &Self::_initerestAgentTypes)
        .Field("actorAgentType", &Self::_actorAgentType)
        .Required("checkGlassPoint", &Self::_checkGlassPoint)
        .Field("swimSpace", &Self::_swimSpace)
        .Field("moveSpeed", &Self::_moveSpeed)
        .Field("interestSpeedMultiplier", &Self::_interestSpeedMultiplier)
        .Field("reachDistanceThreshold", &Self::_reachDistanceThreshold)
        .Field("reachPause", &Self::_reachPause)
        .Field("interestReachPause", &Self::_interestReachPause)
        .Field("interestTimeout", &Self::_interestTimeout)
        .Field("idleRotateSpeed", &Self::_idleRotateSpeed)
        .Field("moveRotateSpeed", &Self::_moveRotateSpeed)
        .Field("dirReachSpeed", &Self::_dirReachSpeed)
        .Field("glassRepelDistance", &Self::_glassRepelDistance)
        .Field("idleSwayAmplitude", &Self::_idleSwayAmplitude)
        .Field("idleSwayFrequency", &Self::_idleSwayFrequency)
        .Field("mouthOpenStartDistance", &Self::_mouthOpenStartDistance)
        .Field("mouthFullOpenDistance", &Self::_mouthFullOpenDistance)
        .Field("sharkOutsideRespawnDelay", &Self::_sharkOutsideRespawnDelay)
        .AfterRead(&Self::AfterRead);
}

void AquariumSharkTransition::AfterRead() {
    if (_path.empty()) throw std::invalid_argument("path: the shark needs at least two points to patrol between");
    // Room for the whole path is taken once here, so that gathering the points to draw from need
    // not allocate while the shark swims.
    _otherPoints.reserve(_path.size());
}

void AquariumSharkTransition::Inject(Container& services) {
    services.Fill(_persistentUpdateService);
    // These two may be missing from a scene, so their uses are guarded by a null check; the update
    // service is not optional.
    _dynamicActivationZoneLogic = services.TryResolve<DynamicActivationZoneLogic>();
    _actorCarryService = services.TryResolve<IActorCarryService>();
}

void AquariumSharkTransition::Awake() {
    // Without a controller this stays null, and the re-entry clock then runs out without putting
    // the shark to sleep.
    _sharkObjectActivityController = _shark ? _shark->GetComponent<ObjectActivityController>() : nullptr;
}

void AquariumSharkTransition::Start() {
    _targetPoint = UniformPatrolPoint();
    // The plane and the start pose are taken once: a glass point moved later does not move the
    // plane, and RespawnSharkToStart puts the shark back at this pose.
    _checkGlassPlane = Plane::Through(_checkGlassPoint->Position(), _checkGlassPoint->Up());
    _sharkStartPose = _shark->Owner().WorldPose();
}

void AquariumSharkTransition::OnEnable() {
    ListenWhileEnabled(_aquariumZone, &AquariumZone::OnAgentEntered, &Self::OnAgentEnteredZone);
    ListenWhileEnabled(_aquariumZone, &AquariumZone::OnAgentLeaved, &Self::OnAgentLeavedZone);
    ListenWhileEnabled(_shark, &Shark::OnHitStunEnded, &Self::OnSharkHitStunRecovery);
    ListenWhileEnabled(_shark, &Shark::OnStirred, &Self::OnSharkStirred);
    _outOfTheFrame = false;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed, {this, &Self::FixedUpdateStep}, _updateHandle,
                                             true);
    if (_actorCarryService) {
        ListenWhileEnabled(_actorCarryService, &IActorCarryService::OnDropped, &Self::FloatGuestsInTheWater);
        ListenWhileEnabled(_actorCarryService, &IActorCarryService::OnThrown, &Self::FloatGuestsInTheWater);
    }
}

void AquariumSharkTransition::OnDisable() {
    // Cleared along with the removal, so that a later stir does not register the step of a
    // disabled component; OnEnable registers it anew. The interests and the outside flag are kept,
    // and just the re-entry clock is dropped.
    _outOfTheFrame = false;
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _updateHandle);
    CancelSharkReentryDeactivateTimer(true);
}

// Comings and goings

void AquariumSharkTransition::OnAgentEnteredZone(DistanceCheckAgent& agent) {
    // The shark's own head and tail are kept out even if their type is among the interests, or it
    // would chase itself.
    if (IsInterestType(agent) && !IsHeadOrTail(agent)) {
        SetInterest(agent);
        _targetPoint = &agent.Owner();
        // With the shark out of the water the interest is still noted, but its eyes stay as they
        // are.
        if (_aquariumZone->IsContainShark()) EyesFollowTarget();
        if (IsActorType(agent)) {
            FloatGuest(agent);
        } else if (const Ref<Pickup> pickup = agent.GetComponent<Pickup>()) {
            Float(*pickup);
        }
    } else if (IsHeadOrTail(agent) && _aquariumZone->IsContainShark()) {
        // Reached when the head or the tail comes in and the zone then holds the shark, so it
        // counts as back. Held in a hand, it gets just the flags and the clock here; the swimming
        // state is left alone until it is loose.
        _sharkOutsideActivationZoneTriggered = false;
        _isSharkOutsideAquarium = false;
        // Head and tail can both bring us here on one return; arming again while the clock runs
        // does nothing, so the second does not restart it.
        ArmSharkReentryDeactivateTimer();
        if (!_shark->IsGrabbed()) {
            _shark->UpdateAnimatorSpeed(1);
            _shark->UpdateGravityState(false);
            _shark->ChangeAnimationState(Shark::AnimationState::Swim);
            _shark->ActivateKinematic();
            _shark->UpdateTargetRagdoll(0);
            // Leaving the water emptied the list, so what floats there now is gathered again with
            // age 0. FindInterest keeps out what is listed already, such as something that fell in
            // while the shark was away.
            for (const Ref<DistanceCheckAgent>& inWater : _aquariumZone->AgentsInArea()) {
                if (!inWater || !inWater->Owner().IsActive() || !IsInterestType(*inWater) || IsHeadOrTail(*inWater))
                    continue;
                if (!FindInterest(*inWater)) _agentInterests.push_back({inWater, 0});
            }
            if (const Ref<DistanceCheckAgent> current = CurrentInterest()) {
                _targetPoint = &current->Owner();
                EyesFollowTarget();
            }
        }
    }
    if (&agent == _shark->TailParticleAgent().Get()) _shark->ChangeTailBubblesFxState(true);
    if (&agent == _shark->HeadParticleAgent().Get()) _shark->ChangeHeadBubblesFxState(true);
    // Whatever enters ends both pauses, so the shark reacts at once instead of waiting out a rest
    // at a patrol point.
    _currentPause = 0;
    _currentInterestPause = 0;
}

void AquariumSharkTransition::OnAgentLeavedZone(DistanceCheckAgent& agent) {
    if (FindInterest(agent)) {
        // Has to be asked before the removal, after which the last entry is another one. With A
        // and then B listed, B leaving sends the shark to A, while A leaving changes nothing about
        // its target.
        const bool wasCurrent = CurrentInterest() == &agent;
        RemoveInterest(agent);
        if (wasCurrent) {
            if (const Ref<DistanceCheckAgent> current = CurrentInterest()) {
                _targetPoint = &current->Owner();
                EyesFollowTarget();
            } else {
                _targetPoint = DrawnPatrolPoint();
                EyesReset();
            }
        }
    }
    if (IsActorType(agent)) {
        if (const Ref<Actor> actor = agent.Owner().GetComponentInParent<Actor>()) {
            if (const Ref<RagdollModule> ragdoll = actor->TryGetModule<RagdollModule>()) {
                for (const Ref<ActorBone>& bone : ragdoll->Bones()) {
                    if (bone && bone->Pickup()) Unfloat(*bone->Pickup());
                }
            }
        }
        // The flag is cleared in the same step, so the mouth is closed here just when it had been
        // opened for an actor, and not when it is open for another reason.
        if (std::exchange(_mouthOpenForActor, false)) _shark->CloseMouth();
    } else if (_shark->IsBodyPartAgent(agent)) {
        // Anything of its own that leaves the water makes it forget what it was after.
        _agentInterests.clear();
        if (!_aquariumZone->IsContainShark()) {
            _isSharkOutsideAquarium = true;
            // Resetting the attempt as well lets the next return to the water arm the clock again.
            CancelSharkReentryDeactivateTimer(true);
            // Several parts may leave one after another; the flag wakes the surroundings once per
            // time outside, until a return or a respawn clears it.
            if (!_sharkOutsideActivationZoneTriggered) {
                if (_dynamicActivationZoneLogic) {
                    const Ref<DistanceCheckAgent> main = _shark->MainAgent();
                    const Vec3 at = main ? main->Owner().Position() : _shark->Owner().Position();
                    _dynamicActivationZoneLogic->ActivateZoneIn(at, WakeDelay, WakeScale);
                }
                _sharkOutsideActivationZoneTriggered = true;
            }
            // A part on its way into the hand is as good as held: taken by the head at the hatch, the shark leaves
            // the water before the head has reached the hand.
            if (!_shark->IsGrabbed() && !_shark->IsInHand()) {
                _shark->UpdateAnimatorSpeed(4);
                _shark->UpdateTargetRagdoll(1);
            }
            // From here on it applies to a held shark too: the head comes loose and gets its
            // weight back, whoever has it.
            _shark->DeactivateKinematic();
            // Limp and heavy, it would fall through the tank's floor and glass, which it swims through.
            _shark->ChangeAquariumRoomCollision(true);
            _shark->UpdateGravityState(true);
            _shark->ChangeTailBubblesFxState(false);
            _shark->ChangeHeadBubblesFxState(false);
        }
    } else if (const Ref<Pickup> pickup = agent.GetComponent<Pickup>()) {
        // Whatever leaves falls again, whether it floated or not.
        Unfloat(*pickup);
        if (const Ref<PhysicsBody> body = pickup->RootBody()) body->SetUseGravity(true);
    }
    if (&agent == _shark->TailParticleAgent().Get()) _shark->ChangeTailBubblesFxState(false);
    if (&agent == _shark->HeadParticleAgent().Get()) _shark->ChangeHeadBubblesFxState(false);
}

void AquariumSharkTransition::OnSharkHitStunRecovery() {
    // Out of the water or in a hand, the end of a stun must not make it kinematic and swimming
    // again.
    if (!_aquariumZone->IsContainShark() || _shark->IsGrabbed()) return;
    _shark->ChangeAnimationState(Shark::AnimationState::Swim);
    _shark->ActivateKinematic();
    _shark->ChangeAquariumRoomCollision(false);
    _shark->UpdateTargetRagdoll(0);
    if (!_shark->EyesModule()) return;
    if (_agentInterests.empty()) {
        EyesReset();
    } else {
        EyesFollowTarget();
    }
}

// The step

void AquariumSharkTransition::FixedUpdateStep(float deltaTime) {
    // Asleep out of sight in the tank, it swims on only once it is stirred, from where it was: till then its mind
    // takes no step at all. What falls into the water meanwhile is still noted by the zone's events.
    if (_aquariumZone->IsContainShark() && _shark->IsRestingUnseen()) {
        // The flag makes the removal happen once, and tells OnSharkStirred that there is something
        // to register again.
        if (!std::exchange(_outOfTheFrame, true))
            _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _updateHandle);
        return;
    }
    Steer(deltaTime);
    // Comes after Steer, so that the parts are posed from where the head has just been sent.
    _shark->PoseRidingParts();
}

void AquariumSharkTransition::OnSharkStirred() {
    // The flag is cleared even when the component is disabled, since OnEnable does the registering
    // then.
    if (!std::exchange(_outOfTheFrame, false) || !IsActiveAndEnabled()) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed, {this, &Self::FixedUpdateStep}, _updateHandle,
                                             true);
}

void AquariumSharkTransition::Steer(float deltaTime) {
    UpdateSharkReentryDeactivateTimer(deltaTime);
    UpdateSharkOutsideRespawnTimer(deltaTime);
    // This pause runs down wherever the shark is, while _currentPause below stands still during a
    // stun, with an actor attached or out of the water.
    _currentInterestPause = std::max(0.f, _currentInterestPause - deltaTime);
    const Ref<RigidBody> main = _shark->Rigidbody();
    // With only its nose or its tail's tip out of the water, as when it turns before the hatch or climbs too steeply,
    // a shark that still swims swims on, which brings it back in; held still there, it would stay there for good.
    const bool swimmingHalfOut =
        _aquariumZone->IsPartialyContainShark() && main && main->IsKinematic() && !_shark->IsGrabbed();
    if (_aquariumZone->IsContainShark() || swimmingHalfOut) {
        // A stunned shark drifts: neither its interests age nor does it swim until the stun is
        // over.
        if (_shark->IsHitStunned()) return;
        if (_shark->IsActorAttached()) {
            // An actor in its mouth stops all steering; a loose head is merely kept within the
            // water.
            if (main && !main->IsKinematic()) HoldInTheWater(*main, deltaTime);
            return;
        }
        _currentPause = std::max(0.f, _currentPause - deltaTime);
        AgeInterests(deltaTime);
        if (_shark->IsGrabbed() && main && !main->IsKinematic()) {
            const Vec3 push = GetGlassRepelDisplacement(deltaTime);
            // A held head is loose, so the push is given as speed: 0.01 m in a step of 0.02 s adds
            // 0.5 m/s.
            if (push != Vec3{}) main->SetVelocity(main->Velocity() + push / deltaTime);
        }
        if (_shark->IsGrabbed()) return;
        if (_agentInterests.empty()) {
            Swimming(deltaTime);
        } else {
            FollowInterests(deltaTime);
        }
    } else if (_aquariumZone->IsPartialyContainShark() && !_shark->IsGrabbed() && main) {
        // Left here is a shark partly in the water whose head is loose, as a kinematic one counts
        // as swimming half out above. It is moved by three times the push, so 0.01 m becomes 0.03
        // m.
        const Vec3 push = GetGlassRepelDisplacement(deltaTime);
        if (push != Vec3{}) main->MovePosition(main->Position() + 3.f * push);
    }
}

}  // namespace fernwick
