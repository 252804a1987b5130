/*
 * Runs one bite at a time, from a hand body the detector offers until that hand is let go.
 * HandleBoneDetected starts the BiteSequence routine, which joins the hand to the head, snaps the
 * jaws and waits out the hold, while Tick watches the joint beside it and can end the bite early.
 * The two share _isBiting, _currentJoint and _bittenHandRb. ForceRelease and Tick stop the routine
 * first and then call ReleaseBite, which frees the hand and leaves the shark swimming or lying
 * loose, depending on where it is.
 */
#include "game/aquarium/shark/SharkHandBiteHandler.h"

#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "engine/scene/Tweens.h"
#include "game/actors/body/health/FightTarget.h"
#include "game/aquarium/shark/Shark.h"
#include "game/aquarium/shark/SharkBiteDetector.h"
#include "game/aquarium/zone/AquariumZone.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/rig/HandColliderHumanoid.h"
#include "game/guests/fights/FightCreator.h"

namespace fernwick {

namespace {
constexpr float ReleaseMouthOpen = 0.5f;
constexpr float ReleaseCloseSeconds = 0.3f;  ///< Real seconds.
constexpr float RoomCollisionOffSeconds = 0.5f;
constexpr float LooseAnimatorSpeed = 4;
constexpr float ForceCheckExtraDelay = 0.5f;
}  // namespace

void SharkHandBiteHandler::Describe(Schema<SharkHandBiteHandler>& schema) {
    using Self = SharkHandBiteHandler;
    schema.Required("shark", &Self::_shark)
        .Required("biteDetector", &Self::_biteDetector)
        .Field("aquariumZones", &Self::_aquariumZones)
        .Field("handLayerMask", &Self::_handLayerMask)
        .Field("biteDamage", &Self::_biteDamage)
        .Field("holdDuration", &Self::_holdDuration)
        .Field("targetSpring", &Self::_targetSpring)
        .Field("springRampDuration", &Self::_springRampDuration)
        .Field("breakForceThreshold", &Self::_breakForceThreshold)
        .Field("biteSnapDistance", &Self::_biteSnapDistance);
}

// The last two may be missing: without _fightCreator a bite does no damage, and without
// _handsGrabber nothing is dropped from the right hand and only Shark::IsGrabbed tells that the
// shark is taken.
void SharkHandBiteHandler::Inject(Container& services) {
    services.Fill(_persistentUpdateService);
    _fightCreator = services.TryResolve<FightCreator>();
    _handsGrabber = services.TryResolve<HandsGrabber>();
}

void SharkHandBiteHandler::Start() { RegisterTick(); }

void SharkHandBiteHandler::OnActivateObject() { RegisterTick(); }

void SharkHandBiteHandler::OnDeactivateObject() { RemoveTick(); }

// Both Start and OnActivateObject come here, so the flag keeps the second call from registering
// Tick twice.
void SharkHandBiteHandler::RegisterTick() {
    if (_isUpdateRegistered) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &SharkHandBiteHandler::Tick},
                                             _updateHandle, false);
    _isUpdateRegistered = true;
}

