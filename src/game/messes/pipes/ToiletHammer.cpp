/*
 * Turns blows into a spark effect and a clang. Blows come by two ways, collisions of the head and
 * the adapter's blow event, and meet in Hit, which starts a short delay during which further blows
 * are dropped. The regular update counts that delay down, so the hammer must be registered for a
 * second blow to sound.
 */
#include "game/messes/pipes/ToiletHammer.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/player/adapters/HammerAdapter.h"

namespace fernwick {
namespace {

using Self = ToiletHammer;

constexpr float FxLift = 0.0015f;  ///< Metres off the struck surface.

}  // namespace

void ToiletHammer::Describe(Schema<ToiletHammer>& schema) {
    schema.Required("hitColliders", &Self::_hitColliders)
        .Field("hitFxDetectForce", &Self::_hitFxDetectForce)
        .Required("hitFx", &Self::_hitFx)
        .Required("hitSound", &Self::_hitSound)
        .Field("adapter", &Self::_adapter);
}

void ToiletHammer::Inject(Container& services) { services.Fill(_audioManager, _updates); }

// A hammer in the hand touches nothing, so its swings are heard of from the hand.
void ToiletHammer::OnEnable() {
    if (_adapter) ListenWhileEnabled(_adapter, &HammerAdapter::OnBlow, &Self::Hit);
}

void ToiletHammer::OnActivateObject() {
    if (_isRegistered) return;
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &Self::UpdateStep}, _updateHandle, false);
    _isRegistered = true;
}

void ToiletHammer::OnDeactivateObject() {
    if (!_isRegistered) return;
    _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    _isRegistered = false;
}

// With a delay of 0.1 and steps of 0.04 seconds it goes to 0.06, 0.02 and then 0, not below.
void ToiletHammer::UpdateStep(float deltaTime) { _currentHitDelay = std::max(0.f, _currentHitDelay - deltaTime); }

void ToiletHammer::OnCollisionEnter(const Collision& collision) {
    if (_currentHitDelay > 0 || collision.pointCount == 0) return;
    const bool byTheHead = std::ranges::any_of(
        _hitColliders, [&](const Ref<Collider>& head) { return head.Get() == collision.thisCollider.Get(); });
    // An impulse equal to the threshold still counts as too soft.
    if (!byTheHead || Length(collision.impulse) <= _hitFxDetectForce) return;
    const ContactPoint& contact = collision.points[0];
    Hit(contact.point, contact.normal);
}

void ToiletHammer::Hit(Vec3 point, Vec3 normal) {
    // Checked here as well because the adapter's blows do not pass through OnCollisionEnter.
    if (_currentHitDelay > 0) return;
    // The lift comes out in true metres only if the normal has length one.
    _hitFx->Owner().SetPosition(point + normal * FxLift);
    _hitFx->Play();
    _currentHitDelay = HitDelay;
    _audioManager->PlaySound(_hitSound, Ref<SceneObject>(Owner()));
}

}  // namespace fernwick
