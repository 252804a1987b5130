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
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {

namespace {
constexpr float ReleaseMouthOpen = 0.5f;
constexpr float ReleaseCloseSeconds = 0.3f;  ///< Real seconds.
constexpr float RoomCollisionOffSeconds = 0.5f;
constexpr float LooseAnimatorSpeed = 4;
constexpr float ForceCheckExtraDelay = 0.5f;
/// Metres between the looks along the way of a held part, at most that many of them, and how far from its object the
/// furthest of its shape reaches, which a turn sweeps round.
constexpr float WayStep = 0.04f;
constexpr int MostWaySteps = 64;
constexpr float ShapeReach = 0.6f;

/// Whether the whole shark is in the water of one of the tanks. Only then may it swim through the tank's walls: let
/// go with its head out of the hatch and its tail in, it falls limp across the sill, and would fall through them.
bool IsWhollyInWater(const std::vector<Ref<AquariumZone>>& zones) {
    return std::ranges::any_of(zones, [](const Ref<AquariumZone>& zone) { return zone && zone->IsContainShark(); });
}
}  // namespace

// The bite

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

void SharkHandBiteHandler::Inject(Container& services) {
    services.Fill(_persistentUpdateService);
    _fightCreator = services.TryResolve<FightCreator>();
    _handsGrabber = services.TryResolve<HandsGrabber>();
}

void SharkHandBiteHandler::Start() { RegisterTick(); }

void SharkHandBiteHandler::OnActivateObject() { RegisterTick(); }

void SharkHandBiteHandler::OnDeactivateObject() { RemoveTick(); }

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

bool SharkHandBiteHandler::HandleBoneDetected(RigidBody& body, Collider&) {
    if (_isBiting || !_shark || _shark->IsActorAttached() || IsSharkTaken()) return false;
    if (!_handLayerMask.Contains(body.Owner().Layer())) return false;
    _biteRoutine = StartRoutine(BiteSequence(&body));
    return true;
}

void SharkHandBiteHandler::ForceRelease() {
    if (!_isBiting) return;
    _biteRoutine.Stop();
    ReleaseBite();
}

bool SharkHandBiteHandler::IsSharkInWater() const {
    return std::ranges::any_of(_aquariumZones, [](const Ref<AquariumZone>& zone) {
        return zone && (zone->IsContainShark() || zone->IsPartialyContainShark());
    });
}

Routine SharkHandBiteHandler::BiteSequence(Ref<RigidBody> hand) {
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
    _biteForceCheckDelay = _springRampDuration + ForceCheckExtraDelay;
    _shark->SetActorAttached();
    _shark->OpenMouth(1);
    _shark->DeactivateKinematic();
    _shark->ChangeAquariumRoomCollision(true);
    const Ref<RigidBody> head = _shark->Rigidbody();
    const Ref<SceneObject> center = _biteDetector ? _biteDetector->DetectedCenter() : nullptr;
    if (!hand || !head || !center) {
        ReleaseBite();
        co_return;
    }

    _bittenHandRb = hand;
    hand->SetDetectCollisions(false);
    // The player's right hand lets go of what it held.
    const Ref<HandColliderHumanoid> fingers = hand->GetComponent<HandColliderHumanoid>();
    if (_handsGrabber && fingers && fingers->GetHandType() == HandType::Right && _handsGrabber->IsGrabbed())
        _handsGrabber->Drop(HandType::Right, false, false);

    // The hand is pulled to the mouth by springs that stiffen over the ramp, so that a hard pull can stretch them.
    ConfigurableJoint& joint = hand->Owner().AddComponent<ConfigurableJoint>([&](ConfigurableJoint& made) {
        made.Connect(head.Get());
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
            if (!_currentJoint) {
                // Lost from outside: let the hand go rather than stay bitten for good.
                ReleaseBite();
                co_return;
            }
            elapsed += Time::DeltaTime();
            setSpring(_targetSpring * Clamp01(elapsed / _springRampDuration));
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
    if (Length(_currentJoint->CurrentForce()) <= _breakForceThreshold) return;
    _biteRoutine.Stop();
    ReleaseBite();
}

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
        if (!taken && IsSharkInWater()) {
            shark->ActivateKinematic();
            shark->UpdateGravityState(false);
            shark->ChangeAnimationState(Shark::AnimationState::Swim);
            shark->SetTargetAnimationWeight(1);
            Tweens::DelayedCall(shark.Get(), RoomCollisionOffSeconds, [this, shark] {
                if (shark && !_isBiting && IsWhollyInWater(_aquariumZones)) shark->ChangeAquariumRoomCollision(false);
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
    _isBiting = false;
}

// Taken and let go

void SharkGrabbedState::Describe(Schema<SharkGrabbedState>& schema) {
    schema.Field("aquariumZones", &SharkGrabbedState::_aquariumZones);
}

void SharkGrabbedState::Inject(Container& services) {
    _handsGrabber = services.TryResolve<HandsGrabber>();
    _persistentUpdateService = services.TryResolve<PersistentUpdateService>();
}

void SharkGrabbedState::Awake() {
    _shark = GetComponent<Shark>();
    const Ref<ConfigurableJoint> mouth = _shark ? _shark->MouthJoint() : nullptr;
    if (!mouth) return;
    _jawOnHead = Inverse(_shark->Owner().WorldPose()) * mouth->Owner().WorldPose();
    _jawColliders = mouth->Owner().GetComponents<Collider>();
}

void SharkGrabbedState::OnEnable() {
    if (!_shark) return;
    ListenWhileEnabled(_shark, &Shark::OnGrabbed, &SharkGrabbedState::OnGrabbed);
    ListenWhileEnabled(_shark, &Shark::OnUngrabbed, &SharkGrabbedState::OnUngrabbed);
    ListenWhileEnabled(_shark, &Shark::OnPressedIntoScenery, &SharkGrabbedState::GiveWay);
    ListenWhileEnabled(_shark, &Shark::OnStirred, &SharkGrabbedState::OnSharkStirred);
    if (!_persistentUpdateService) return;
    // In the physics steps, in which walking takes the hand along, and before the picture, after the view has turned.
    _outOfTheFrame = false;
    for (const PersistentUpdateType type : {PersistentUpdateType::Fixed, PersistentUpdateType::BeforeRender}) {
        _persistentUpdateService->RegisterUpdate(type, {this, &SharkGrabbedState::FollowTheHeldPart}, _updateHandle,
                                                 true);
    }
}

void SharkGrabbedState::OnSharkStirred() {
    if (!std::exchange(_outOfTheFrame, false) || !_persistentUpdateService || !IsActiveAndEnabled()) return;
    for (const PersistentUpdateType type : {PersistentUpdateType::Fixed, PersistentUpdateType::BeforeRender}) {
        _persistentUpdateService->RegisterUpdate(type, {this, &SharkGrabbedState::FollowTheHeldPart}, _updateHandle,
                                                 true);
    }
}

void SharkGrabbedState::OnDisable() {
    if (!_shark) return;
    _outOfTheFrame = false;
    _followed = nullptr;
    if (!_persistentUpdateService) return;
    for (const PersistentUpdateType type : {PersistentUpdateType::Fixed, PersistentUpdateType::BeforeRender}) {
        _persistentUpdateService->RemoveUpdate(type, _updateHandle);
    }
}

// In the water the hand brings the shark out through the hatch, as it goes; once any of it has come out, where it could
// only be turned or carried into a wall, the hand lets go of it where it meets one, and its joints draw the rest after
// it. Lifted in the hatch with its tail still in the tank, the head would go up into the glass over the opening.
void SharkGrabbedState::FollowTheHeldPart(float) {
    // Asleep out of sight, nothing of it is in a hand or on its way there, and nothing was: it leaves the frame's
    // updates until the shark is stirred.
    if (!_followed && !_outSinceTaken && !_shark->IsTrailing() && _shark->IsRestingUnseen() && !_shark->IsInHand()) {
        if (!std::exchange(_outOfTheFrame, true) && _persistentUpdateService) {
            for (const PersistentUpdateType type : {PersistentUpdateType::Fixed, PersistentUpdateType::BeforeRender})
                _persistentUpdateService->RemoveUpdate(type, _updateHandle);
        }
        return;
    }
    // Taken in the water, it trails the part in the hand until the whole of it has left the water.
    Ref<Pickup> inHand;
    if (IsSharkInWater()) {
        for (const Ref<Pickup>& part : _shark->Pickups()) {
            if (part && part->IsInHand()) inHand = part;
        }
    }
    _shark->SetTrailing(inHand);
    const Ref<Pickup> held = _handsGrabber && _handsGrabber->IsGrabbed() && !_handsGrabber->PickupInTransition()
                                 ? _handsGrabber->GrabbedPickup()
                                 : nullptr;
    const Ref<RigidBody> body = held ? held->RigidbodyRoot() : nullptr;
    _outSinceTaken = _shark->IsGrabbed() && (_outSinceTaken || !IsWhollyInWater(_aquariumZones));
    if (!body || std::ranges::count(_shark->Pickups(), held) == 0 || !_outSinceTaken) {
        _followed = nullptr;
        return;
    }
    const Pose now = body->Owner().WorldPose();
    const Pose was = std::exchange(_followedWasAt, now);
    if (std::exchange(_followed, held) != held) return;
    const std::optional<Pose> shortOfTheWall = WallOnTheWay(*held, was, now);
    if (!shortOfTheWall) return;
    _handsGrabber->Drop();
    _followed = nullptr;
    body->Teleport(*shortOfTheWall);
}

std::optional<Pose> SharkGrabbedState::WallOnTheWay(const Pickup& part, const Pose& from, const Pose& to) const {
    // Looked at every few centimetres that any of it moves, so that it passes through nothing thicker than that.
    const float travel =
        Max(Distance(from.position, to.position), Angle(from.rotation, to.rotation) * DegToRad * ShapeReach);
    const int steps = Clamp(static_cast<int>(std::ceil(travel / WayStep)), 1, MostWaySteps);
    Pose last = from;
    for (int step = 1; step <= steps; ++step) {
        const float t = static_cast<float>(step) / static_cast<float>(steps);
        const Pose at{Lerp(from.position, to.position, t), Slerp(from.rotation, to.rotation, t)};
        if (MeetsSceneryAt(part, at)) {
            if (step == 1 && MeetsSceneryAt(part, from)) return std::nullopt;
            return last;
        }
        last = at;
    }
    return std::nullopt;
}

bool SharkGrabbedState::MeetsSceneryAt(const Pickup& part, const Pose& pose) const {
    const Ref<RigidBody> body = part.RigidbodyRoot();
    const Pose fromBody = pose * Inverse(body->Owner().WorldPose());
    for (const Ref<Collider>& collider : _shark->Colliders()) {
        if (collider && collider->AttachedBody() == body.Get() &&
            collider->MeetsSceneryAt(fromBody * collider->Owner().WorldPose()))
            return true;
    }
    // The jaw goes wherever the head goes, a little ahead of it.
    if (&body->Owner() != &_shark->Owner()) return false;
    return std::ranges::any_of(_jawColliders, [&](const Ref<Collider>& collider) {
        return collider && collider->MeetsSceneryAt(pose * _jawOnHead);
    });
}

void SharkGrabbedState::GiveWay() {
    if (!_handsGrabber) return;
    const Ref<Pickup> held = _handsGrabber->GrabbedPickup();
    if (held && std::ranges::count(_shark->Pickups(), held) > 0) _handsGrabber->Drop();
}

bool SharkGrabbedState::IsSharkInWater() const {
    return std::ranges::any_of(_aquariumZones, [](const Ref<AquariumZone>& zone) {
        return zone && (zone->IsContainShark() || zone->IsPartialyContainShark());
    });
}

void SharkGrabbedState::OnGrabbed() {
    _shark->SetOutsideSettlingRequested(false);
    _shark->DeactivateKinematic();
    _shark->UpdateAnimatorSpeed(1);
    _shark->SetTargetAnimationWeight(0);
    if (_shark->CurrentAnimationState() != Shark::AnimationState::Grab) {
        _shark->ChangeAnimationState(Shark::AnimationState::Grab);
    }
    _shark->UpdateGravityState(true);
    _shark->ChangeAquariumRoomCollision(true);
    if (IsSharkInWater()) _shark->SetDistanceUngrabbersActive(true);
}

void SharkGrabbedState::OnUngrabbed() {
    if (_shark->IsGrabbed()) return;
    if (IsSharkInWater()) {
        _shark->SetOutsideSettlingRequested(false);
        _shark->UpdateAnimatorSpeed(1);
        _shark->ChangeAnimationState(Shark::AnimationState::Swim);
        _shark->UpdateGravityState(false);
        _shark->ActivateKinematic();
        _shark->SetTargetAnimationWeight(1);
        const Ref<Shark> shark = _shark;
        Tweens::DelayedCall(shark.Get(), RoomCollisionOffSeconds, [this, shark] {
            if (shark && !shark->IsGrabbed() && IsWhollyInWater(_aquariumZones))
                shark->ChangeAquariumRoomCollision(false);
        });
        return;
    }
    _shark->SetOutsideSettlingRequested(true);
    if (_shark->CurrentAnimationState() != Shark::AnimationState::Idle) {
        _shark->ChangeAnimationState(Shark::AnimationState::Idle);
    }
    _shark->UpdateAnimatorSpeed(LooseAnimatorSpeed);
    const Ref<ObjectActivityController> activity = _shark->GetComponent<ObjectActivityController>();
    const bool watched = _shark->IsGrabbed() || _shark->IsActorAttached() || (activity && activity->IsCatNearby());
    _shark->SetTargetAnimationWeight(watched ? 1 : 0);
}

// Which hand holds it

void SharkGrabForceBreaker::Describe(Schema<SharkGrabForceBreaker>& schema) {
    schema.Required("shark", &SharkGrabForceBreaker::_shark)
        .Field("forceThreshold", &SharkGrabForceBreaker::_forceThreshold);
}

void SharkGrabForceBreaker::Inject(Container& services) { _handsGrabber = services.TryResolve<HandsGrabber>(); }

bool SharkGrabForceBreaker::IsSharkGrabbedByHand(HandType hand) const {
    if (!_shark) return false;
    return std::ranges::any_of(_shark->Pickups(), [hand](const Ref<Pickup>& part) {
        if (!part) return false;
        const HoldingHands holding = part->GetHoldingHands();
        return (hand == HandType::Left && holding.left) || (hand == HandType::Right && holding.right);
    });
}

}  // namespace fernwick
