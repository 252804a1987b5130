#include "game/grab/hand/HandsGrabber.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/pipeline/Camera.h"
#include "game/grab/pool/PickupPoolingItem.h"

namespace fernwick {

namespace {

constexpr float ShortestFlight = 0.0001f;
/// The share of the way to the hand that a tethered item is sent each physics step, and how fast it may go there.
constexpr float TowGain = 0.5f;
constexpr float TowSpeed = 4;  ///< Metres a second.
constexpr float TowSpin = 20;  ///< Radians a second.
/// Seconds for a dropped item to get clear of the hand.
constexpr float SolidDelay = 0.2f;

SceneObject& ResolvePickupPivot(const Pickup& pickup) {
    const Ref<PhysicsBody> root = pickup.RootBody();
    return root ? root->Owner() : pickup.Owner();
}

/// Metres that a let-go item is drawn back at a time, towards the eyes, to get it out of a wall.
constexpr float DrawBackStep = 0.05f;

/// What the let-go draws an item back out of: what has no body, and a body that stands still, held so as the wheelie
/// bin is, or at rest as a crate on the floor. Let go inside either, the item would be pushed out anyhow, through to
/// the far side as like as not, or the crate shoved. Not the item itself, nor the player.
constexpr Collider::Scenery Scenery = Collider::Scenery::AndStandingBodies;

/// The walls and furniture, and the props, among which a chair held still under its sitter and a crate at rest stand.
LayerMask SceneryLayers() { return LayerMask::Of({"Default", "Doors", "Pickups"}); }

bool IsScenery(const Ref<Collider>& collider, const RigidBody& item) {
    if (!collider || collider->IsTrigger() || collider.As<CharacterController>() ||
        collider->Owner().IsChildOf(item.Owner()))
        return false;
    const Ref<PhysicsBody> body = collider->AttachedBody();
    return !body || !body->IsDynamic() || body->IsSleeping();
}

/// Whether the scenery stands between the eyes, or the hand, and this point, other than the item's own colliders.
bool IsHiddenByScenery(Vec3 eyes, Vec3 point, const RigidBody& body) {
    const QueryFilter scenery(SceneryLayers(), Triggers::Ignore);
    const std::optional<RaycastHit> hit = Physics::Linecast(eyes, point, scenery);
    return hit && IsScenery(hit->collider, body);
}

/// Whether any of the item lies inside the scenery while some of it is behind the scenery from the eyes: through a wall
/// that the hand, which holds it untouchable, has reached it into.
bool IsThroughScenery(const std::vector<Ref<Collider>>& colliders, const RigidBody& body, Vec3 eyes) {
    bool inside = false, behind = false;
    for (const Ref<Collider>& collider : colliders) {
        if (!collider || collider->IsTrigger()) continue;
        inside = inside || collider->MeetsSceneryAt(collider->Owner().WorldPose(), Scenery);
        const Bounds bounds = collider->WorldBounds();
        std::array<Vec3, 9> points{bounds.center};
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
            points[size_t(corner) + 1] = collider->ClosestPoint(bounds.center + bounds.extents * sign);
        }
        for (const Vec3& point : points) {
            if (behind) break;
            behind = IsHiddenByScenery(eyes, point, body);
        }
    }
    return inside && behind;
}

bool MeetsScenery(const std::vector<Ref<Collider>>& colliders) {
    return std::ranges::any_of(colliders, [](const Ref<Collider>& collider) {
        return collider && !collider->IsTrigger() && collider->MeetsSceneryAt(collider->Owner().WorldPose(), Scenery);
    });
}

/// Whether some part of the item lies wholly beyond the scenery from where the hand held it: the hand, turned to a wall
/// from close by, has reached it through. A part that only meets the scenery, as a pan lowered against the edge of a
/// basket, is where the player put it.
bool IsReachedThrough(const std::vector<Ref<Collider>>& colliders, const RigidBody& body, Vec3 heldAt) {
    return std::ranges::any_of(colliders, [&](const Ref<Collider>& collider) {
        return collider && !collider->IsTrigger() &&
               !collider->MeetsSceneryAt(collider->Owner().WorldPose(), Scenery) &&
               IsHiddenByScenery(heldAt, collider->WorldBounds().center, body);
    });
}

/// Whether the point lies inside the scenery, other than the item's own colliders and the player's capsule.
bool IsInsideScenery(Vec3 point, const RigidBody& body) {
    std::array<Ref<Collider>, 8> found;
    const QueryFilter scenery(SceneryLayers(), Triggers::Ignore);
    const int count = Physics::OverlapSphere(point, 0.001f, found, scenery);
    return std::ranges::any_of(std::span(found).first(size_t(count)),
                               [&](const Ref<Collider>& collider) { return IsScenery(collider, body); });
}

/// Metres that the middle of the whole item lies inside the scenery, at the least, up, down and to every side, for it
/// to count as buried there.
constexpr float BuriedDepth = 0.03f;

/// Whether the middle of the whole item lies well inside the scenery, or some part of it lies there wholly, its middle
/// and its farthest reaches up, down and to every side: a long thing that the hand, lowered to something on a counter,
/// held deep in the counter, with its head wholly inside or only just out at the counter's back. Let go so, the solver
/// would leave it there or push it out anyhow. A part that only dips into the furniture, as a pan's side into the
/// dishwasher's cabinet over the basket that it is lowered into, is where the player put it.
bool IsBuried(const std::vector<Ref<Collider>>& colliders, const RigidBody& body) {
    std::optional<Bounds> whole;
    for (const Ref<Collider>& collider : colliders) {
        if (!collider || collider->IsTrigger()) continue;
        if (whole) {
            whole->Encapsulate(collider->WorldBounds());
        } else {
            whole = collider->WorldBounds();
        }
    }
    if (!whole) return false;
    const auto wellInside = [&](Vec3 middle) {
        if (!IsInsideScenery(middle, body)) return false;
        return std::ranges::all_of(std::array{Vector::Right, Vector::Up, Vector::Forward}, [&](Vec3 axis) {
            return IsInsideScenery(middle + axis * BuriedDepth, body) &&
                   IsInsideScenery(middle - axis * BuriedDepth, body);
        });
    };
    if (wellInside(whole->center)) return true;
    return std::ranges::any_of(colliders, [&](const Ref<Collider>& collider) {
        if (!collider || collider->IsTrigger()) return false;
        const Bounds bounds = collider->WorldBounds();
        if (!IsInsideScenery(bounds.center, body)) return false;
        for (const Vec3& axis : {Vector::Right, Vector::Up, Vector::Forward}) {
            for (const float side : {-1.0f, 1.0f}) {
                const Vec3 reach = collider->ClosestPoint(bounds.center + axis * Dot(axis, bounds.extents) * side);
                if (!IsInsideScenery(reach, body)) return false;
            }
        }
        return true;
    });
}

void ApplyPose(const Pickup& pickup, const Pose& pose, Vec3 scale) {
    if (const Ref<PhysicsBody> root = pickup.RootBody()) {
        root->Teleport(pose);
        root->Stop();
    }
    ResolvePickupPivot(pickup).SetLocalScale(scale);
}

}  // namespace

