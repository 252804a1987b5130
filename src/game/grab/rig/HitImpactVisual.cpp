/*
 * Listens to an impact component's Hit event and answers it with a particle burst at the first
 * contact point, turned along the contact normal.
 */
#include "game/grab/rig/HitImpactVisual.h"

#include "engine/particles/ParticleSystem.h"

namespace fernwick {

void HitImpactVisual::Describe(Schema<HitImpactVisual>& schema) {
    schema.Field("hitImpactComponent", &HitImpactVisual::_hitImpactComponent)
        .Field("particleSystem", &HitImpactVisual::_particleSystem)
        .Field("count", &HitImpactVisual::_count);
}

void HitImpactVisual::Awake() {
    if (!_hitImpactComponent) _hitImpactComponent = GetComponent<HitImpactBase>();
    _hitImpactComponent->Hit.Add(this, &HitImpactVisual::OnHit);
}

void HitImpactVisual::OnHit(const Collision& collision) {
    if (!_particleSystem) {
        Log::Warning("HitImpactVisual component has no ParticleSystem specified and basically does nothing!");
        return;
    }
    _particleSystem->Owner().SetWorldPose({collision.points[0].point, LookRotation(collision.points[0].normal)});
    _particleSystem->Play();
    // An impulse of 5 with a count of 30 gives 5 * 0.1 * 30 = 15 particles. Rounding down means
    // that an impulse of 0.3 emits none.
    _particleSystem->Emit(FloorToInt(Length(collision.impulse) * 0.1f * static_cast<float>(_count)));
}

}  // namespace fernwick
