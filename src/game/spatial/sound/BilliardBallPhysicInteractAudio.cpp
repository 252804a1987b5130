/*
 * Chooses and scales the sounds of a billiard ball's contacts. Contacts from physics arrive
 * through Knock, and those of balls moved by the game through the two public methods; both end in
 * Click or Bump. The base's delay between knocks applies to either way in.
 */
#include "game/spatial/sound/BilliardBallPhysicInteractAudio.h"

#include "game/spatial/sound/IBilliardItem.h"

namespace fernwick {
namespace {

constexpr float GentlestClick = 0.5f;
constexpr float HardestClick = 2;
constexpr float QuietestClickVolume = 0.05f;
constexpr float LoudestClickVolume = 0.5f;
constexpr float RailStrengthPerSpeed = 1.5f;

}  // namespace

void BilliardBallPhysicInteractAudio::Describe(Schema<BilliardBallPhysicInteractAudio>& schema) {
    schema.Extends<ContactAudio>()
        .Field("defaultHardCollisionSound", &BilliardBallPhysicInteractAudio::_defaultHardCollisionSound)
        .Field("defaultSoftCollisionSound", &BilliardBallPhysicInteractAudio::_defaultSoftCollisionSound)
        .Field("ballCollisionSound", &BilliardBallPhysicInteractAudio::_ballCollisionSound);
}

void BilliardBallPhysicInteractAudio::PlaySimulatedBallHit(float impactSpeed) {
    // These calls do not pass through the base's collision callback, so they check the delay
    // themselves. The speed is used directly as the click's strength.
    if (CanKnock() && _ballCollisionSound) Click(impactSpeed);
}

void BilliardBallPhysicInteractAudio::PlaySimulatedRailHit(float impactSpeed) {
    // At 0.8 m/s the strength is 1.2, above HardImpulse, so the knock is hard; at 0.6 m/s it is
    // 0.9 and soft.
    if (CanKnock()) Bump(RailStrengthPerSpeed * impactSpeed);
}

void BilliardBallPhysicInteractAudio::Knock(const Collision& collision) {
    if (collision.OtherObject().GetComponentInParent<IBilliardItem>()) {
        Click(Length(collision.impulse));
    } else {
        Bump(Length(collision.impulse));
    }
}

void BilliardBallPhysicInteractAudio::Click(float strength) {
    RestartDelay();
    if (const PlayingSound click = _ballCollisionSound ? PlayOnce(_ballCollisionSound) : nullptr) {
        // Strengths from 0.5 to 2 map onto volumes from 0.05 to 0.5.
        click->SetVolume(Remap(strength, GentlestClick, HardestClick, QuietestClickVolume, LoudestClickVolume));
    }
}

void BilliardBallPhysicInteractAudio::Bump(float strength) {
    // A soft one starts no delay, or grazing the cloth would swallow the click that follows.
    const bool hard = strength > HardImpulse;
    if (hard) RestartDelay();
    if (const Asset<Sound>& sound = hard ? _defaultHardCollisionSound : _defaultSoftCollisionSound) PlayOnce(sound);
}

}  // namespace fernwick
