/*
 * Finds the colliders within a sphere round the blast and passes the blow on to receivers and
 * bodies. Affect makes two passes, actors first and then bodies, each with its own mask, force and
 * buffer. The body pass gathers its colliders by body before it pushes, and ThrowingForce trims
 * each push to the speed limit. The lists of what was hit are cleared as each pass starts, so one
 * object can serve many blasts.
 */
#include "game/weapons/explosives/ExplosionBlast.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "game/player/damage/IGunAffectable.h"

namespace fernwick {

namespace {

/// The blow as a receiver hears it: at the blast, facing back to it from the collider's object.
RaycastHit BlastHit(Vec3 center, const SceneObject& object) {
    RaycastHit hit;
    hit.point = center;
    hit.normal = ExplosionBlast::AwayFrom(object.Position(), center);
    return hit;
}

}  // namespace

ExplosionBlast::ExplosionBlast(int actorSlots, int bodySlots)
    : _actorOverlapColliders(actorSlots), _dynamicOverlapColliders(bodySlots) {
    // A pass adds at most one entry per collider slot, so these lists never need to grow during a
    // blast.
    _affected.reserve(actorSlots);
    _pushed.reserve(bodySlots);
}

Vec3 ExplosionBlast::AwayFrom(Vec3 center, Vec3 point) {
    const Vec3 away = point - center;
    // Points closer than about 0.00001 apart give a zero vector, which avoids dividing by a length
    // of zero.
    return LengthSquared(away) < 1e-10f ? Vec3() : Normalized(away);
}

void ExplosionBlast::Affect(IGun& gun, Vec3 center, const Settings& settings,
                            const std::function<void(const Collider&)>& onActorCollider) {
    AffectActors(gun, center, settings, onActorCollider);
    AffectBodies(gun, center, settings);
}

void ExplosionBlast::AffectActors(IGun& gun, Vec3 center, const Settings& settings,
                                  const std::function<void(const Collider&)>& onActorCollider) {
    _affected.clear();
    const int found = Physics::OverlapSphere(center, settings.radius, _actorOverlapColliders, settings.actorsMask);
    // Only the first `found` slots belong to this query; later ones may still hold colliders from
    // an earlier blast.
    for (int i = 0; i < found; ++i) {
        const Ref<Collider> collider = _actorOverlapColliders[i];
        if (!collider) continue;
        if (onActorCollider) onActorCollider(*collider);
        const Ref<IGunAffectable> receiver = collider->GetComponentInParent<IGunAffectable>();
        // Several colliders can lead to one receiver, so the first one found sets the direction
        // and the rest are passed over.
        if (!receiver || std::ranges::find(_affected, receiver.Get()) != _affected.end()) continue;
        _affected.push_back(receiver.Get());
        const SceneObject& object = collider->Owner();
        receiver->GunAffect(gun, BlastHit(center, object), settings.actorsForce, AwayFrom(center, object.Position()));
    }
}

void ExplosionBlast::AffectBodies(IGun& gun, Vec3 center, const Settings& settings) {
    _pushed.clear();
    const int found = Physics::OverlapSphere(center, settings.radius, _dynamicOverlapColliders, settings.bodiesMask);
    for (int i = 0; i < found; ++i) {
        const Ref<Collider> collider = _dynamicOverlapColliders[i];
        const Ref<RigidBody> body = collider ? collider->AttachedRigidBody() : nullptr;
        if (!body) continue;
        // Measured to the collider's nearest point, not its centre: a body with colliders 3 and 1
        // away is kept at 1.
        const float distance = Distance(center, collider->ClosestPoint(center));
        const auto known = std::ranges::find(_pushed, body.Get(), &Found::body);
        if (known != _pushed.end())
            known->distance = std::min(known->distance, distance);
        else
            _pushed.push_back({body.Get(), collider.Get(), distance});
    }
    // Pushing waits for a second loop because the least distance is known only once every collider
    // has been seen.
    for (const Found& each : _pushed) {
        RigidBody& body = *each.body;
        const Vec3 away = AwayFrom(center, body.Position());
        const float force = ThrowingForce(body, each.distance, settings);
        if (settings.push == Push::Explosion)
            body.AddExplosionForce(force, center, settings.radius);
        else
            body.AddForce(away * force, ForceMode::Impulse);
        const int receivers = body.Owner().GetComponents<IGunAffectable>(std::span(_bodyReceivers));
        for (int i = 0; i < receivers; ++i) {
            // Receivers hear the full bodiesForce, even where ThrowingForce has cut the push
            // itself.
            if (const Ref<IGunAffectable> receiver = _bodyReceivers[static_cast<size_t>(i)])
                receiver->GunAffect(gun, BlastHit(center, each.collider->Owner()), settings.bodiesForce, away);
        }
    }
}

float ExplosionBlast::ThrowingForce(const RigidBody& body, float distance, const Settings& settings) {
    // Without a finite limit, or with no positive force, there is nothing to scale.
    if (!std::isfinite(settings.maxBodySpeed) || settings.bodiesForce <= 0) return settings.bodiesForce;
    // The speed it would leave with: a blow of the whole force, or a force fading with distance over one step.
    float impulse = settings.bodiesForce;
    if (settings.push == Push::Explosion) {
        // At 1 from the centre of a radius of 4 the fade is 0.75; at the edge or beyond it is 0.
        const float fade = settings.radius > 0 ? Clamp01(1 - distance / settings.radius) : 1;
        impulse *= fade * Time::FixedStep;
    }
    // The floor on mass keeps a body of zero mass from dividing by zero.
    const float speed = impulse / std::max(body.Mass(), 1e-4f);
    // Speed grows in step with force, so scaling by the ratio lands on the limit. As an impulse,
    // 100 on a mass of 2 gives 50; with a limit of 20 the force becomes 40, and 40 / 2 is 20.
    return speed > settings.maxBodySpeed ? settings.bodiesForce * settings.maxBodySpeed / speed : settings.bodiesForce;
}

}  // namespace fernwick