void SharkHandBiteHandler::RemoveTick() {
    if (!std::exchange(_isUpdateRegistered, false)) return;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void SharkHandBiteHandler::OnEnable() {
    if (_biteDetector) {
        _biteDetector->OnActorBoneDetected.Add(
            this, [this](RigidBody& body, Collider& collider) { return HandleBoneDetected(body, collider); });
    }
    if (_shark) {
        ListenWhileEnabled(_shark, &Shark::OnForceReleaseBite, &SharkHandBiteHandler::ForceRelease);
        // Jaws shut on a hand that walks off drag the shark after it: they let go before its parts go into a wall.
        ListenWhileEnabled(_shark, &Shark::OnPressedIntoScenery, &SharkHandBiteHandler::ForceRelease);
    }
}

// A bite under way ends here too, or the hand would stay joined to the head with its collisions
// off.
void SharkHandBiteHandler::OnDisable() {
    if (_biteDetector) _biteDetector->OnActorBoneDetected.Remove(this);
    if (_isBiting) ForceRelease();
}

// Held, or on its way into the hand: a part pulled in counts as held only once it arrives.
bool SharkHandBiteHandler::IsSharkTaken() const {
    if (_shark->IsGrabbed()) return true;
    const Ref<Pickup> taking = _handsGrabber && _handsGrabber->IsGrabbed() ? _handsGrabber->GrabbedPickup() : nullptr;
    return taking && std::ranges::count(_shark->Pickups(), taking) > 0;
}

// Returns whether the bite was taken. The null test on _shark has to stay ahead of IsSharkTaken,
// which uses _shark unchecked. The layer tested is that of the body's own object, not of the
// collider.
bool SharkHandBiteHandler::HandleBoneDetected(RigidBody& body, Collider&) {
    if (_isBiting || !_shark || _shark->IsActorAttached() || IsSharkTaken()) return false;
    if (!_handLayerMask.Contains(body.Owner().Layer())) return false;
    _biteRoutine = StartRoutine(BiteSequence(&body));
    return true;
}

// The routine is stopped before the release: left waiting in the ramp, it could still shut the
// jaws and hurt the player after the hand was free.
void SharkHandBiteHandler::ForceRelease() {
    if (!_isBiting) return;
    _biteRoutine.Stop();
    ReleaseBite();
}

Routine SharkHandBiteHandler::BiteSequence(Ref<RigidBody> hand) {
    // Set before the first wait, so that another hand body detected during that frame is refused.
    _isBiting = true;
    _jawsClosed = false;
    co_await NextFrame();
    // Taken by the player in the meantime: the bite never happened. Going on, it would make the hand drop the very
    // shark that it is pulling in.
    if (IsSharkTaken()) {
        _biteRoutine = {};
        _isBiting = false;
        co_return;
    }
    // Tick leaves the joint's force alone for this long, as the first pull on a distant hand could
    // pass for the player tearing free. With the default ramp of 0.3 s it waits 0.3 + 0.5 = 0.8 s.
    _biteForceCheckDelay = _springRampDuration + ForceCheckExtraDelay;
    _shark->SetActorAttached();
    _shark->OpenMouth(1);
    _shark->DeactivateKinematic();
    _shark->ChangeAquariumRoomCollision(true);
    const Ref<RigidBody> head = _shark->Rigidbody();
    const Ref<SceneObject> center = _biteDetector ? _biteDetector->DetectedCenter() : nullptr;
    // The hand may have gone during the frame's wait. The shark is already marked as attached with
    // its mouth open, so even this early end goes through ReleaseBite to undo that.
    if (!hand || !head || !center) {
        ReleaseBite();
        co_return;
    }

    _bittenHandRb = hand;
    // The hand has to be drawn into the jaws, and colliding with them would push it back out.
    // ReleaseBite turns this on again.
    hand->SetDetectCollisions(false);
    // The player's right hand lets go of what it held.
    const Ref<HandColliderHumanoid> fingers = hand->GetComponent<HandColliderHumanoid>();
    if (_handsGrabber && fingers && fingers->GetHandType() == HandType::Right && _handsGrabber->IsGrabbed())
        _handsGrabber->Drop(HandType::Right, false, false);

    // The hand is pulled to the mouth by springs that stiffen over the ramp, so that a hard pull can stretch them.
    ConfigurableJoint& joint = hand->Owner().AddComponent<ConfigurableJoint>([&](ConfigurableJoint& made) {
        made.Connect(head.Get());
        // Given in the head's own space, so the point the hand is drawn to travels with the head
        // as it thrashes or is dragged.
        made.SetConnectedAnchor(head->Owner().InverseTransformPoint(center->Position()));
        made.SetMotion(JointMotion::Free);
        made.SetAngularMotion(JointMotion::Free);
        made.SetRotationDriveMode(RotationDriveMode::Slerp);
    });
    _currentJoint = &joint;
    const auto setSpring = [&](float spring) {
        const JointDrive drive{.spring = spring, .damper = 0.02f * spring, .maxForce = Infinity};
        joint.SetLinearDrive({drive, drive, drive});
        joint.SetSlerpDrive(drive);
    };

    if (_springRampDuration > 0) {
        float elapsed = 0;
        while (elapsed < _springRampDuration) {
            // Looked at after each wait and before setSpring, which holds a plain reference to the
            // joint and must not touch one that is gone.
            if (!_currentJoint) {
                // Lost from outside: let the hand go rather than stay bitten for good.
                ReleaseBite();
                co_return;
            }
            elapsed += Time::DeltaTime();
            // With the defaults, 0.06 s into the ramp gives 500 * 0.06 / 0.3 = 100, and the full
            // 500 comes at 0.3 s.
            setSpring(_targetSpring * Clamp01(elapsed / _springRampDuration));
            // A hand this close ends the ramp early, and the spring keeps the stiffness it has
            // reached: arriving at 0.15 s of 0.3 s, it is held at 250 rather than 500. A hand that
            // never gets this close is bitten all the same once the ramp runs out.
            if (Distance(center->Position(), hand->Position()) < _biteSnapDistance) break;
            co_await NextFrame();
        }
    } else {
        setSpring(_targetSpring);
    }
    CloseJaws();
    co_await Seconds(_holdDuration);
    ReleaseBite();
}

void SharkHandBiteHandler::CloseJaws() {
    _jawsClosed = true;
    _shark->CloseMouthImmediate();
    _biteDetector->PlayBiteFx();
    if (_fightCreator) {
        if (const Ref<FightTarget> player = _fightCreator->PlayerFightTarget()) player->TakeDamage(_biteDamage);
    }
}

void SharkHandBiteHandler::Tick(float elapsed) {
    if (!_isBiting || !_shark) return;
    // Before the routine has made its joint there is no bitten hand either, and nothing is done. A
    // hand without a joint means that the joint was lost.
    if (!_currentJoint) {
        // The joint went from outside after it took hold: the hand is let go.
        if (_bittenHandRb) {
            _biteRoutine.Stop();
            ReleaseBite();
        }
        return;
    }
    if (_biteForceCheckDelay > 0) {
        _biteForceCheckDelay -= elapsed;
        return;
    }
    // A force exactly at the threshold still holds; only one above it frees the hand.
    if (Length(_currentJoint->CurrentForce()) <= _breakForceThreshold) return;
    _biteRoutine.Stop();
    ReleaseBite();
}

// Ends the bite from any stage, so the hand, joint, detector and shark are each tested first:
// there may be no joint or hand yet.
void SharkHandBiteHandler::ReleaseBite() {
    if (_bittenHandRb) _bittenHandRb->SetDetectCollisions(true);
    _bittenHandRb = nullptr;
    if (_currentJoint) _currentJoint->Destroy();
    _currentJoint = nullptr;
    if (_biteDetector) _biteDetector->UnBite();
    if (const Ref<Shark> shark = _shark) {
        shark->OpenMouth(ReleaseMouthOpen);
        Tweens::DelayedCall(shark.Get(), ReleaseCloseSeconds, [shark] {
            if (shark) shark->CloseMouth();
        });
        // Taken by the hand that it bit, it lies as the hand has it, and swims again once it is let go.
        const bool taken = IsSharkTaken();
        // Three cases: a taken shark keeps the physics and animation it has, one in the water goes
        // back to kinematic swimming, and one outside hangs loose under gravity.
        if (!taken && AquariumZone::IsSharkIn(_aquariumZones)) {
            shark->ActivateKinematic();
            shark->UpdateGravityState(false);
            shark->ChangeAnimationState(Shark::AnimationState::Swim);
            shark->SetTargetAnimationWeight(1);
            Tweens::DelayedCall(shark.Get(), RoomCollisionOffSeconds, [this, shark] {
                // Asked again when the delay is over, since by then a new bite may need the room's
                // collision, or part of the shark may be out of the water.
                if (shark && !_isBiting && AquariumZone::IsSharkWhollyIn(_aquariumZones))
                    shark->ChangeAquariumRoomCollision(false);
            });
        } else if (!taken) {
            shark->DeactivateKinematic();
            shark->ChangeAquariumRoomCollision(true);
            shark->UpdateGravityState(true);
            shark->UpdateAnimatorSpeed(LooseAnimatorSpeed);
            shark->SetTargetAnimationWeight(0);
        }
        shark->ClearActorAttached();
    }
    _biteRoutine = {};
    // Cleared last, so that HandleBoneDetected refuses a new bite while this one is still being
    // undone.
    _isBiting = false;
}

}  // namespace fernwick