void HandsGrabber::Describe(Schema<HandsGrabber>& schema) {
    schema.Field("attachPoint", &HandsGrabber::_attachPoint)
        .Field("handColliderRight", &HandsGrabber::_handColliderRight)
        .Field("handsTargeter", &HandsGrabber::_handsTargeter)
        .Field("grabSound", &HandsGrabber::_grabSound)
        .Field("flyDuration", &HandsGrabber::_flyDuration)
        .Field("flyEase", &HandsGrabber::_flyEase)
        .Field("towReach", &HandsGrabber::_towReach);
}

void HandsGrabber::Start() {
    if (_handColliderRight) _collidersRight = _handColliderRight->GetComponentsInChildren<Collider>(Inactive::Include);
    if (!_attachPoint) Log::Error("HandsGrabber: _attachPoint is not assigned — Grab will not work.");
}

// A held grip lets go as it is destroyed, but one that was never marked as held cannot.
void HandsGrabber::Update() {
    if (_isGrabbed && !(_grabbedGrip && _grabbedPickup)) Drop();
}

void HandsGrabber::Grab(Pickup* pickup, bool instant) {
    LetGoToTake(pickup, HandType::Right, false);
    if (pickup) Grab(pickup->MainGrip(), HandType::Right, {.instant = instant});
}

