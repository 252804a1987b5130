#include "game/player/hands/HandClearance.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {

namespace {

const SceneObject& ItemOf(const Pickup& pickup) {
    const Ref<PhysicsBody> root = pickup.RootBody();
    return root ? root->Owner() : pickup.Owner();
}

/// Whether the collider is a solid part of the item that is there to meet things. A part that is switched off is
/// not, wherever it lies: a glass that broke on the waitress's tray is put away fifty metres beneath the floor, still
/// under the tray.
bool IsSolidPart(const Ref<Collider>& collider) {
    return collider && !collider->IsTrigger() && collider->Owner().IsActive();
}

/// The box round every solid part of the item, wherever it is.
std::optional<Bounds> SolidBounds(const Pickup& pickup) {
    std::optional<Bounds> whole;
    // Asked every frame while something is held: gathered on the stack, not in a new list.
    for (const Ref<Collider>& collider : FoundInChildren<Collider>(ItemOf(pickup), Inactive::Skip)) {
        if (!IsSolidPart(collider)) continue;
        if (whole) {
            whole->Encapsulate(collider->WorldBounds());
        } else {
            whole = collider->WorldBounds();
        }
    }
    return whole;
}

}  // namespace

void HandClearance::Describe(Schema<HandClearance>& schema) {
    schema.ExecutionOrder(1)
        .Required("obstacles", &HandClearance::_obstacles)
        .Field("probeOrigin", &HandClearance::_probeOrigin)
        .Field("probeRadius", &HandClearance::_probeRadius)
        .Field("reach", &HandClearance::_reach)
        .Field("returnSpeed", &HandClearance::_returnSpeed)
        .Field("heldObstacles", &HandClearance::_heldObstacles)
        .Field("heldProbeRadius", &HandClearance::_heldProbeRadius)
        .Field("bodyRoom", &HandClearance::_bodyRoom)
        .Field("bodyRadius", &HandClearance::_bodyRadius)
        .Field("chin", &HandClearance::_chin)
        .Field("liftReturnSpeed", &HandClearance::_liftReturnSpeed)
        .Field("heldOut", &HandClearance::_heldOut)
        .Field("touchTurn", &HandClearance::_touchTurn)
        .Field("touchTurned", &HandClearance::_touchTurned);
}

void HandClearance::Start() {
    _grabber = GetComponent<HandsGrabber>();
    if (const Ref<CharacterController> body = GetComponentInParent<CharacterController>()) _bodyRadius = body->Radius();
}

void HandClearance::Update() {
    const SceneObject& camera = *Owner().Parent();
    const float dt = Time::DeltaTime();
    const Ray probe{camera.TransformPoint(_probeOrigin), camera.Forward()};
    const auto hit = Physics::SphereCast(probe, _probeRadius, _reach, {_obstacles, Triggers::Ignore});
    _retreat = Max(hit ? _reach - hit->distance : 0.0f, _retreat - _returnSpeed * dt);

    const Ref<Pickup> held = HeldPickup();
    const bool arrived = held && !_grabber->PickupInTransition();
    if (arrived) {
        _eyeLine = EyeLineTo(*held, camera);
    } else if (_retreat <= 0 && _heldRetreat <= 0) {
        _eyeLine = Vector::Forward;
    }
    // Drawn back as deep as straight back would, but along the line from the eyes to what they hold.
    const Vec3 handsBack = _eyeLine * (-_retreat / _eyeLine.z);
    _lift = Max(held && IsHeldOut(*held) ? LiftFor(*held, camera, handsBack) : 0.0f, _lift - _liftReturnSpeed * dt);
    // By touch the buttons sit over the bottom right corner, where a tool carried low would hide: the hands turn up and
    // in a little with one. What is aimed, thrown or let go of from the hand stays where it is with the keys.
    const bool turned = held && Input::Mode() == InputMode::Touch &&
                        std::ranges::find(_touchTurned, held->PickupType()) != _touchTurned.end();
    const Vec2 turn = turned ? _touchTurn : Vec2(0);
    Owner().SetLocalRotation(Euler(-Max(_lift, turn.y), -turn.x, 0));
    Owner().SetLocalPosition(handsBack);

    // Where the hands now hold it, the item may reach into something that the hands themselves stay clear of. On its
    // way into the hand, it goes where it will.
    const float heldRetreat = arrived ? HeldRetreat(*held, camera) : 0.0f;
    _heldRetreat = Max(heldRetreat, _heldRetreat - _returnSpeed * dt);
    if (_heldRetreat > 0) Owner().SetLocalPosition(handsBack - _eyeLine * (_heldRetreat / _eyeLine.z));
}

// Drawn back towards the eyes along the line to it, a thing held stays where it was in the picture, only larger;
// straight back, it would slide down and to the side, as the hands hold it, under the buttons in that corner.
Vec3 HandClearance::EyeLineTo(const Pickup& held, const SceneObject& camera) const {
    const std::optional<Bounds> bounds = SolidBounds(held);
    if (!bounds) return Vector::Forward;
    // Where it would be were the hands not drawn back at all.
    const Vec3 atRest = camera.InverseTransformPoint(bounds->center) - Owner().LocalPosition();
    const float length = Length(atRest);
    // Something held up beside the face, or behind it, goes straight back.
    if (length < 0.001f || atRest.z < 0.5f * length) return Vector::Forward;
    return atRest / length;
}

