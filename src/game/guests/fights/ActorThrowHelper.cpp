#include "game/guests/fights/ActorThrowHelper.h"

#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "game/actors/body/health/FightTarget.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/grab/hand/GrabHistory.h"
#include "game/grab/pickups/Pickup.h"
#include "game/props/breakables/Breakable.h"

namespace fernwick {

namespace {
constexpr float SpinSpeed = 12;            ///< Radians a second of the tumble it leaves the hand with.
constexpr float ClearanceSeconds = 0.15f;  ///< Real seconds in which it passes the thrower and cannot break.
constexpr float HandOverSeconds = 0.3f;    ///< Real seconds after which it counts as let go by a guest.

/// Whose claim a thrown item's body is under, from the launch to the end of its tracked flight.
constexpr char Throw = 0;

BodyClaim Flight(LayerMask passed) {
    return {.reason = PickupHolding::Thrown,
            .mode = BodyMode::Dynamic,
            .excludeLayers = passed,
            .drag = 0,
            .angularDrag = 0.05f};
}

}  // namespace

Vec3 ActorThrowHelper::CalculateBallisticVelocity(Vec3 origin, Vec3 target, float flightTime) {
    const Vec3 delta = target - origin;
    const float gravity = Physics::Gravity().y;
    return {delta.x / flightTime, delta.y / flightTime - 0.5f * gravity * flightTime, delta.z / flightTime};
}

ActorThrowLaunch ActorThrowHelper::Launch(Pickup& pickup, PickupHoldModule& pickupHoldModule, SceneObject& objectPoint,
                                          Vec3 velocity, const Ref<GrabHistory>& grabHistory) {
    ActorThrowLaunch launch;
    const Ref<RigidBody> body = pickup.GetComponent<RigidBody>();
    const LayerMask heldExcludes = body ? body->ExcludeLayers() : LayerMask();
    launch.breakable = pickup.GetComponent<Breakable>();
    if (launch.breakable) launch.breakable->SetCanBeBreaked(false);

    pickupHoldModule.DropPickup(objectPoint);
    if (body) {
        pickup.Arbiter().Claim(&Throw, Flight(heldExcludes));
        body->SetVelocity(velocity);
        body->SetMaxAngularSpeed(std::max(body->MaxAngularSpeed(), SpinSpeed));
        body->SetAngularVelocity(Random::OnUnitSphere() * SpinSpeed);
    }

    const Ref<Breakable> breakable = launch.breakable;
    const Ref<Pickup> thrown = &pickup;
    launch.delayedRestore = Tweens::DelayedCall(&pickup.Owner(), ClearanceSeconds, [thrown, breakable] {
        if (thrown && thrown->Arbiter().IsClaimedBy(&Throw)) thrown->Arbiter().Claim(&Throw, Flight({}));
        if (breakable) breakable->SetCanBeBreaked(true);
    });
    Tweens::DelayedCall(&pickup.Owner(), HandOverSeconds, [grabHistory, thrown] {
        if (!grabHistory || !thrown || !thrown->Owner().IsActive()) return;
        grabHistory->ForceAddToHistory(*thrown, false);
        grabHistory->ForceSetUngrabbedInHistory(*thrown);
    });
    return launch;
}

Routine ActorThrowHelper::SimulateThrowTrajectory(Ref<Pickup> pickup, Ref<FightTarget> fightTarget,
                                                  LayerMask playerLayerMask, float hitDamage, float breakForce,
                                                  float breakExplosionRadius, float maxSimulationTime,
                                                  ActorThrowLaunch launch) {
    if (!pickup) co_return;
    // However the flight ends, the item falls with its own drag from then on.
    struct Landing {
        Ref<Pickup> pickup;
        ~Landing() {
            if (pickup) pickup->Arbiter().Release(&Throw);
        }
    } landing{pickup};
    Ref<RigidBody> body = pickup->GetComponent<RigidBody>();
    if (!body) co_return;
    // The item stops on what it meets, and a glass breaks on it within the same step, so whatever part of it leads,
    // the watch must see the target before the item touches him: it sweeps, as far as the next step takes the item, a
    // capsule that holds all of the item as it lies now, along its box's longest side. A bottle tumbles, and may meet
    // him neck first, or side on with its middle passing over his head.
    const std::vector<Ref<Collider>> solids = [&] {
        std::vector<Ref<Collider>> found = pickup->GetComponentsInChildren<Collider>();
        std::erase_if(found, [](const Ref<Collider>& collider) { return collider->IsTrigger(); });
        return found;
    }();
    if (solids.empty()) co_return;
    const auto extent = [&] {
        Bounds bounds = solids.front()->WorldBounds();
        for (const Ref<Collider>& collider : solids) {
            if (collider) bounds.Encapsulate(collider->WorldBounds());
        }
        return bounds;
    };
    Vec3 previous = extent().center;
    for (float elapsed = 0; elapsed < maxSimulationTime; elapsed += Time::FixedStep) {
        co_await NextFixedStep();
        if (!fightTarget || !pickup || !body || pickup->CheckIsGrabbed() || !pickup->Owner().IsActive()) co_return;
        if (launch.breakable && launch.breakable->IsBreaked()) co_return;
        const Bounds bounds = extent();
        const Vec3 ahead = bounds.center + body->Velocity() * Time::FixedStep;
        const Vec3 size = bounds.extents;
        const int longest = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
        Vec3 along;
        along[longest] = size[longest];
        const float radius = Length(size - along);
        const std::optional<RaycastHit> hit =
            Physics::CapsuleCast(previous - along, previous + along, radius, Direction(previous, ahead),
                                 Distance(previous, ahead), QueryFilter(playerLayerMask, Triggers::Ignore));
        if (hit && hit->collider->GetComponentInParent<FightTarget>() == fightTarget) {
            fightTarget->TakeDamage(hitDamage);
            if (launch.breakable) {
                launch.delayedRestore.Kill();
                launch.breakable->SetCanBeBreaked(true);
                launch.breakable->Break(hit->point, breakForce, breakExplosionRadius);
            }
            co_return;
        }
        previous = bounds.center;
    }
}

}  // namespace fernwick
