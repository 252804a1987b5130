/*
 * Swallows one object with a tween that shrinks it from where it is into the nozzle, and then
 * parks and deactivates it. `SuckIn` starts the tween, `FinishSuckIn` ends it, and `ResetState`
 * undoes the swallowing, even halfway through. `Awake` has to run before these, since it reads the
 * scale that they use.
 */
#include "game/painting/vacuum/VacuumableObject.h"

#include "engine/physics/ArticulationBody.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Tweens.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {

namespace {
/// Where a swallowed thing waits, above its last place: out of sight, and clear of the pools' parking heights.
constexpr float ParkingRise = 61;
}  // namespace

void VacuumableObject::Describe(Schema<VacuumableObject>& schema) {
    schema.Field("vacuumable", &VacuumableObject::_vacuumable);
}

void VacuumableObject::Awake() {
    _pickup = GetComponent<Pickup>();
    _rigidbody = GetComponent<RigidBody>();
    _articulation = GetComponent<ArticulationBody>();
    _startScale = Owner().LocalScale();
}

void VacuumableObject::SuckIn(SceneObject& point, float duration, const Curve& curve) {
    _isPenetrating = true;
    if (_pickup) {
        // The claim is held under `this`, and `ResetState` releases it by the same key. The body
        // is only touched directly where there is no pickup.
        _pickup->Arbiter().Claim(this, {.reason = PickupHolding::Vacuumed, .mode = BodyMode::Ghost});
    } else if (_rigidbody) {
        _rigidbody->SetDetectCollisions(false);
        _rigidbody->SetKinematic(true);
    }
    const Vec3 start = Owner().Position();
    const Ref<SceneObject> target(point);
    // Two tweens at once would both write the scale and the position.
    _suckTween.Kill();
    _suckTween = Tweens::Custom(this, duration,
                                [this, start, target](float value) {
                                    // A curve may leave the range from 0 to 1. At 0.5 the object
                                    // has half its size and is halfway to where the nozzle is now.
                                    const float v = Clamp01(value);
                                    Owner().SetLocalScale(Lerp(_startScale, Vec3(0), v));
                                    if (target) Owner().SetPosition(Lerp(start, target->Position(), v));
                                })
                     .SetEase(curve)
                     .OnComplete([this] { FinishSuckIn(); });
}

void VacuumableObject::FinishSuckIn() {
    _isPenetrating = false;
    _isPenetraited = true;
    // Listeners are told before the move and the deactivation, while the object is still where it
    // was swallowed.
    OnCleared(*this);
    OnSucked();
    OnBeginDisable();
    Owner().SetPosition(Owner().Position() + Vec3(0, ParkingRise, 0));
    Owner().SetActive(false);
}

void VacuumableObject::ResetState() {
    // Comes first, or a running tween would go on shrinking the object and park it after all.
    _suckTween.Kill();
    Owner().SetLocalScale(_startScale);
    _isPenetrating = false;
    _isPenetraited = false;
    if (_pickup) {
        _pickup->Arbiter().Release(this);
    } else if (_rigidbody) {
        _rigidbody->SetDetectCollisions(true);
    }
    OnReset(*this);
}

}  // namespace fernwick