Ref<Pickup> HandClearance::HeldPickup() const {
    if (!_grabber || !_grabber->IsGrabbed()) return nullptr;
    const Ref<Pickup> held = _grabber->GrabbedPickup();
    // An articulated item, put where the hand holds it after every step, is always on its way.
    if (!held || !held->RigidbodyRoot()) return nullptr;
    return held;
}

bool HandClearance::IsHeldOut(const Pickup& held) const {
    return std::ranges::find(_heldOut, held.PickupType()) != _heldOut.end();
}

// The hands turn about the eyes with the view. Seen from the side, the item's middle lies at a distance r from the eyes
// and an angle below the line of sight; pitched down by an angle, it stands r * cos(pitch + that angle) ahead of the
// eyes. It must stand far enough ahead for all of it to stay outside the body and a little room besides, and the hands
// pitch down no further than that allows.
float HandClearance::LiftFor(const Pickup& held, const SceneObject& camera, Vec3 handsBack) const {
    const std::optional<Bounds> bounds = SolidBounds(held);
    if (!bounds) return 0;
    // While it is still on its way, and shrinking or growing to its size in the hand, where it is going.
    Vec3 inHand = bounds->center;
    if (_grabber->PickupInTransition()) {
        const SceneObject& item = held.RigidbodyRoot()->Owner();
        const Vec3 offset = item.WorldPose().InverseTransformPoint(inHand) * held.GrabScale() / item.LocalScale();
        inHand = _grabber->ComputeGripTargetPose(held).TransformPoint(offset);
    }
    const Vec3 middle = Owner().InverseTransformPoint(inHand) + handsBack;
    const float ahead = _bodyRadius + _bodyRoom + Max(bounds->extents.x, bounds->extents.z);
    const float forwards = std::sqrt(Max(0.0f, Square(ahead) - Square(middle.x)));
    const float distance = std::sqrt(Square(middle.y) + Square(middle.z));
    if (distance < 0.001f) return 0;
    const float below = std::atan2(-middle.y, middle.z) * RadToDeg;
    const float steepest = forwards >= distance ? -below : std::acos(forwards / distance) * RadToDeg - below;
    const float pitch = std::asin(Clamp(-camera.Forward().y, -1.0f, 1.0f)) * RadToDeg;
    // Something held up to the mouth, to eat, drink or smoke, is where it should be.
    const float depth = distance * std::sin((pitch + below) * DegToRad);
    if (depth < _chin) return 0;
    return Max(0.0f, pitch - steepest);
}

// Probed as a ball from inside the body out to the item's middle, it stops where the ball would first touch something;
// and so does each of its parts, probed out to its own middle: a long thing, as the mop, reaches well past its middle
// with its head.
float HandClearance::HeldRetreat(const Pickup& held, const SceneObject& camera) const {
    const std::optional<Bounds> bounds = SolidBounds(held);
    if (!bounds) return 0;
    const Vec3 from = camera.TransformPoint(_probeOrigin);
    float retreat = ProbedRetreat(held, from, *bounds);
    const SceneObject& item = ItemOf(held);
    int parts = 0;
    for (const Ref<Collider>& collider : FoundInChildren<Collider>(item, Inactive::Skip)) {
        if (IsSolidPart(collider)) ++parts;
    }
    if (parts < 2) return retreat;
    for (const Ref<Collider>& collider : FoundInChildren<Collider>(item, Inactive::Skip)) {
        if (!IsSolidPart(collider)) continue;
        retreat = Max(retreat, ProbedRetreat(held, from, collider->WorldBounds()));
    }
    return retreat;
}

float HandClearance::ProbedRetreat(const Pickup& held, Vec3 from, const Bounds& bounds) const {
    const Vec3 way = bounds.center - from;
    const float length = Length(way);
    if (length < 0.001f) return 0;
    const float radius = Min(_heldProbeRadius, Min(bounds.extents.x, Min(bounds.extents.y, bounds.extents.z)));
    std::array<RaycastHit, 16> hits;
    const int count = Physics::SphereCastAll({from, way / length}, radius, hits, length,
                                             {_obstacles | _heldObstacles, Triggers::Ignore});
    // A tool reaches into the walls and floors that it works on; a thing carried stops at them too.
    const bool carried = IsHeldOut(held);
    std::optional<float> first;
    for (const RaycastHit& hit : std::span(hits).first(size_t(count))) {
        if (!hit.collider) continue;
        const Ref<PhysicsBody> body = hit.collider->AttachedBody();
        const Ref<RigidBody> rigid = body.As<RigidBody>();
        const bool standing = (rigid && rigid->IsKinematic()) || (!body && carried);
        if (!_heldObstacles.Contains(hit.collider->Owner().Layer()) && !standing) continue;
        first = Min(first.value_or(length), hit.distance);
    }
    if (!first) return 0;
    // How much nearer the eyes it must come, as the hands are drawn back along another line than this one.
    return (length - *first) * Max(0.0f, Dot(way / length, Owner().Parent()->Forward()));
}

}  // namespace fernwick
