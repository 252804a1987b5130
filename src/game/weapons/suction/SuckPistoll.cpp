/*
 * Fires a single dart and brings it back, with _isHaveBullet deciding what a press does. Shoot
 * frees the dart and pushes it; after a short delay ChangeCollision lets it stick and touch the
 * pistol again. The next press unhooks it and Return flies it to the fire point, where Load
 * fastens it and sets the flag.
 */
#include "game/weapons/suction/SuckPistoll.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Tweens.h"
#include "game/weapons/suction/SuckPistollBullet.h"

namespace fernwick {

namespace {
constexpr float CollisionDelay = 0.2f;  ///< Seconds after a shot before the dart and the pistol meet again.
}

void SuckPistoll::Describe(Schema<SuckPistoll>& schema) {
    using Self = SuckPistoll;
    schema.Required("suckPistollBullet", &Self::_suckPistollBullet)
        .Field("shootForce", &Self::_shootForce)
        .Required("firePoint", &Self::_firePoint)
        .Field("returnSpeed", &Self::_returnSpeed)
        .Field("returnCurve", &Self::_returnCurve);
}

void SuckPistoll::Awake() {
    // Without the filter below, a dart under the pistol would be paired with itself in IgnoreDart.
    _colliders = GetComponentsInChildren<Collider>(Inactive::Include);
    // The dart's colliders are its own, wherever it is.
    std::erase_if(_colliders,
                  [this](const Ref<Collider>& c) { return c->Owner().IsChildOf(_suckPistollBullet->Owner()); });
}

// Left to Start because Load and IgnoreDart use the body and colliders that the dart gathers in
// its Awake.
void SuckPistoll::Start() { Return(true); }

void SuckPistoll::OnPressed() {
    if (_isHaveBullet) return Shoot();
    // Unhooked first, or the joint would hold the dart back against the flight.
    _suckPistollBullet->UnConnect();
    Return(false);
}

void SuckPistoll::Shoot() {
    if (!_isHaveBullet) return;
    _changeCollisionCor.Stop();
    SuckPistollBullet& dart = *_suckPistollBullet;
    dart.Owner().SetParent(nullptr, Keep::WorldPose);
    // A hand that took the pistol up switched off every collider under it, the dart's too.
    for (const Ref<Collider>& collider : dart.Colliders())
        if (collider) collider->SetEnabled(true);
    if (const Ref<RigidBody> body = dart.Rigidbody()) {
        body->SetDetectCollisions(true);
        // Must come before the push, as a kinematic body does not answer to forces. The impulse is
        // divided by the mass: 5 newton seconds give a 0.1 kg dart 50 m/s.
        body->SetKinematic(false);
        body->AddForce(dart.Owner().Forward() * _shootForce, ForceMode::Impulse);
    }
    _changeCollisionCor = StartRoutine(ChangeCollision());
    _isHaveBullet = false;
}

Routine SuckPistoll::ChangeCollision() {
    co_await Seconds(CollisionDelay);
    IgnoreDart(false);
    _suckPistollBullet->SetCheckForConnection(true);
}

void SuckPistoll::Return(bool immediate) {
    if (_returnTweener.IsActive()) return;
    // A press within the delay after a shot would otherwise let the routine turn collisions and
    // probing back on in mid-flight.
    _changeCollisionCor.Stop();
    SuckPistollBullet& dart = *_suckPistollBullet;
    dart.SetCheckForConnection(false);
    if (immediate) {
        dart.Owner().SetPosition(_firePoint->Position());
        dart.Owner().SetRotation(_firePoint->Rotation());
        Load();
    } else {
        const Vec3 from = dart.Owner().Position();
        const Quat turnedFrom = dart.Owner().Rotation();
        // Fixed at the start of the flight: 3 m at 1 m/s takes 3 s. The lower bound keeps a speed
        // of zero from dividing by zero; the same 3 m then takes 300 s.
        const float duration = Distance(from, _firePoint->Position()) / Max(_returnSpeed, 0.01f);
        _returnTweener = Tweens::Custom(this, duration,
                                        [this, from, turnedFrom](float c) {
                                            // The fire point is read afresh at each step, so the
                                            // dart arrives at the pistol even if it has moved
                                            // since. The clamp stops a curve that overshoots from
                                            // carrying the dart past it.
                                            const Ref<RigidBody> body = _suckPistollBullet->Rigidbody();
                                            if (!body) return;
                                            // Through the body, so that it pushes what lies in its way rather than
                                            // jumping.
                                            body->MovePosition(Lerp(from, _firePoint->Position(), Clamp01(c)));
                                            body->MoveRotation(Lerp(turnedFrom, _firePoint->Rotation(), Clamp01(c)));
                                        })
                             .SetEase(_returnCurve)
                             .OnComplete([this] { Load(); });
        // Kinematic for the flight, so that gravity and contacts do not pull it off its path.
        if (const Ref<RigidBody> body = dart.Rigidbody()) body->SetKinematic(true);
    }
    IgnoreDart(true);
}

void SuckPistoll::Load() {
    SuckPistollBullet& dart = *_suckPistollBullet;
    _isHaveBullet = true;
    if (const Ref<RigidBody> body = dart.Rigidbody()) {
        body->SetKinematic(true);
        // Loaded, it rides the pistol and meets nothing.
        body->SetDetectCollisions(false);
    }
    dart.Owner().SetParent(_firePoint.Get(), Keep::WorldPose);
    // Clears the offset kept by the parenting above, so the dart sits exactly on the fire point.
    dart.Owner().SetLocalPose({});
}

void SuckPistoll::IgnoreDart(bool ignore) {
    for (const Ref<Collider>& mine : _colliders)
        for (const Ref<Collider>& its : _suckPistollBullet->Colliders())
            if (mine && its) mine->IgnoreCollision(*its, ignore);
}

void SuckPistollAdapter::Describe(Schema<SuckPistollAdapter>& schema) {
    // The inherited _gadget field is read under the name suckPistoll.
    schema.Extends<GadgetTriggerAdapter>().Field<Ref<SuckPistoll>, SuckPistollAdapter>("suckPistoll",
                                                                                       &SuckPistollAdapter::_gadget);
}

}  // namespace fernwick
