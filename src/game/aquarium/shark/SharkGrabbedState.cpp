#include "game/aquarium/shark/SharkGrabbedState.h"

#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Tweens.h"
#include "game/aquarium/shark/Shark.h"
#include "game/aquarium/zone/AquariumZone.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {

namespace {
constexpr float RoomCollisionOffSeconds = 0.5f;
constexpr float LooseAnimatorSpeed = 4;
/// Metres between the looks along the way of a held part, at most that many of them, and how far from its object the
/// furthest of its shape reaches, which a turn sweeps round.
constexpr float WayStep = 0.04f;
constexpr int MostWaySteps = 64;
constexpr float ShapeReach = 0.6f;
}  // namespace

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
    if (AquariumZone::IsSharkIn(_aquariumZones)) {
        for (const Ref<Pickup>& part : _shark->Pickups()) {
            if (part && part->IsInHand()) inHand = part;
        }
    }
    _shark->SetTrailing(inHand);
    const Ref<Pickup> held = _handsGrabber && _handsGrabber->IsGrabbed() && !_handsGrabber->PickupInTransition()
                                 ? _handsGrabber->GrabbedPickup()
                                 : nullptr;
    const Ref<RigidBody> body = held ? held->RigidbodyRoot() : nullptr;
    _outSinceTaken = _shark->IsGrabbed() && (_outSinceTaken || !AquariumZone::IsSharkWhollyIn(_aquariumZones));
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
    if (AquariumZone::IsSharkIn(_aquariumZones)) _shark->SetDistanceUngrabbersActive(true);
}

void SharkGrabbedState::OnUngrabbed() {
    if (_shark->IsGrabbed()) return;
    if (AquariumZone::IsSharkIn(_aquariumZones)) {
        _shark->SetOutsideSettlingRequested(false);
        _shark->UpdateAnimatorSpeed(1);
        _shark->ChangeAnimationState(Shark::AnimationState::Swim);
        _shark->UpdateGravityState(false);
        _shark->ActivateKinematic();
        _shark->SetTargetAnimationWeight(1);
        const Ref<Shark> shark = _shark;
        Tweens::DelayedCall(shark.Get(), RoomCollisionOffSeconds, [this, shark] {
            if (shark && !shark->IsGrabbed() && AquariumZone::IsSharkWhollyIn(_aquariumZones))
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

}  // namespace fernwick
