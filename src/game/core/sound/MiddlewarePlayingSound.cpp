#include "game/core/sound/MiddlewarePlayingSound.h"

namespace fernwick {
namespace {

/// Hertz by which the crossover must move before the equaliser is retuned.
constexpr float CrossoverTolerance = 0.5f;

}  // namespace

bool MiddlewarePlayingSound::TryGetPeakLevel(float& peakLevel) {
    peakLevel = _instance.Peak();
    return IsPlaying();
}

bool MiddlewarePlayingSound::TrySetBassBoost(float lowGainDb, float lowCrossoverHz) {
    AudioEffects effects = _instance.Effects();
    if (!effects.equaliser || Abs(effects.equaliser->lowCrossoverHz - lowCrossoverHz) > CrossoverTolerance) {
        effects.equaliser = EqualiserSettings{.lowCrossoverHz = lowCrossoverHz};
    }
    effects.equaliser->lowDb = lowGainDb;
    _instance.SetEffects(effects);
    return IsPlaying();
}

}  // namespace fernwick
