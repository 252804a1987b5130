#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "game/aquarium/shark/Shark.h"
#include "game/grab/pickups/Pickup.h"

// How the swimming shark's parts ride its animation: while it swims free they are kinematic and laid along the
// animated copy, so that the physics has nothing to solve for them.

namespace fernwick {

bool Shark::CanRideAnimation() const {
    return _animationState == AnimationState::Swim && _rigidbody && _rigidbody->IsKinematic() &&
           _animationWeight >= 1 && _targetAnimationWeight >= 1 && !_isHitStunned && !_isActorAttached &&
           !_isOutsideActivitySuppressed && !IsGrabbed() && !IsTrailing();
}

void Shark::SetRiding(bool riding) {
    if (riding == _isRiding) return;
    _isRiding = riding;
    _looseInScenery.clear();
    if (!riding) NoteLooseInScenery();
    for (const size_t i : _ridingBones) {
        const Ref<Pickup> part = _ragdollBones[i] ? _ragdollBones[i]->GetComponent<Pickup>() : nullptr;
        if (!part) continue;
        if (riding) {
            part->Arbiter().Claim(&_rideClaim, {.reason = PickupHolding::Kept, .mode = BodyMode::Kinematic});
        } else {
            part->Arbiter().Release(&_rideClaim);
        }
    }
}

// Laid along the animation or trailing the head, its parts meet nothing, and may be in a wall when they come loose.
// What comes loose inside a wall is pushed out of it, and nothing dragged it there.
void Shark::NoteLooseInScenery() {
    for (const auto& [i, collider] : _ridingColliders) {
        if (collider && collider->MeetsSceneryAt(collider->Owner().WorldPose())) _looseInScenery.push_back(collider);
    }
}

void Shark::SetTrailing(const Ref<Pickup>& part) {
    const std::optional<size_t> found = part ? _spine.PartOf(part) : std::nullopt;
    const Ref<Pickup> held = found ? part : nullptr;
    if (held == _spine.Held()) return;
    // From one part in the hand to another, the rope starts again from where its parts lie.
    if (held && _spine.Held()) SetTrailing(nullptr);
    if (held) {
        SetRiding(false);
        _spine.Hold(*found);
    } else {
        _spine.LetGo();
        NoteLooseInScenery();
    }
    // They pass through the player, towards whom they come behind the part that flies into his hand, and through the
    // hatch's flaps, which they would pin open against him where he stands on the step.
    static const LayerMask PassedThrough = LayerMask::Of({"Player", "Foliage"});
    for (size_t i = 0; i < _spine.PartCount(); ++i) {
        const Ref<Pickup> pickup = _spine.PartPickup(i);
        if (!pickup) continue;
        if (held && i != *found) {
            pickup->Arbiter().Claim(
                &_trailClaim,
                {.reason = PickupHolding::Kept, .mode = BodyMode::Kinematic, .excludeLayers = PassedThrough});
        } else {
            pickup->Arbiter().Release(&_trailClaim);
        }
    }
}

void Shark::FixedStep(float) {
    if (IsRestingUnseen()) return LeaveTheFrame();
    SetRiding(CanRideAnimation());
    std::erase_if(_looseInScenery, [](const Ref<Collider>& collider) {
        return !collider || !collider->MeetsSceneryAt(collider->Owner().WorldPose());
    });
    PoseRidingParts();
    _spine.DrawAfterTheHand();
}

void Shark::PoseRidingParts() {
    if (!_isRiding) return;
    // The copy hangs below the head's object, which shows where the head was; the parts go where it is going.
    const Pose toHead = _rigidbody->Destination() * Inverse(Owner().WorldPose());
    for (const size_t i : _ridingBones) {
        const Ref<RigidBody>& body = _moveableRigidbodies[i];
        if (!body || !body->IsKinematic()) continue;
        Pose pose = toHead * _animationBones[i]->WorldPose();
        if (&_mouthJoint->Owner() == _ragdollBones[i].Get()) pose = pose * MouthPose();
        body->Move(pose);
    }
}

Shark::Reach Shark::ReachAt(const Pose& headPose) const {
    Reach reach{{headPose.position, {}}, {headPose.position, {}}};
    for (const Ref<Collider>& collider : _headColliders) {
        if (collider) reach.shape.Encapsulate(collider->WorldBoundsAt(headPose));
    }
    const Pose toHead = headPose * Inverse(Owner().WorldPose());
    for (const auto& [i, collider] : _ridingColliders) {
        if (!collider || !_animationBones[i]) continue;
        Pose pose = toHead * _animationBones[i]->WorldPose();
        if (&_mouthJoint->Owner() == _ragdollBones[i].Get()) pose = pose * MouthPose();
        reach.shape.Encapsulate(collider->WorldBoundsAt(pose));
        reach.joints.Encapsulate(pose.position);
    }
    return reach;
}

// The turn that the jaw's drive would give it, about its anchor, in the jaw's own space.
Pose Shark::MouthPose() const {
    const Vec3 x = Normalized(_mouthJoint->GetAxis());
    const Vec3 z = Normalized(Cross(x, _mouthJoint->SecondaryAxis()));
    const Quat frame = LookRotation(z, Cross(z, x));
    const Quat turn = frame * _currentTargetMouthRotation * Inverse(frame);
    const Vec3 anchor = _mouthJoint->Anchor();
    return {anchor - turn * anchor, turn};
}

}  // namespace fernwick
