/*
 * Turns physical contacts on a guest's body into hits, with damage measured as a speed. A contact
 * is sorted by the layer of the other body: another guest, a hand or an item, each with its own
 * conditions and its own source for the speed. Contacts with guests are held back by a settle
 * window, opened when the collider is enabled and when the imposter is deactivated. Fire skips all
 * of this and raises its hit directly.
 */
#include "game/actors/body/hits/HitReciever.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"
#include "game/actors/culling/ImposterModule.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/speed/Speedometer.h"
#include "game/grab/hand/GrabHistory.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/rig/HandSwingVelocity.h"

namespace fernwick {
namespace {

Vec3 MeanPoint(const Collision& collision) {
    Vec3 sum;
    for (const ContactPoint& point : collision.Points()) sum += point.point;
    // Without contact points the bare sum is returned, which avoids dividing by zero.
    return collision.pointCount > 0 ? sum / static_cast<float>(collision.pointCount) : sum;
}

}  // namespace

void HitReciever::Describe(Schema<HitReciever>& schema) {
    schema.Extends<HitRecieverBase>()
        .Field("minHandSwingSpeed", &HitReciever::_minHandSwingSpeed)
        .Field("handAttackDotThreshold", &HitReciever::_handAttackDotThreshold)
        .Field("postEnableSettleTime", &HitReciever::_postEnableSettleTime);
}

void HitReciever::Inject(Container& services) {
    HitRecieverBase::Inject(services);
    _grabHistory = services.TryResolve<GrabHistory>();
    _imposterModule = services.TryResolve<ImposterModule>();
}

// A body that comes back from its stand-in may find itself against another for a moment.
void HitReciever::Awake() {
    if (_imposterModule) _imposterModule->OnImposterDeactivated.Add(this, &HitReciever::BeginSettleWindow);
}

void HitReciever::OnDestroy() {
    if (_imposterModule) _imposterModule->OnImposterDeactivated.Remove(this, &HitReciever::BeginSettleWindow);
}

void HitReciever::OnEnable() { BeginSettleWindow(); }

// Each call counts afresh from now: called at 10 seconds with a settle time of 0.2, it holds until
// 10.2.
void HitReciever::BeginSettleWindow() { _settleEndTime = Time::Now() + _postEnableSettleTime; }

void HitReciever::OnCollisionEnter(const Collision& collision) {
    // Told before any filter, so listeners also hear the contacts that are no hit.
    OnCollide(collision);
    const Ref<PhysicsBody> other = collision.otherBody;
    if (!other || !HasHitSourceTag(other, *collision.otherCollider)) return;

    HitParam hit{.gameObject = other->Owner(), .point = MeanPoint(collision), .impulse = collision.relativeVelocity};
    const float speed = Length(collision.relativeVelocity);
    if (other->Owner().Layer() == PhysicsLayers::ActorBodies) {
        // Only other guests wait for the window; hands and items count at once. Guests are not
        // held to the impulse trigger below, so a slow touch after the window is a hit too, with
        // little damage.
        if (Time::Now() < _settleEndTime) return;
        hit.impactType = ImpactType::ActorCollision;
        hit.damage = speed;
        hit.ignoreCooldown = true;
    } else {
        if (speed < _impulseTrigger) return;
        if (other->Owner().Layer() == PhysicsLayers::Hands) {
            float swingSpeed = 0;
            if (!IsValidBareHandSwing(collision, swingSpeed)) return;
            // The hand's own swing is the damage, not the closing speed, so a guest that runs into
            // a resting hand takes none.
            hit.damage = swingSpeed;
            hit.isPlayerCaused = true;
        } else {
            // An item counts only if the grab history knows it; loose props that bump into the
            // guest do nothing. Whether the player is to blame is asked separately.
            if (!_grabHistory || !_grabHistory->IsPhysicItemInGrabHistory(other)) return;
            hit.damage = GetPickupDamage(other, speed);
            hit.isPlayerCaused = _grabHistory->IsPlayerGrabbed(other);
            hit.isThrownImpact = true;
        }
    }
    Hit(hit);
}

// Accepts a swing that is fast enough and points from the hand towards this object. With the
// threshold at 0.3, a swing 60 degrees off gives 0.5 and passes, one 80 degrees off gives about
// 0.17 and fails. The speed stays 0 on every refusal.
bool HitReciever::IsValidBareHandSwing(const Collision& collision, float& swingSpeed) const {
    swingSpeed = 0;
    const Ref<HandSwingVelocity> hand =
        collision.OtherRigidBody() ? collision.OtherRigidBody()->GetComponent<HandSwingVelocity>() : nullptr;
    if (!hand) return false;
    const Vec3 swing = hand->SwingVelocity();
    if (LengthSquared(swing) < Square(_minHandSwingSpeed)) return false;
    const Vec3 towards = Owner().Position() - collision.otherBody->Position();
    // Within a millimetre of each other the two positions give no usable direction.
    if (LengthSquared(towards) < 1e-6f) return false;
    if (Dot(Normalized(towards), Normalized(swing)) < _handAttackDotThreshold) return false;
    swingSpeed = Length(swing);
    return true;
}

// Prefers the speed that the pickup's speedometer reads, looking for the pickup on the body and
// then on its parents. Without either, the contact's relative speed is used.
float HitReciever::GetPickupDamage(const PhysicsBody* body, float fallbackDamage) {
    if (!body) return fallbackDamage;
    Ref<Pickup> pickup = body->GetComponent<Pickup>();
    if (!pickup) pickup = body->GetComponentInParent<Pickup>();
    const Ref<Speedometer> speedometer = pickup ? pickup->GetSpeedometer() : nullptr;
    return speedometer ? speedometer->WorldLinearSpeed() : fallbackDamage;
}

void HitReciever::FireAffect(float fireStrength) {
    Hit({.gameObject = Owner(),
         .impactType = ImpactType::Fire,
         .point = Owner().Position(),
         .impulse = Vector::One,
         .damage = fireStrength,
         .isPlayerCaused = true});
}

}  // namespace fernwick