void HandsGrabber::Grab(GripBase* grip, HandType hand, GrabOptions options) {
    if (!grip || hand != HandType::Right || !_attachPoint || !Admit(*grip)) return;
    OnBeginGrab(*grip, hand);
    grip->OnBeginGrabbed(hand);
    LetGoToTake(grip->GetPickup(), hand, options.fromRegrab);

    const Ref<Pickup> pickup = grip->GetPickup();
    if (pickup->GrabMainGrip() && !pickup->CheckIsGrabbed() && pickup->MainGrip()) grip = pickup->MainGrip();

    _solidTimer.Stop();
    SetHandSolid(false);
    if (options.playSound && _grabSound)
        _audioManager->PlaySound(_grabSound, _handColliderRight ? _handColliderRight : _attachPoint);

    _grabbedGrip = grip;
    _grabbedPickup = pickup;
    _isGrabbed = true;
    const int grab = ++_grabCount;
    const RoutineHandle lifecycle = StartRoutine(GrabLifecycle(grip, options.instant));
    // A listener of an instant grab may have taken something else already.
    if (grab == _grabCount) _lifecycle = lifecycle;
}

// What the hand lets go of to take something else falls where the hand held it, and a long thing held towards what is
// taken, as the mop while the hand reaches for a pack on the bar's counter, can lie deep in the counter: it is drawn
// back as one let go with the grab button is.
void HandsGrabber::LetGoToTake(const Pickup* taken, HandType hand, bool fromRegrab) {
    const Ref<Pickup> held = _isGrabbed ? _grabbedPickup : nullptr;
    Drop(hand, fromRegrab);
    if (held && held.Get() != taken) DrawBackFromScenery(*held, LetGo::Dropped, taken);
}

bool HandsGrabber::Admit(GripBase& grip) const {
    const Ref<Pickup> pickup = grip.GetPickup();
    if (!pickup) return false;
    if (const auto pooled = pickup->GetComponentInParent<PickupPoolingItem>()) pooled->ReleaseFromHolder();
    if (!grip.Accepts(HandType::Right)) return false;

    pickup->OnPreGrab();
    if (pickup->IsRigidbody() && !pickup->RigidbodyRoot()) return false;
    if (pickup->IsArticulation() && !pickup->GetArticulationBody()) return false;
    return grip.IsActiveAndEnabled();
}

Routine HandsGrabber::GrabLifecycle(Ref<GripBase> grip, bool instant) {
    const Ref<Pickup> pickup = grip->GetPickup();
    // Any listener may drop the item, or take another.
    const auto stillHeld = [&, grab = _grabCount] { return _isGrabbed && grab == _grabCount && grip && pickup; };

    TakeOverBody(*pickup);
    if (IsTethered(*pickup)) {
        grip->GrabRight(*this);
        if (stillHeld()) OnEndGrab(*grip, HandType::Right);
        if (stillHeld()) grip->OnGrab(HandType::Right);
        if (stillHeld()) co_await Tow(pickup, stillHeld);
        co_return;
    }
    if (!instant) co_await FlyIn(pickup);
    if (!stillHeld()) co_return;
    ApplyPose(*pickup, ComputeGripTargetPose(*pickup), pickup->GrabScale());

    grip->GrabRight(*this);
    if (stillHeld()) OnEndGrab(*grip, HandType::Right);
    if (stillHeld()) grip->OnGrab(HandType::Right);
    if (!stillHeld()) co_return;

    if (pickup->RigidbodyRoot()) {
        HangOnAttachPoint(*pickup);
        co_return;
    }
    while (stillHeld() && pickup->ArticulationRoot()) {
        pickup->ArticulationRoot()->Teleport(ComputeGripTargetPose(*pickup));
        pickup->ArticulationRoot()->Stop();
        co_await NextFixedStep();
    }
}

bool HandsGrabber::IsTethered(const Pickup& pickup) {
    const Ref<ArticulationBody> link = pickup.ArticulationRoot();
    return !pickup.RigidbodyRoot() && link && !link->IsRoot();
}

// Teleported into the hand, it would be torn off its joint each step and snap back in the next; so it is sent
// towards where the hand wants it, and the joint takes from that what it allows: a turntable turns as the view
// does, a pole leans. Its pose is kept as it was taken, against the rig rather than the animated hand, which would
// follow the item round and round.
Routine HandsGrabber::Tow(Ref<Pickup> pickup, std::function<bool()> stillHeld) {
    const Ref<ArticulationBody> link = pickup->ArticulationRoot();
    const Pose inHand = Inverse(Owner().WorldPose()) * link->GetPose();
    while (stillHeld() && link) {
        const Pose target = Owner().WorldPose() * inHand;
        const Pose now = link->GetPose();
        if (Distance(target.position, now.position) > _towReach) {
            Drop();
            co_return;
        }
        const float gain = TowGain / Time::FixedStep;
        link->SetVelocity(ClampLength((target.position - now.position) * gain, TowSpeed));
        link->SetAngularVelocity(
            ClampLength(ToRotationVector(target.rotation * Inverse(now.rotation)) * gain, TowSpin));
        co_await NextFixedStep();
    }
}

