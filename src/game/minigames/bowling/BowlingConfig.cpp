/*
 * Ties the bowling game's settings to their names in the record and, once they are read, refuses
 * an empty list of easing curves, so that the random draw from that list needs no check of its
 * own.
 */
#include "game/minigames/bowling/BowlingConfig.h"

#include "engine/base/Random.h"

namespace fernwick {

void BowlingConfig::Describe(Schema<BowlingConfig>& schema) {
    using Self = BowlingConfig;
    schema.Extends<Record>()
        .Field("arrowLength", &Self::arrowLength)
        .Field("sweepRangeDegrees", &Self::sweepRangeDegrees)
        .Field("sweepSpeedDegrees", &Self::sweepSpeedDegrees)
        .Field("sweepEaseCurves", &Self::sweepEaseCurves)
        .Field("chargeRate", &Self::chargeRate)
        .Field("minChargeMultiplier", &Self::minChargeMultiplier)
        .Field("turboPowerThreshold", &Self::turboPowerThreshold)
        .Field("totalThrows", &Self::totalThrows)
        .Field("throwsPerReset", &Self::throwsPerReset)
        .Field("initialHighscore", &Self::initialHighscore)
        .Field("phraseFadeDelay", &Self::phraseFadeDelay)
        .Field("finalDisplayDuration", &Self::finalDisplayDuration)
        .Field("resultTimeout", &Self::resultTimeout)
        .Field("totalPins", &Self::totalPins)
        .Field("grabSettleDelay", &Self::grabSettleDelay)
        .Field("ballThrowForce", &Self::ballThrowForce)
        .Field("throwDelay", &Self::throwDelay)
        .Field("powerExplosionSound", &Self::powerExplosionSound)
        .Field("newHighscoreFormat", &Self::newHighscoreFormat)
        .Field("finalScoreFormat", &Self::finalScoreFormat)
        .Field("idleHighscoreFormat", &Self::idleHighscoreFormat)
        .Field("missPhrases", &Self::missPhrases)
        .Field("hitPhrases", &Self::hitPhrases)
        .Field("strikePhrases", &Self::strikePhrases)
        .Field("actorEvictState", &Self::actorEvictState)
        .AfterRead(&Self::CheckSettings);
}

// Throws on an empty list, because GetSweepEaseCurve would otherwise index into a vector without
// elements. The phrase lists are not checked here: ShowReactionPhrase copes with empty ones.
void BowlingConfig::CheckSettings() {
    if (sweepEaseCurves.empty()) throw std::invalid_argument("sweepEaseCurves: at least one curve");
}

// The upper bound is the size itself, so the draw counts on Range leaving it out: two curves give
// index 0 or 1. The reference points into the config's own list; BowlingAimArrow copies the curve
// to hold it through a swing.
const Curve& BowlingConfig::GetSweepEaseCurve() const {
    return sweepEaseCurves[Random::Range(0, static_cast<int>(sweepEaseCurves.size()))];
}

}  // namespace fernwick
