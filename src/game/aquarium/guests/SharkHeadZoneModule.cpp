/*
 * Lets the shark bite this guest: the detector reports a bone, and a spring joint draws the bone
 * to the middle of the mouth until the bite is let go. TriggerBite sets everything up, FixedStep
 * pulls the bone in, stiffens the springs and checks for a tear, and DestroyJoint is the one way
 * out, undoing what TriggerBite changed. A bite on a swimming shark differs from one outside the
 * water in its timing, its shaking and what is restored afterwards. Apart from that, a guest who
 * stands in the water is knocked out again.
 */
#include "game/aquarium/guests/SharkHeadZoneModule.h"

#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "engine/scene/Tweens.h"
#include "game/actors/body/knockout/ActorKnockoutState.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/ActorRagdollKinematicModule.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/culling/ImposterModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/aquarium/shark/Shark.h"
#include "game/aquarium/shark/SharkBiteDetector.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/spatial/distance/DistanceCheckArea.h"

namespace fernwick {

namespace {
constexpr float ReleaseSeconds = 2;         ///< An aquarium bite is let go this long after it was taken.
constexpr float ReleaseMouthAngle = 17.5f;  ///< Degrees: half open as it lets go.
constexpr float MouthCloseSeconds = 0.3f;   ///< Real seconds.
// Counted from the release, so the shark goes on colliding with the room a little after its mouth
// has begun to close.
constexpr float RoomCollisionOffSeconds = 0.5f;
}  // namespace

void SharkHeadZoneModule::Describe(Schema<SharkHeadZoneModule>& schema) {
    using Self = SharkHeadZoneModule;
    schema.Extends<ActorModule>()
        .Field("targetSpring", &Self::_targetSpring)
        .Field("damper", &Self::_damper)
        .Field("springRampDuration", &Self::_springRampDuration)
        .Field("approachDuration", &Self::_approachDuration)
        .Field("grabbedApproachDuration", &Self::_grabbedApproachDuration)
        .Field("grabbedSpringRampDuration", &Self::_grabbedSpringRampDuration)
        .Field("breakForceThreshold", &Self::_breakForceThreshold)
        .Required("aquariumZoneType", &Self::_aquariumZoneType)
        .Field("aquariumBiteDelay", &Self::_aquariumBiteDelay)
        .Field("shakeForce", &Self::_shakeForce)
        .Field("shakeFrequency", &Self::_shakeFrequency)
        .Field("biteDuration", &Self::_biteDuration)
        .Field("biteDelay", &Self::_biteDelay);
}

void SharkHeadZoneModule::Inject(Container& services) {
    services.Fill(_ragdollModule, _stateMachine, _bodyReferences, _persistentUpdateService);
    // The guest works without any of these five, but with no shark or no detector it is never
    // bitten.
    _shark = services.TryResolve<Shark>();
    _biteDetector = services.TryResolve<SharkBiteDetector>();
    _ragdollKinematic = services.TryResolve<ActorRagdollKinematicModule>();
    _imposterModule = services.TryResolve<ImposterModule>();
    _handsGrabber = services.TryResolve<HandsGrabber>();
}

void SharkHeadZoneModule::InitializeModule() {
    _boneColliders.clear();
    _boneLookup.clear();
    for (const Ref<ActorBone>& bone : _ragdollModule->Bones()) {
        // Added before the check, so that a missing bone still has its empty list and the lists
        // stay in step with the ragdoll's bones.
        std::vector<Ref<Collider>>& colliders = _boneColliders.emplace_back();
        if (!bone) continue;
        for (const Ref<Collider>& collider : bone->Owner().GetComponents<Collider>())
            if (!collider->IsTrigger()) colliders.push_back(collider);
        // These bodies, with the root below, are how a detected body is known as this guest's own.
        if (const Ref<RigidBody> body = bone->RigidBody()) _boneLookup.push_back(body);
    }
    if (const Ref<RigidBody> root = _bodyReferences->Rigidbody()) _boneLookup.push_back(root);
    // TriggerBite turns every bite down until this is set.
    _collected = true;
}

void SharkHeadZoneModule::OnEnable() {
    // This handler gives an answer back and is added by hand with this module as its key, so
    // OnDisable has to remove it by the same key.
    if (_biteDetector) {
        _biteDetector->OnActorBoneDetected.Add(
            this, [this](RigidBody& body, Collider& collider) { return HandleActorBoneDetected(body, collider); });
    }
    if (_shark) ListenWhileEnabled(_shark, &Shark::OnForceReleaseBite, &SharkHeadZoneModule::OnSharkGunHit);
    if (const Ref<DistanceCheckAgent> agent = _bodyReferences->DistanceCheckAgent())
        ListenWhileEnabled(agent, &DistanceCheckAgent::OnAgentInArea, &SharkHeadZoneModule::OnBodyInArea);
    ListenWhileEnabled(_stateMachine, &StateMachineModule::StateChanged, &SharkHeadZoneModule::OnStateChanged);
}

void SharkHeadZoneModule::OnDisable() {
    if (_biteDetector) _biteDetector->OnActorBoneDetected.Remove(this);
    // Forced, since a bite must not outlive the module even while the bone is still being drawn
    // in: the shark would stay taken and the fixed update registered.
    DestroyJoint(true);
}

// A guest who comes round on the hatch's sill and slides in as he gets up would stand about at the bottom of the tank,
// with the limbs that the shark's bite finds put away, as they are on anybody who stands. In the water (the water
// itself, which the knockout knows, not the tank's room with the keeper's nook) he goes limp again, where the knockout
// keeps him down and he floats, and the shark has him. Looked at a frame later, once the change of state that let him
// in has settled.
bool SharkHeadZoneModule::IsStandingInTheWater() const {
    if (_stateMachine->IsState(ActorStates::Knockout)) return false;
    const Ref<ActorKnockoutState> knockout =
        _stateMachine->GetStateById(static_cast<int>(ActorStates::Knockout)).As<ActorKnockoutState>();
    return knockout && knockout->IsConstantKnockoutInAquariumZone() && knockout->IsBodyInAquariumZone();
}

void SharkHeadZoneModule::OnBodyInArea(DistanceCheckArea&) { WatchForStandingInTheWater(); }

void SharkHeadZoneModule::OnStateChanged(int, int) { WatchForStandingInTheWater(); }

void SharkHeadZoneModule::WatchForStandingInTheWater() {
    // The handle doubles as a guard: entering the water and changing state may both call this, but
    // only one routine waits at a time.
    if (!_limpInTheWater && IsStandingInTheWater()) _limpInTheWater = StartRoutine(GoLimpInTheWater());
}

Routine SharkHeadZoneModule::GoLimpInTheWater() {
    co_await NextFrame();
    // Cleared before the change of state, which can raise StateChanged and lead back to the watch.
    // The guest is looked at anew because he may have left the water or been knocked out during
    // the frame.
    _limpInTheWater = {};
    if (IsStandingInTheWater() && _stateMachine->CanChangeTo(ActorStates::Knockout))
        _stateMachine->ChangeState(ActorStates::Knockout);
}

bool SharkHeadZoneModule::IsInAquarium() const {
    const Ref<DistanceCheckAgent> agent = _bodyReferences->DistanceCheckAgent();
    return _aquariumZoneType && agent && agent->IsInArea(_aquariumZoneType);
}

bool SharkHeadZoneModule::HandleActorBoneDetected(RigidBody& boneRb, Collider& boneCollider) {
    // One bite at a time, for this guest as for the shark.
    if (_biteActive || !_shark || _shark->IsActorAttached()) return false;
    if (std::ranges::find(_boneLookup, Ref<RigidBody>(&boneRb)) == _boneLookup.end()) return false;
    Log::Info("{} is shark detected!", boneRb.Owner().Name());
    const float now = Time::Now();
    // After a release in the tank the guest is spared for a while. With the end at 13 and the time
    // at 10, the detector is told to hold off for 3 seconds. Outside the tank the protection
    // lapses at once and the bite goes on.
    if (now < _biteProtectionEnd) {
        if (IsInAquarium()) {
            if (_biteDetector) _biteDetector->SetBiteDelayCooldown(_biteProtectionEnd - now);
            return false;
        }
        _biteProtectionEnd = 0;
    }
    return TriggerBite(boneRb, boneCollider);
}

bool SharkHeadZoneModule::TriggerBite(RigidBody& boneRb, Collider& closestCollider) {
    // Everything that could turn the bite down is checked before the shark or the guest is
    // touched.
    if (!_collected || !_shark || !_biteDetector) return false;
    const Ref<RigidBody> head = _shark->Rigidbody();
    const Ref<SceneObject> center = _biteDetector->DetectedCenter();
    if (!head || !center) return false;
    // Decided once, from the shark's state at the moment of the bite; the steps and the release go
    // by this flag, not by where the shark is later.
    _isAquariumBite = _shark->CurrentAnimationState() == Shark::AnimationState::Swim;
    if (_isAquariumBite) {
        // The swimming shark is kinematic; for the bite it is handed to physics and made to
        // collide with the room. DestroyJoint turns both back.
        _shark->DeactivateKinematic();
        _shark->ChangeAquariumRoomCollision(true);
    }
    if (_shark->IsGrabbed()) ForceReleaseSharkFromHands();

    if (_imposterModule) {
        // The guest must not become an imposter while he hangs from the mouth; DestroyJoint allows
        // it again.
        _imposterModule->SetCanBeImposter(false);
        _imposterModule->DeactivateImposter();
    }
    const Vec3 centre = center->Position();
    // If he is still an imposter, the reported collider is passed over and the nearest point is
    // sought on all the solid bone colliders. Squared distances are enough to compare.
    if (_imposterModule && _imposterModule->IsImposter()) {
        float nearest = Infinity;
        for (const std::vector<Ref<Collider>>& colliders : _boneColliders) {
            for (const Ref<Collider>& collider : colliders) {
                if (!collider) continue;
                const Vec3 point = collider->ClosestPoint(centre);
                const float distance = LengthSquared(point - centre);
                if (distance < nearest) {
                    nearest = distance;
                    _nearestJointPoint = point;
                }
            }
        }
    } else {
        _nearestJointPoint = closestCollider.ClosestPoint(centre);
    }

    const Ref<RigidBody> bone(&boneRb);
    if (!bone) {
        if (_imposterModule) _imposterModule->SetCanBeImposter(true);
        return false;
    }
    _bittenBoneRb = bone;
    const Quat sharkRotation = _shark->Owner().Rotation();

    // The bone hangs from the head by springs: free to move, but drawn to the middle of the mouth.
    SceneObject& boneObject = bone->Owner();
    // Both anchors are in the bone's own space. The joint starts at the mouth's centre, where
    // nothing is stretched, and the anchor then travels to the bitten point. As the springs hold
    // the anchor to the centre, that movement is what pulls the bone in.
    _anchorEnd = boneObject.InverseTransformPoint(_nearestJointPoint);
    _anchorStart = boneObject.InverseTransformPoint(centre);
    ConfigurableJoint& joint = boneObject.AddComponent<ConfigurableJoint>([&](ConfigurableJoint& made) {
        made.Connect(head.Get());
        made.SetConnectedAnchor(head->Owner().InverseTransformPoint(centre));
        made.SetAnchor(_anchorStart);
        made.SetMotion(JointMotion::Free);
        made.SetAngularMotion(JointMotion::Free);
        made.SetRotationDriveMode(RotationDriveMode::Slerp);
    });
    _joint = &joint;
    // No spring yet: FixedStep raises it, so that the bone is not jerked at the first step.
    SetDrives(0);

    const bool quick = _isAquariumBite || _biteDetector->WasPrimedBite();
    _activeApproachDuration = quick ? _grabbedApproachDuration : _approachDuration;
    _activeSpringRampDuration = quick ? _grabbedSpringRampDuration : _springRampDuration;
    _approachTimer = 0;
    _springRampTimer = 0;
    // An aquarium bite plays its effects at the end of this method, so FixedStep must not play
    // them again.
    _approachFxPlayed = _isAquariumBite;
    // With no ramp time the ramp in FixedStep never runs, so the full spring is set here.
    if (_activeSpringRampDuration <= 0) SetDrives(_targetSpring);

    if (_ragdollKinematic) _ragdollKinematic->DisableFreezing();
    _biteActive = true;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed, {this, &SharkHeadZoneModule::FixedStep},
                                             _updateHandle, true);
    _shark->SetActorAttached();