Routine HandsGrabber::FlyIn(Ref<Pickup> pickup) {
    const Pose start = ResolvePickupPivot(*pickup).WorldPose();
    const Vec3 startScale = ResolvePickupPivot(*pickup).LocalScale();
    for (float elapsed = 0; pickup && elapsed < Max(_flyDuration, ShortestFlight);) {
        elapsed += Time::DeltaTime();
        const float progress = FlyProgress(elapsed);
        ApplyPose(*pickup, Lerp(start, ComputeGripTargetPose(*pickup), progress),
                  Lerp(startScale, pickup->GrabScale(), progress));
        co_await NextFrame();
    }
}

float HandsGrabber::FlyProgress(float elapsed) const {
    return _flyEase.Evaluate(Clamp01(elapsed / Max(_flyDuration, ShortestFlight)));
}

void HandsGrabber::TakeOverBody(Pickup& pickup) {
    // What stays where it stands keeps its colliders: whatever rests on it stays there.
    if (!IsTethered(pickup)) _heldHierarchyColliders = pickup.GetComponentsInChildren<Collider>(Inactive::Include);
    for (Collider* collider : _heldHierarchyColliders) collider->SetEnabled(false);
    if (_dropScaleTarget == &ResolvePickupPivot(pickup)) _dropScale.Stop();
    // A rigid body rides the hand untouchable; a chain is led by its root, which must stay movable to be led.
    pickup.Arbiter().Claim(
        this, {.reason = PickupHolding::InHand, .mode = pickup.RigidbodyRoot() ? BodyMode::Ghost : BodyMode::Dynamic});
}

void HandsGrabber::HangOnAttachPoint(const Pickup& pickup) {
    SceneObject& item = ResolvePickupPivot(pickup);
    item.SetParent(_attachPoint, Keep::LocalPose);
    item.SetLocalPose(pickup.PoseInHand());
    item.SetLocalScale(pickup.GrabScale());
}

void HandsGrabber::RegrabRight() {
    if (!_grabbedPickup || PickupInTransition() || !_grabbedPickup->RootBody() || IsTethered(*_grabbedPickup)) return;
    _grabbedPickup->RootBody()->Teleport(ComputeGripTargetPose(*_grabbedPickup));
}

void HandsGrabber::Drop(HandType hand, bool fromRegrab, bool returnPooledToPool) {
    if (hand != HandType::Right || !_isGrabbed) return;
    const Ref<GripBase> grip = _grabbedGrip;
    const Ref<Pickup> pickup = _grabbedPickup;
    _isGrabbed = false;
    _lifecycle.Stop();

    // What has left the item meanwhile, such as a sticker that stayed on a wall, is no longer the hand's to give back.
    for (Collider* collider : std::exchange(_heldHierarchyColliders, {})) {
        if (collider && pickup && collider->Owner().IsChildOf(pickup->Owner())) collider->SetEnabled(true);
    }
    if (pickup) GiveBackBody(*pickup, returnPooledToPool);
    if (pickup && grip) {
        grip->DropRight();
        grip->OnUngrab(fromRegrab);
        OnEndUngrab(*grip, hand);
    }

    // A listener may have put something else in the hand.
    if (_isGrabbed) return;
    _grabbedGrip = nullptr;
    _grabbedPickup = nullptr;
    if (IsActiveAndEnabled()) RestartRoutine(_solidTimer, DisableTriggerCollidersRight());
}

