/*
 * Turns the lid's progress reports into single knocks. Between the stops the lid is marked free;
 * the first report at either stop then plays the sound and marks it capped, so later reports there
 * stay silent. As it starts capped, a lid at rest makes no sound when the scene begins.
 */
#include "game/messes/toilets/ToiletCapAudio.h"

#include "game/core/speed/PhysicVelocityHistory.h"
#include "game/grab/activators/ArticulateActivator.h"

namespace fernwick {
namespace {

constexpr float ClosedEnd = 0.01f;
constexpr float OpenEnd = 0.98f;
constexpr float VolumePerRadian = 0.125f;  ///< Of the swing's angular speed in radians a second.

}  // namespace

void ToiletCapAudio::Describe(Schema<ToiletCapAudio>& schema) {
    schema.Required("collisionSound", &ToiletCapAudio::_collisionSound)
        .Required("physicVelocityHistory", &ToiletCapAudio::_physicVelocityHistory)
        .Required("articulateActivator", &ToiletCapAudio::_articulateActivator);
}

void ToiletCapAudio::OnEnable() {
    _physicVelocityHistory->Activate();
    ListenWhileEnabled(_articulateActivator, &ArticulateActivator::OnProgressChanged,
                       &ToiletCapAudio::OnProgressChanged);
}

void ToiletCapAudio::OnProgressChanged(float progress) {
    const PhysicVelocityHistory::PhysicData sample = _physicVelocityHistory->FastestPhysicData();
    // Both bounds count as free: 0.01 re-arms the knock, while 0.005 or 0.99 is at a stop.
    if (progress >= ClosedEnd && progress <= OpenEnd) {
        _isCapped = false;
        return;
    }
    if (_isCapped) return;
    _isCapped = true;
    const PlayingSound knock = _audioManager->PlaySound(_collisionSound, Owner().Position());
    // A swing of 4 radians a second gives 0.5, and from 8 upwards the volume stays at 1.
    if (knock) knock->SetVolume(std::min(Length(sample.physicAngularVelocity) * VolumePerRadian, 1.f));
}

}  // namespace fernwick