    // A timer left from before would let this new bite go too early.
    _knockoutRoutine.Stop();
    // A guest already down is let go after the release time. One bitten outside the water first
    // runs in panic and is knocked out when the bite duration is over. One bitten in the water is
    // knocked out at once, then let go after the release time.
    if (_stateMachine->IsState(ActorStates::Knockout)) {
        _knockoutRoutine = StartRoutine(ReleaseRoutine());
    } else if (!_isAquariumBite) {
        _stateMachine->ChangeState(ActorStates::ActorPanicRun);
        _knockoutRoutine = StartRoutine(DelayedKnockoutRoutine());
    } else {
        if (_stateMachine->CanChangeTo(ActorStates::Knockout)) _stateMachine->ChangeState(ActorStates::Knockout);
        _knockoutRoutine = StartRoutine(ReleaseRoutine());
    }

    // The shark's rotation from before the joint and the change of state is put back, so that
    // taking the bite does not turn it.
    _shark->Owner().SetRotation(sharkRotation);
    // For this long, force on the joint cannot tear the guest loose.
    _currentBiteDelay = _biteDelay;
    if (_isAquariumBite) {
        _shark->CloseMouthImmediate();
        PlayBiteEffects();
    }
    return true;
}

void SharkHeadZoneModule::SetDrives(float spring) {
    if (!_joint) return;
    // The damper works even while the spring is 0, and the force has no upper limit, so only the
    // code here ends the hold.
    const JointDrive drive{.spring = spring, .damper = _damper, .maxForce = Infinity};
    _joint->SetLinearDrive({drive, drive, drive});
    _joint->SetAngularDrive({drive, drive, drive});
    _joint->SetSlerpDrive(drive);
}

