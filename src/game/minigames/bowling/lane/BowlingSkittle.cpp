/*
 * Reports a pin's contacts and judges whether it moves or stands. A collision must pass the play
 * area and layer tests before it is raised as an event. Standing is a stored verdict, renewed by a
 * call to CheckForStanding, while movement is read live from the body.
 */
#include "game/minigames/bowling/lane/BowlingSkittle.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Tweens.h"
#include "game/grab/pickups/BodyArbiter.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {

namespace {
constexpr float ScaleDuration = 0.3f;
}  // namespace

void BowlingSkittle::Describe(Schema<BowlingSkittle>& schema) {
    schema.Required("detectHitsMask", &BowlingSkittle::detectHitsMask);
}

void BowlingSkittle::Awake() {
    _rigidbody = GetComponent<RigidBody>();
    _pickup = GetComponent<Pickup>();
}

// A pin must fall the moment a ball reaches it, however far off the bowler stands: it is never frozen for distance.
void BowlingSkittle::Start() {
    if (_pickup) _pickup->Arbiter().Claim(this, {.reason = PickupHolding::Kept, .mode = BodyMode::AsIs});
}

bool BowlingSkittle::IsMoving() const {
    if (!_rigidbody) return false;
    // Both lengths are squared, so 0.01 here means a speed of 0.1, linear or angular.
    return LengthSquared(_rigidbody->Velocity()) > 0.01f || LengthSquared(_rigidbody->AngularVelocity()) > 0.01f;
}

void BowlingSkittle::CheckForStanding(float standingThreshold) {
    // A threshold of 0.9 allows a lean of about 26 degrees, whose cosine is roughly 0.9.
    isStanding = Dot(Owner().Up(), Vector::Up) >= standingThreshold;
}

void BowlingSkittle::OnCollisionEnter(const Collision& collision) {
    if (!isInPlayArea || !collision.otherCollider) return;
    if (!detectHitsMask.Contains(collision.otherCollider->Owner().Layer())) return;
    OnHitted(*this, collision);
}

void BowlingSkittle::Show(bool immediate) { ScaleTo(1, immediate); }
void BowlingSkittle::Hide(bool immediate) { ScaleTo(0, immediate); }

void BowlingSkittle::ScaleTo(float scale, bool immediate) {
    // A tween still running would go on writing its scale over an immediate one.
    _scaleTweener.Kill();
    if (immediate) {
        Owner().SetLocalScale(Vec3(scale));
        return;
    }
    _scaleTweener = Tweens::Scale(Owner(), scale, ScaleDuration);
}

}  // namespace fernwick
