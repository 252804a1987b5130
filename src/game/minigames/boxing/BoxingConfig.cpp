/*
 * Holds the tuning of the boxing machine and turns a punch's index and timing into bands, speed,
 * tier and score. Later punches get harder: the bands shrink and the marker quickens until a floor
 * or a cap is met. The boxing event asks for zone and speed before a punch, then for tier,
 * strength and score after the tap.
 */
#include "game/minigames/boxing/BoxingConfig.h"

#include <cmath>

#include "engine/base/Random.h"

namespace fernwick {

void BoxingConfig::Describe(Schema<BoxingConfig>& schema) {
    using Self = BoxingConfig;
    schema.Extends<Record>()
        .Field("startMargin", &Self::startMargin)
        .Field("marginStep", &Self::marginStep)
        .Field("minMargin", &Self::minMargin)
        .Field("startMediumMargin", &Self::startMediumMargin)
        .Field("mediumMarginStep", &Self::mediumMarginStep)
        .Field("minMediumMargin", &Self::minMediumMargin)
        .Field("sideMargin", &Self::sideMargin)
        .Field("maxScore", &Self::maxScore)
        .Field("minHitScore", &Self::minHitScore)
        .Field("initialHighScore", &Self::initialHighScore)
        .Field("slideSpeed", &Self::slideSpeed)
        .Field("speedStep", &Self::speedStep)
        .Field("maxSlideSpeed", &Self::maxSlideSpeed)
        .Field("attemptsPerSession", &Self::attemptsPerSession)
        .Field("scoreAnimDuration", &Self::scoreAnimDuration)
        .Field("betweenAttemptsDelay", &Self::betweenAttemptsDelay)
        .Field("finalDisplayDuration", &Self::finalDisplayDuration)
        .Field("enterSettleDelay", &Self::enterSettleDelay)
        .Field("bagSlamRotationMin", &Self::bagSlamRotationMin)
        .Field("bagSlamRotationMax", &Self::bagSlamRotationMax)
        .Field("bagSlamDurationAtMinPower", &Self::bagSlamDurationAtMinPower)
        .Field("bagSlamDurationAtMaxPower", &Self::bagSlamDurationAtMaxPower)
        .Field("bagReturnDuration", &Self::bagReturnDuration)
        .Field("bagSlamStayDuration", &Self::bagSlamStayDuration)
        .Field("bagGetReadyDuration", &Self::bagGetReadyDuration)
        .Field("movementCurves", &Self::movementCurves)
        .Field("bagSlamCurve", &Self::bagSlamCurve)
        .Field("bagReturnCurve", &Self::bagReturnCurve)
        .Field("bagGetReadyCurve", &Self::bagGetReadyCurve)
        .Field("scoreCountCurve", &Self::scoreCountCurve)
        .AfterRead(&Self::CheckSettings);
}

void BoxingConfig::CheckSettings() {
    // GetMovementCurve indexes the list without a check of its own, so an empty one is refused as
    // soon as the record is read.
    if (movementCurves.empty()) throw std::invalid_argument("movementCurves: at least one curve");
}

// The defaults give 0.15, 0.1 and 0.05, then hold at 0.03.
float BoxingConfig::GetMargin(int i) const { return std::max(minMargin, startMargin - marginStep * float(i)); }

float BoxingConfig::GetMediumMargin(int i) const {
    // Taking GetMargin into the maximum keeps the medium band from becoming the narrower one,
    // whatever the settings. The defaults give 0.3, 0.23, 0.16, then 0.1.
    return std::max({minMediumMargin, startMediumMargin - mediumMarginStep * float(i), GetMargin(i)});
}

float BoxingConfig::GetRandomCenter(int i) const {
    const float medium = GetMediumMargin(i);
    const float lo = sideMargin + medium;
    const float hi = 1 - sideMargin - medium;
    // On the defaults the first centre falls between 0.35 and 0.65. Bands too wide to leave any
    // room go to the bar's middle.
    return lo >= hi ? 0.5f : Random::Range(lo, hi);
}

BoxingHitTier BoxingConfig::ClassifyHit(float value, float center, int i) const {
    const float apart = std::abs(value - center);
    // The super band lies within the medium one, so it is tested first; a hit right on an edge
    // counts as inside.
    if (apart <= GetMargin(i)) return BoxingHitTier::Super;
    return apart <= GetMediumMargin(i) ? BoxingHitTier::Medium : BoxingHitTier::Weak;
}

float BoxingConfig::GetSlideSpeed(int i) const { return std::min(maxSlideSpeed, slideSpeed + speedStep * float(i)); }

const Curve& BoxingConfig::GetMovementCurve() const {
    return movementCurves[Random::Range(0, static_cast<int>(movementCurves.size()))];
}

float BoxingConfig::ComputeStrength(float value, float center, float margin) {
    const float apart = std::abs(value - center);
    // A margin of half a bar or more would make the divisor below zero or negative.
    if (apart <= margin || 0.5f - margin <= 0) return 1;
    // With a margin of 0.15, a hit 0.3 off gives 1 - 0.15 / 0.35, about 0.57. The clamp catches
    // hits over half a bar away, which a centre off the middle allows.
    return Clamp01(1 - (apart - margin) / (0.5f - margin));
}

// Strength 0.5 of 333 is 166.5 and scores 166; strength 0 still earns minHitScore.
int BoxingConfig::ComputeScore(float strength) const {
    // Halves go to the even neighbour.
    return std::max(minHitScore, static_cast<int>(std::nearbyint(Clamp01(strength) * float(maxScore))));
}

}  // namespace fernwick
