/*
 * Filters contacts by layer, impulse and time, then raises the event, pushes the body and plays
 * the sound, in that order. The subclasses differ in what they pass as held, which decides the
 * push but not the sound.
 */
#include "game/grab/helpers/CollisionFeedback.h"

#include "game/grab/grips/GripBase.h"

namespace fernwick {

void CollisionFeedbackBase::Describe(Schema<CollisionFeedbackBase>& schema) {
    using Self = CollisionFeedbackBase;
    schema.Field("layerMask", &Self::_layerMask)
        .Field("impulseDetectionMin", &Self::_impulseDetectionMin)
        .Field("feedbackMaxFrequency", &Self::_feedbackMaxFrequency)
        .Field("forceFeedback", &Self::_forceFeedback)
        .Field("feedbackForcePower", &Self::_feedbackForcePower)
        .Field("soundFeedback", &Self::_soundFeedback)
        .Field("hitSound", &Self::_hitSound)
        .Field("soundPower", &Self::_soundPower);
}

void CollisionFeedbackBase::DoFeedback(const Collision& collision, bool isHeld) {
    const float impulse = Length(collision.impulse);
    if (!_layerMask.Contains(collision.otherCollider->Owner().Layer()) || impulse <= _impulseDetectionMin) return;
    // At 5 per second, more than 0.2 seconds must lie between two answers. A contact refused here
    // or above does not restart the wait.
    if (Time::Now() <= _lastHitTime + 1 / _feedbackMaxFrequency) return;
    _lastHitTime = Time::Now();
    Feedback(collision);

    // The push and the sound share the first contact point, so the collision must carry at least
    // one.
    const Vec3 point = collision.points[0].point;
    if (isHeld && _forceFeedback)
        GetComponent<RigidBody>()->AddForceAtPosition(collision.impulse * _feedbackForcePower, point,
                                                      ForceMode::Impulse);
    if (!_soundFeedback || !_hitSound) return;
    // With a power of 0.3, an impulse of 2 plays at 0.6 of the sound's own volume; from about 3.4
    // it plays at full.
    if (const PlayingSound sound = _audioManager->PlaySound(_hitSound, point))
        sound->SetVolume(sound->Volume() * Clamp01(impulse * _soundPower));
}

void CollisionFeedbackHand::Describe(Schema<CollisionFeedbackHand>& schema) { schema.Extends<CollisionFeedbackBase>(); }

void CollisionFeedbackPickup::Describe(Schema<CollisionFeedbackPickup>& schema) {
    schema.Extends<CollisionFeedbackBase>();
}

void CollisionFeedbackPickup::OnCollisionEnter(const Collision& collision) {
    // Without a main grip the item counts as not held.
    const Ref<GripBase> grip = GetComponent<Pickup>()->MainGrip();
    DoFeedback(collision, grip && grip->IsGrabbed());
}

}  // namespace fernwick
