#pragma once

#include "engine/base/Curve.h"
#include "game/core/records/Record.h"

namespace fernwick {

/// How well a punch was timed: it chooses the gloves' swing; the score follows the strength alone.
enum class BoxingHitTier { Weak = 0, Medium = 1, Super = 2 };

/// The tuning of the boxing machine. Places on the power bar are fractions of it, 0 at its left end; a punch's index
/// counts from 0.
class BoxingConfig final : public Record {
public:
    static void Describe(Schema<BoxingConfig>& schema);

    int MaxScore() const { return maxScore; }
    int InitialHighScore() const { return initialHighScore; }
    int AttemptsPerSession() const { return attemptsPerSession; }
    float ScoreAnimDuration() const { return scoreAnimDuration; }
    float BetweenAttemptsDelay() const { return betweenAttemptsDelay; }
    float FinalDisplayDuration() const { return finalDisplayDuration; }
    float EnterSettleDelay() const { return enterSettleDelay; }
    Vec3 BagSlamRotationMin() const { return bagSlamRotationMin; }
    Vec3 BagSlamRotationMax() const { return bagSlamRotationMax; }
    float BagSlamDurationAtMinPower() const { return bagSlamDurationAtMinPower; }
    float BagSlamDurationAtMaxPower() const { return bagSlamDurationAtMaxPower; }
    float BagReturnDuration() const { return bagReturnDuration; }
    float BagSlamStayDuration() const { return bagSlamStayDuration; }
    float BagGetReadyDuration() const { return bagGetReadyDuration; }
    const Curve& BagSlamCurve() const { return bagSlamCurve; }
    const Curve& BagReturnCurve() const { return bagReturnCurve; }
    const Curve& BagGetReadyCurve() const { return bagGetReadyCurve; }
    const Curve& ScoreCountCurve() const { return scoreCountCurve; }

    /// Half the width of the super band, and of the medium one, which is never the narrower.
    float GetMargin(int attemptIndex) const;
    float GetMediumMargin(int attemptIndex) const;
    /// Where the zone goes, its medium band clear of the bar's ends.
    float GetRandomCenter(int attemptIndex) const;
    BoxingHitTier ClassifyHit(float value, float center, int attemptIndex) const;
    float GetSlideSpeed(int attemptIndex) const;
    const Curve& GetMovementCurve() const;
    /// 1 within the super band, falling to 0 half a bar from the centre.
    static float ComputeStrength(float value, float center, float margin);
    int ComputeScore(float strength) const;

private:
    void CheckSettings();

    float startMargin = 0.15f;
    float marginStep = 0.05f;
    float minMargin = 0.03f;
    float startMediumMargin = 0.3f;
    float mediumMarginStep = 0.07f;
    float minMediumMargin = 0.1f;
    float sideMargin = 0.05f;  ///< Kept free between the medium band and the bar's ends.
    int maxScore = 333;
    int minHitScore = 1;
    int initialHighScore = 200;  ///< The best is never shown below this.
    float slideSpeed = 0.8f;     ///< Bar lengths a second on the first punch.
    float speedStep = 1;         ///< Added on each punch after.
    float maxSlideSpeed = 20;
    int attemptsPerSession = 3;
    float scoreAnimDuration = 0.6f;  ///< Seconds of the count-up.
    float betweenAttemptsDelay = 0.6f;
    float finalDisplayDuration = 1.2f;
    float enterSettleDelay = 0.25f;
    Vec3 bagSlamRotationMin{0, 0, -20};  ///< Degrees off its ready pose at strength 0.
    Vec3 bagSlamRotationMax{0, 0, -55};  ///< At strength 1, and where it rests outside a game.
    float bagSlamDurationAtMinPower = 0.16f;
    float bagSlamDurationAtMaxPower = 0.05f;
    float bagReturnDuration = 0.4f;
    float bagSlamStayDuration = 0.1f;
    float bagGetReadyDuration = 0.35f;
    std::vector<Curve> movementCurves{Curve::EaseInOut(0, 0, 1, 1), Curve::Linear(0, 0, 1, 1)};
    Curve bagSlamCurve = Curve::EaseInOut(0, 0, 1, 1);
    Curve bagReturnCurve = Curve::EaseInOut(0, 0, 1, 1);
    Curve bagGetReadyCurve = Curve::EaseInOut(0, 0, 1, 1);
    Curve scoreCountCurve = Curve::EaseInOut(0, 0, 1, 1);
};

}  // namespace fernwick
