#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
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

Ref<RigidBody> Shark::SpineBody(size_t part) const {
    return part == 0 ? _rigidbody : _moveableRigidbodies[_trailBones[part - 1]];
}

Ref<Pickup> Shark::SpinePickup(size_t part) const {
    return part == 0 ? _pickup : _ragdollBones[_trailBones[part - 1]]->GetComponent<Pickup>();
}

void Shark::SetTrailing(const Ref<Pickup>& part) {
    Ref<Pickup> held = part;
    size_t heldPart = 0;
    if (held) {
        while (heldPart <= _trailBones.size() && SpinePickup(heldPart) != held) ++heldPart;
        if (heldPart > _trailBones.size()) held = nullptr;
    }
    if (held == _trailHeld) return;
    // From one part in the hand to another, the rope starts again from where its parts lie.
    if (held && _trailHeld) SetTrailing(nullptr);
    _trailHeld = held;
    _trailHeldPart = heldPart;
    _trail.clear();
    if (held) {
        SetRiding(false);
        // From where they lie now: the head's front, each joint, and the last part's far end straight on from it.
        _trail.push_back(Owner().WorldPose().TransformPoint(_trailNoseOnHead));
        _trail.push_back(Owner().WorldPose().TransformPoint(_trailAnchorOnHead));
        for (size_t k = 1; k < _trailBones.size(); ++k) _trail.push_back(_ragdollBones[_trailBones[k]]->Position());
        if (!_trailBones.empty()) {
            const SceneObject& last = *_ragdollBones[_trailBones.back()];
            _trail.push_back(last.Position() + last.Rotation() * Vector::Right * _trailLengths.back());
        }
    } else {
        NoteLooseInScenery();
    }
    // They pass through the player, towards whom they come behind the part that flies into his hand, and through the
    // hatch's flaps, which they would pin open against him where he stands on the step.
    static const LayerMask PassedThrough = LayerMask::Of({"Player", "Foliage"});
    for (size_t part = 0; part <= _trailBones.size(); ++part) {
        const Ref<Pickup> pickup = SpinePickup(part);
        if (!pickup) continue;
        if (held && part != heldPart) {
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
    PoseTrailingParts();
}

void Shark::PoseTrailingParts() {
    if (!_trailHeld || _trail.size() != _trailBones.size() + 2) return;
    const size_t held = _trailHeldPart;
    const Ref<RigidBody> heldBody = SpineBody(held);
    if (!heldBody) return;
    // The part in the hand fixes its own two points; from them, each point further along either way is drawn
    // towards the one nearer the hand, to its length from it, as a rope's links are.
    const Pose heldPose = heldBody->Owner().WorldPose();
    if (held == 0) {
        _trail[0] = heldPose.TransformPoint(_trailNoseOnHead);
        _trail[1] = heldPose.TransformPoint(_trailAnchorOnHead);
    } else {
        _trail[held] = heldPose.position;
        _trail[held + 1] = heldPose.position + heldPose.rotation * Vector::Right * _trailLengths[held];
    }
    const auto drawn = [&](size_t point, size_t towards, float length) {
        const Vec3 away = _trail[point] - _trail[towards];
        if (!IsZero(away)) _trail[point] = _trail[towards] + Normalized(away) * length;
    };
    // Each part lies from its point to the next, along its own +X; the head's point is its front, not its origin. A
    // part that its points would put into a wall slides along it instead, towards the point of the rope nearer the
    // hand, as a rope drawn through a hole goes round its edge, and the rope goes on from where it lies.
    const auto place = [&](size_t part) {
        const Ref<RigidBody> body = SpineBody(part);
        if (!body || !body->IsKinematic()) return;
        const Vec3 along = _trail[part + 1] - _trail[part];
        const Quat now = body->Rotation();
        const Quat turned = IsZero(along) ? now : FromToRotation(now * Vector::Right, Normalized(along)) * now;
        const Vec3 at = part == 0 ? _trail[1] - turned * _trailAnchorOnHead : _trail[part];
        const Vec3 placed = ClearOfTheScenery(body->Position(), at, part > held ? _trail[part - 1] : _trail[part + 1]);
        _trail[part] += placed - at;
        _trail[part + 1] += placed - at;
        body->Move({placed, turned});
    };
    for (size_t part = held + 1; part + 1 < _trail.size(); ++part) {
        drawn(part + 1, part, _trailLengths[part]);
        place(part);
    }
    for (size_t part = held; part-- > 0;) {
        drawn(part, part + 1, _trailLengths[part]);
        place(part);
    }
}

Vec3 Shark::ClearOfTheScenery(Vec3 from, Vec3 to, Vec3 drawnFrom) {
    static const QueryFilter scenery(LayerMask::Of({"Default", "Doors"}), Triggers::Ignore);
    constexpr float Radius = 0.04f;  ///< Metres: about a joint, a little less than the thinnest part.
    constexpr int Slides = 2;
    for (int slide = 0; slide < Slides; ++slide) {
        const Vec3 move = to - from;
        const float distance = Length(move);
        if (distance < 0.0001f) return to;
        const Ray ray{from, move / distance};
        const std::optional<RaycastHit> hit = Physics::SphereCast(ray, Radius, distance, scenery);
        // One that starts in a wall has nothing to keep it there: it comes out as it goes.
        if (!hit || hit->distance <= 0) return to;
        const Vec3 stop = from + ray.direction * std::max(0.f, hit->distance - 0.005f);
        // Drawn on by the rest of the rope, it goes on along the wall as far as it was drawn, towards where the rope
        // comes from. Its own draw is no guide: drawn almost square into the wall beside an opening, what of it lies
        // along the wall is a little up or down, and that far that way would carry it past the opening and back.
        const Vec3 rest = to - stop;
        const Vec3 towards = drawnFrom - stop;
        const Vec3 along = towards - hit->normal * Dot(towards, hit->normal);
        from = stop;
        to = IsZero(along) ? stop : stop + Normalized(along) * Length(rest);
    }
    return from;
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
