/*
 * Binds the darts tuning to its named settings and checks it once read. The check is what lets
 * GetLegEaseCurve index the curve list without testing for an empty one.
 */
#include "game/minigames/darts/DartsConfig.h"

#include "engine/base/Random.h"

namespace fernwick {

void DartsConfig::Describe(Schema<DartsConfig>& schema) {
    schema.Extends<Record>()
        .Field("markerSpeed", &DartsConfig::markerSpeed)
        .Field("markerOffset", &DartsConfig::markerOffset)
        .Field("minLegDistance", &DartsConfig::minLegDistance)
        .Field("legEaseCurves", &DartsConfig::legEaseCurves)
        .Field("totalThrows", &DartsConfig::totalThrows)
        .Field("initialHighscore", &DartsConfig::initialHighscore)
        .Field("phraseFadeDelay", &DartsConfig::phraseFadeDelay)
        .Field("finalDisplayDuration", &DartsConfig::finalDisplayDuration)
        .Field("resultTimeout", &DartsConfig::resultTimeout)
        .Field("grabSettleDelay", &DartsConfig::grabSettleDelay)
        .Field("flightTime", &DartsConfig::flightTime)
        .Field("maxLaunchSpeed", &DartsConfig::maxLaunchSpeed)
        .Field("actorEvictState", &DartsConfig::actorEvictState)
        .AfterRead(&DartsConfig::CheckSettings);
}

void DartsConfig::CheckSettings() {
    // With no curves the draw in GetLegEaseCurve would index past the end, so such a record is
    // refused here.
    if (legEaseCurves.empty()) throw std::invalid_argument("legEaseCurves: at least one curve");
}

const Curve& DartsConfig::GetLegEaseCurve() const {
    // The upper bound is exclusive: the two default curves give index 0 or 1.
    return legEaseCurves[Random::Range(0, static_cast<int>(legEaseCurves.size()))];
}

}  // namespace fernwick