void SharkHeadZoneModule::PlayBiteEffects() {
    if (_biteDetector) _biteDetector->PlayBiteFx();
}

Routine SharkHeadZoneModule::ReleaseRoutine() {
    co_await Seconds(ReleaseSeconds);
    // Cleared first, because DestroyJoint stops the routine in this handle, which would be the one
    // now running.
    _knockoutRoutine = {};
    DestroyJoint(false);
}

Routine SharkHeadZoneModule::DelayedKnockoutRoutine() {
    co_await Seconds(_biteDuration);
    // Knocked out before he is let go, so that he falls limp from the mouth instead of running on.
    if (_stateMachine->CanChangeTo(ActorStates::Knockout)) _stateMachine->ChangeState(ActorStates::Knockout);
    _knockoutRoutine = {};
    DestroyJoint(false);
}

void SharkHeadZoneModule::StopKnockoutRoutine() {
    _knockoutRoutine.Stop();
    _knockoutRoutine = {};
}

bool SharkHeadZoneModule::IsApproaching() const {
    // With an approach time of 0 there is no approach, so an unforced release is never held back.
    return _biteActive && _activeApproachDuration > 0 && _approachTimer < _activeApproachDuration;
}

void SharkHeadZoneModule::FixedStep(float deltaTime) {
    if (!_biteActive) return;
    if (!_joint) {
        // Lost from outside, even while it was being drawn in: the guest is let go rather than held for good.
        DestroyJoint(true);
        return;
    }
    _currentBiteDelay = std::max(0.0f, _currentBiteDelay - deltaTime);
    if (_activeApproachDuration <= 0) {
        _joint->SetAnchor(_anchorEnd);
    } else if (_approachTimer < _activeApproachDuration) {
        _approachTimer += deltaTime;
        // After 0.1 seconds of an approach of 0.4, the anchor is a quarter of the way to the
        // bitten point.
        _joint->SetAnchor(Lerp(_anchorStart, _anchorEnd, Clamp01(_approachTimer / _activeApproachDuration)));
    }
    // Without an approach this holds at the first step, so the effects play straight away.
    if (_approachTimer >= _activeApproachDuration && !_approachFxPlayed) {
        _approachFxPlayed = true;
        PlayBiteEffects();
    }
    if (_springRampTimer < _activeSpringRampDuration) {
        _springRampTimer += deltaTime;
        // With a target of 200 and a ramp of 0.5 seconds, the spring stands at 40 after 0.1.
        SetDrives(_targetSpring * Clamp01(_springRampTimer / _activeSpringRampDuration));
    }
    if (_isAquariumBite && _bittenBoneRb && _shark) {
        // The frequency is in swings a second: at 2, the push peaks every half second, turning
        // backwards in between, along the line the shark faces.
        const float wave = std::sin(2 * Pi * _shakeFrequency * Time::Now());
        _bittenBoneRb->AddForce(_shark->Owner().Forward() * wave * _shakeForce);
    }
    // Only a shark held in the hand can have the guest torn from it, and only once the bite delay
    // has run out.
    if (_currentBiteDelay <= 0 && _shark && _shark->IsHandGrabbed() &&
        Length(_joint->CurrentForce()) > _breakForceThreshold)
        DestroyJoint(false);
}

