/*
 * Swings a weapon and counts the blows that land until the weapon itself breaks. A swing that the
 * base allows starts a strike, whose callback leads to OnHit. There the listeners on the same
 * object hear of the impact first, and then the count decides whether the weapon is dropped and
 * broken.
 */
#include "game/player/adapters/MeleeWeaponAdapter.h"

#include "engine/base/Random.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/melee/IBreakable.h"
#include "game/player/melee/IMeleeImpactListener.h"

namespace fernwick {

void MeleeWeaponAdapter::Describe(Schema<MeleeWeaponAdapter>& schema) {
    schema.Extends<SwingAdapter>()
        .Field("breakable", &MeleeWeaponAdapter::_breakable)
        .Field("hitAmountTillBreak", &MeleeWeaponAdapter::_hitAmountTillBreak)
        .Field("explosionOffset", &MeleeWeaponAdapter::_explosionOffset)
        .Field("explosionForce", &MeleeWeaponAdapter::_explosionForce)
        .Field("explosionRadius", &MeleeWeaponAdapter::_explosionRadius);
}

void MeleeWeaponAdapter::Inject(Container& services) {
    SwingAdapter::Inject(services);
    services.Fill(_handsGrabber, _playerCamera);
    if (!_breakable) _breakable = GetComponent<IBreakable>();
}

void MeleeWeaponAdapter::Start() {
    // Rolled once for each weapon: a setting of (3, 6) gives 3, 4 or 5.
    _hitAmountRequired = Random::Range(RoundToInt(_hitAmountTillBreak.x), RoundToInt(_hitAmountTillBreak.y));
}

void MeleeWeaponAdapter::StartAttack() {
    if (!TrySwing()) return;
    Strike([self = Ref(this)](Vec3 point) {
        // The weapon may be gone by the time the blow lands, so the reference is tested first.
        if (self) self->OnHit(point);
    });
}

void MeleeWeaponAdapter::OnHit(Vec3 point) {
    for (const Ref<IMeleeImpactListener>& listener : Owner().GetComponents<IMeleeImpactListener>())
        listener->OnMeleeImpact(point, ImpulsePower());
    // Blows are counted only while there is something to break. With 3 required, the first two
    // return here and the third goes on.
    if (!_breakable || ++_hitCount < _hitAmountRequired) return;
    // The hands let go before the weapon breaks, so they are not left holding it.
    _handsGrabber->Drop();
    _breakable->Break(_playerCamera->Owner().TransformPoint(_explosionOffset), _explosionForce, _explosionRadius);
}

}  // namespace fernwick