// Held, an item meets nothing, and a long one held against a wall reaches through it, as a cue does: thrown so, it
// would come out partly beyond the wall and fly on out of the room. Turned to face a wall from close by, the hand can
// hold a long one with its far end wholly beyond the wall: let go so, it would fall on the wall's far side. It is drawn
// back towards the eyes, a little at a time, until all of it is on the player's side and none of it in the scenery; one
// that no way back frees stays where it is. Let go with only some of it in the scenery, as a pan lowered into a basket,
// an item is where the player means it to be, and stays.
void HandsGrabber::DrawBackFromScenery(const Pickup& pickup, LetGo letGo, const Pickup* taken) const {
    const Ref<RigidBody> body = pickup.RigidbodyRoot();
    const Ref<Camera> camera = Camera::Main();
    if (!body || !camera || !_attachPoint || IsTethered(pickup)) return;
    // What the hand is about to take still lies where it lay, solid, and at rest it would count as scenery: the mop let
    // go for a pack on the bar's counter would be drawn out of the pack too. It is out of the way while the item is.
    std::vector<Ref<Collider>> leaving;
    if (taken) {
        const Ref<PhysicsBody> root = taken->RootBody();
        for (Collider* collider : (root ? root->Owner() : taken->Owner()).GetComponentsInChildren<Collider>()) {
            if (collider->IsEnabled()) leaving.push_back(collider), collider->SetEnabled(false);
        }
    }
    DrawBack(*body, camera->Owner(), letGo);
    for (const Ref<Collider>& collider : leaving) {
        if (collider) collider->SetEnabled(true);
    }
}

void HandsGrabber::DrawBack(RigidBody& body, const SceneObject& eye, LetGo letGo) const {
    const std::vector<Ref<Collider>> colliders = body.Owner().GetComponentsInChildren<Collider>();
    const Vec3 eyes = eye.Position();
    const Pose start = body.Owner().WorldPose();
    const Vec3 heldAt = _attachPoint->Position();
    const auto reachedThrough = [&](Vec3 drawnBack) { return IsReachedThrough(colliders, body, heldAt + drawnBack); };
    if (!reachedThrough({}) && !IsBuried(colliders, body) &&
        !(letGo == LetGo::Thrown && IsThroughScenery(colliders, body, eyes)))
        return;
    // Towards the eyes, and as far past them as the item is long: a cue held by its butt reaches its length beyond.
    const Vec3 towardsEyes = eyes - start.position;
    const Vec3 back = IsZero(towardsEyes) ? -eye.Forward() : Normalized(towardsEyes);
    float length = 0;
    for (const Ref<Collider>& collider : colliders) {
        if (collider && !collider->IsTrigger()) length = Max(length, 2 * Length(collider->WorldBounds().extents));
    }
    const float reach = Length(towardsEyes) + length;
    for (float drawn = DrawBackStep; drawn <= reach; drawn += DrawBackStep) {
        body.Teleport({start.position + back * drawn, start.rotation});
        if (!reachedThrough(back * drawn) && !MeetsScenery(colliders)) return;
    }
    body.Teleport(start);
}

void HandsGrabber::GiveBackBody(Pickup& pickup, bool returnPooledToPool) {
    const Ref<RigidBody> body = pickup.RigidbodyRoot();
    if (body) body->Owner().SetParent(nullptr);
    pickup.Arbiter().Release(this);
    if (!body && !pickup.ArticulationRoot()) return;

    const Ref<PickupPoolingItem> pooled =
        pickup.IsPoolInstantiated() ? pickup.GetComponent<PickupPoolingItem>() : nullptr;
    if (returnPooledToPool && pooled && pooled->VanishesWhenLetGo()) {
        pooled->BeginVanishReturn();
    } else if (IsActiveAndEnabled()) {
        StartDropScaleAnimation(ResolvePickupPivot(pickup));
    }
}

void HandsGrabber::StartDropScaleAnimation(SceneObject& target) {
    if (_dropScale.IsRunning() && _dropScaleTarget) _dropScaleTarget->SetLocalScale(Vector::One);
    _dropScaleTarget = target;
    RestartRoutine(_dropScale, AnimateDropScale(target));
}

Routine HandsGrabber::AnimateDropScale(Ref<SceneObject> target) {
    const Vec3 start = target->LocalScale();
    for (float elapsed = 0; target && elapsed < Max(_flyDuration, ShortestFlight);) {
        elapsed += Time::DeltaTime();
        target->SetLocalScale(Lerp(start, Vector::One, FlyProgress(elapsed)));
        co_await NextFrame();
    }
    if (target) target->SetLocalScale(Vector::One);
}

void HandsGrabber::SetHandSolid(bool solid) {
    for (Collider* collider : _collidersRight) {
        if (collider) collider->SetTrigger(!solid);
    }
}

Routine HandsGrabber::DisableTriggerCollidersRight() {
    co_await Seconds(SolidDelay);
    SetHandSolid(true);
}

}  // namespace fernwick
