#include "engine/base/Geometry.h"
#include "engine/navigation/AvoidanceAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/core/utilities/PhysicsUtilities.h"

// How a walker keeps out of the way of others, and how one who stands lets the player by.

namespace fernwick {
namespace {

/// Metres round a walker within which somebody who stands still may be in the way of its next step, or next to one
/// who is, too close to pass between them.
constexpr float KeptOffRange = 2;
/// Rounds of keeping off each of them in turn, after which a step that still takes it into one is not taken.
constexpr int KeptOffRounds = 3;

/// Metres that a standing actor keeps clear of what it steps aside towards.
constexpr float GiveWayClearance = 0.02f;

/// Metres ahead on a side that must be walkable ground for a walker to go round somebody by it.
constexpr float SideStepLook = 0.3f;

/// The left of somebody it comes at head on, as seen from him, unless that side is off the walkable ground, as beside
/// a counter, and the other is not.
Vec3 SideOfGoingRound(Vec3 root, float height, Vec3 away) {
    const Vec3 left = Cross(Vector::Up, away);
    const auto walkable = [&](Vec3 side) {
        const Vec3 spot = root + side * SideStepLook + Vec3(0, height, 0);
        const std::optional<NavPoint> ground = Navigation::Nearest(spot, {.maxDistance = 0.5f});
        return ground && FlatDistance(ground->position, spot) < 0.05f;
    };
    return walkable(left) || !walkable(-left) ? left : -left;
}

}  // namespace

Vec3 LocomotionAnimatorModule::AvoidOthers(Vec3 delta, Vec3 move, float speed, float dt) {
    const Ref<AvoidanceAgent> agent = ActiveRvoController();
    if (!agent) return delta;
    float blend = _rvoBlendFactor;
    if (blend <= 0.001f) return delta;
    // Near the goal the actor must be able to step onto it, even with somebody close by.
    if (_rvoFadeStartDistance > _rvoFadeEndDistance) {
        const float distance = FlatDistance(RootPosition(), _target->Position());
        float fade = Clamp01((distance - _rvoFadeEndDistance) / (_rvoFadeStartDistance - _rvoFadeEndDistance));
        if (_rvoFadeFloor > 0) fade = Max(fade, _rvoFadeFloor);
        blend *= fade;
    }
    const float steering = Length(move);
    if (blend > 0.001f && steering * steering > _rvoMovementThreshold) {
        agent->SetTarget(_targetTemp->Position(), speed * steering, speed * 1.2f, _target->Position());
        const Vec3 advice = agent->CalculateMovementDelta(Flat(RootPosition()), dt);
        return delta + (advice - delta) * Clamp01(blend);
    }
    StandStill(*agent);
    return delta;
}

// Near its goal the actor follows little or none of the advice, so that it can step onto the spot; but it does not walk
// into somebody who stands still. It goes round them instead, always by the same side but where that side is off the
// walkable ground (one who washes at a basin, met walking along the counter, is gone round on the room's side),
// keeping from them the same room as the advice does. Two who stand too close together for it to pass between are kept
// off as one, the line between them too: going round the one would otherwise take it into the other.
Vec3 LocomotionAnimatorModule::KeepOffStanding(Vec3 root, Vec3 delta) {
    const Ref<AvoidanceAgent> agent = ActiveRvoController();
    if (!agent || LengthSquared(Flat(delta)) <= 1e-10f) return delta;
    const float height = root.y;
    root = Flat(root);
    _standers.clear();
    const float room = agent->RoomNeeded();
    agent->FindKeptOffNear(root, KeptOffRange, _standers);
    if (_standers.empty()) return delta;
    _keptOff.clear();
    for (size_t i = 0; i < _standers.size(); ++i) {
        const NavDisc& one = _standers[i];
        _keptOff.push_back({Flat(one.centre), Flat(one.centre), one.radius});
        for (size_t j = i + 1; j < _standers.size(); ++j) {
            const NavDisc& other = _standers[j];
            if (FlatDistance(one.centre, other.centre) >= one.radius + other.radius) continue;
            const KeptOff both{Flat(one.centre), Flat(other.centre), Min(one.radius, other.radius)};
            // One that is already between them, when they came to stand there, is on its way out. Between them is
            // nearer their line than their own width: the room that it keeps swells and shrinks from step to step as
            // it squeezes by, and one that slid along the line at that room's edge would otherwise count as between
            // them a step later, and walk on into the gap.
            if (Distance(root, ClosestPointOnSegment(root, both.from, both.to)) < both.radius - room) continue;
            _keptOff.push_back(both);
        }
    }
    Vec3 step = delta;
    for (int round = 0; round < KeptOffRounds; ++round) {
        bool clear = true;
        for (const KeptOff& off : _keptOff) {
            const Vec3 next = root + Flat(step);
            if (Distance(next, ClosestPointOnSegment(next, off.from, off.to)) >= off.radius) continue;
            const Vec3 away = Normalized(Flat(root - ClosestPointOnSegment(root, off.from, off.to)));
            if (LengthSquared(away) <= 0) continue;
            const float approach = -Dot(step, away);
            if (approach <= 0) continue;
            clear = false;
            const Vec3 along = step + away * approach;
            step = LengthSquared(along) < approach * approach * 0.25f ? SideOfGoingRound(root, height, away) * approach
                                                                      : along;
        }
        if (clear) return step;
    }
    return Vector::Zero;
}

void LocomotionAnimatorModule::GiveWay(Vec3 push, Vec3 from) {
    RigidBody* body = Body();
    push = Flat(push);
    // One that has walked to its spot stands still too, though it goes on holding the spot; one that turns, or has
    // only just set off, is neither standing still nor on its way.
    const bool onItsWay = IsOnItsWay();
    if (!body || !_bodyReferences || (!onItsWay && (!body->IsKinematic() || _isMoving || _routine))) return;
    const float wanted = Min(Length(push), _walkSpeed * Time::DeltaTime());
    if (wanted <= 1e-5f) return;

    // It steps off the pusher's line, to the side it already stands on, and only straight on when the sides are full.
    const Vec3 ahead = Normalized(push);
    Vec3 side = Cross(Vector::Up, ahead);
    if (Dot(side, Flat(body->Position() - from)) < 0) side = -side;
    const Vec3 ways[] = {Normalized(ahead + side), side, ahead};
    Vec3 best;
    float bestLength = 0;
    for (const Vec3& way : ways) {
        const float clear = ClearanceTowards(way, wanted);
        if (clear > bestLength + 1e-4f) {
            best = way;
            bestLength = clear;
        }
        if (clear >= wanted) break;
    }
    if (bestLength <= 1e-5f) return;
    // Its next step sets where its body goes, and would put it back.
    if (onItsWay) {
        _givenWay += best * bestLength;
        return;
    }
    // It stays where it stepped to, or it would slide straight back onto its spot, into the one who pushed it.
    _target = nullptr;
    body->MovePosition(body->Position() + best * bestLength);
}

float LocomotionAnimatorModule::ClearanceTowards(Vec3 direction, float distance) const {
    const SceneObject& actor = Owner().Parent() ? *Owner().Parent() : Owner();
    float clear = distance;
    std::array<RaycastHit, 16> hits;
    // Its own capsule, swept that way, against whatever that capsule meets: furniture, walls and others.
    for (const Ref<Collider>& collider : _bodyReferences->LocomotionColliders()) {
        const Ref<CapsuleCollider> capsule = collider.As<CapsuleCollider>();
        if (!capsule || !capsule->IsEnabled()) continue;
        const SceneObject& object = capsule->Owner();
        const Vec3 centre = object.TransformPoint(capsule->Center());
        const Vec3 up = Vector::Up * Max(capsule->Height() / 2 - capsule->Radius(), 0);
        const QueryFilter filter(Utilities::GetPhysicsLayerMask(object.Layer()), Triggers::Ignore);
        const int count = Physics::CapsuleCastAll(centre - up, centre + up, capsule->Radius(), direction, hits,
                                                  distance + GiveWayClearance, filter);
        for (const RaycastHit& hit : std::span(hits).first(count)) {
            if (!hit.collider || &hit.collider->Owner() == &actor || hit.collider->Owner().IsChildOf(actor)) continue;
            // What it already touches, the one who pushes above all, only holds it back if it lies ahead.
            if (hit.distance <= 0 && Dot(hit.normal, direction) >= 0) continue;
            clear = Min(clear, Max(hit.distance - GiveWayClearance, 0));
        }
    }
    return clear;
}

}  // namespace fernwick
