/*
 * Plays up to two pooled particle effects where the bottle stood, each in its own colour.
 */
#include "game/props/breakables/Bottle.h"

namespace fernwick {

void Bottle::Describe(Schema<Bottle>& schema) {
    schema.Field("useBreakFx", &Bottle::_useBreakFx)
        .Field("useBreakLiquidFx", &Bottle::_useBreakLiquidFx)
        .Field("fxColor", &Bottle::_fxColor)
        .Field("liquidFxColor", &Bottle::_liquidFxColor);
}

void Bottle::Inject(Container& services) { services.Fill(_objectPooler); }

void Bottle::OnBreak() {
    auto& splinters = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::BottleBreakFx)->GetParticle();
    auto& splash = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::BottleLiquidExplosionFx)->GetParticle();
    if (_useBreakFx) Play(splinters, _fxColor);
    if (_useBreakLiquidFx) Play(splash, _liquidFxColor);
}

void Bottle::Play(ParticleSystem& effect, Color color) const {
    // Read now because Breakable moves the whole away right after its OnBreak event.
    effect.Owner().SetWorldPose(Owner().WorldPose());
    // A pooled effect may still have the colour of its last use, so it is set before each play.
    effect.Settings().color = color;
    effect.Play();
}

}  // namespace fernwick