void SharkHeadZoneModule::DestroyJoint(bool force) {
    // An ordinary release waits its turn: while the bone is being drawn in, the call changes
    // nothing.
    if (!force && IsApproaching()) return;
    // Comes before the check below, so that a waiting timer is stopped even when no bite is on.
    StopKnockoutRoutine();
    if (!_biteActive) return;
    if (_joint) _joint->Destroy();
    _joint = nullptr;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _updateHandle);
    // Only a guest who is in the tank at the release is spared: let go at 20 with a delay of 3, he
    // cannot be bitten there before 23.
    if (IsInAquarium()) _biteProtectionEnd = Time::Now() + _aquariumBiteDelay;
    if (_biteDetector) _biteDetector->UnBite();
    if (const Ref<Shark> shark = _shark) {
        shark->ClearActorAttached();
        if (_isAquariumBite) {
            shark->ActivateKinematic();
            shark->UpdateGravityState(false);
            shark->ChangeAnimationState(Shark::AnimationState::Swim);
            shark->SetTargetAnimationWeight(1);
            // 17.5 out of 35 gives 0.5, the half open mouth.
            shark->OpenMouth(ReleaseMouthAngle / 35);
            // Both delayed calls hold the shark and not this module, as they run after the bite is
            // over; the shark is checked again since it may be gone by then.
            Tweens::DelayedCall(shark.Get(), MouthCloseSeconds, [shark] {
                if (shark) shark->CloseMouth();
            });
            Tweens::DelayedCall(shark.Get(), RoomCollisionOffSeconds, [shark] {
                if (shark) shark->ChangeAquariumRoomCollision(false);
            });
        }
    }
    if (_imposterModule) _imposterModule->SetCanBeImposter(true);
    // Reset only now, because the shark's part above still had to know which kind of bite it was.
    _isAquariumBite = false;
    _bittenBoneRb = nullptr;
    _biteActive = false;
    if (_ragdollKinematic) _ragdollKinematic->EnableFreezing();
}

void SharkHeadZoneModule::ForceReleaseSharkFromHands() {
    if (!_shark || !_handsGrabber) return;
    // Each part is asked, since the two hands may hold the shark by different parts.
    for (const Ref<Pickup>& part : _shark->Pickups()) {
        if (!part) continue;
        // Read once before either hand lets go, so that dropping the left does not change the
        // answer for the right.
        const HoldingHands holding = part->GetHoldingHands();
        if (holding.left) _handsGrabber->Drop(HandType::Left);
        if (holding.right) _handsGrabber->Drop(HandType::Right);
    }
}

}  // namespace fernwick
