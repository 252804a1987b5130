#pragma once

#include "engine/base/Curve.h"
#include "game/actors/framework/ActorStates.h"
#include "game/core/records/Record.h"
#include "game/core/sound/Sound.h"

namespace fernwick {

/// The tuning of the bowling game, and the sound of the lane's power throw.
class BowlingConfig final : public Record {
public:
    static void Describe(Schema<BowlingConfig>& schema);

    float ArrowLength() const { return arrowLength; }
    float SweepRangeDegrees() const { return sweepRangeDegrees; }
    float SweepSpeedDegrees() const { return sweepSpeedDegrees; }
    float ChargeRate() const { return chargeRate; }
    float MinChargeMultiplier() const { return minChargeMultiplier; }
    float TurboPowerThreshold() const { return turboPowerThreshold; }
    int TotalThrows() const { return totalThrows; }
    int ThrowsPerReset() const { return throwsPerReset; }
    int InitialHighscore() const { return initialHighscore; }
    float PhraseFadeDelay() const { return phraseFadeDelay; }
    float FinalDisplayDuration() const { return finalDisplayDuration; }
    float ResultTimeout() const { return resultTimeout; }
    int TotalPins() const { return totalPins; }
    float GrabSettleDelay() const { return grabSettleDelay; }
    Vec2 BallThrowForce() const { return ballThrowForce; }
    float ThrowDelay() const { return throwDelay; }
    const Asset<Sound>& PowerExplosionSound() const { return powerExplosionSound; }
    const std::string& NewHighscoreFormat() const { return newHighscoreFormat; }
    const std::string& FinalScoreFormat() const { return finalScoreFormat; }
    const std::string& IdleHighscoreFormat() const { return idleHighscoreFormat; }
    const std::vector<std::string>& MissPhrases() const { return missPhrases; }
    const std::vector<std::string>& HitPhrases() const { return hitPhrases; }
    const std::vector<std::string>& StrikePhrases() const { return strikePhrases; }
    ActorStates ActorEvictState() const { return actorEvictState; }
    /// One of the sweep's easing curves, drawn evenly.
    const Curve& GetSweepEaseCurve() const;

private:
    void CheckSettings();

    float arrowLength = 1.5f;      ///< Metres of the aim arrow's line.
    float sweepRangeDegrees = 30;  ///< The arrow swings this far to either side.
    float sweepSpeedDegrees = 60;  ///< Degrees a second, before easing.
    std::vector<Curve> sweepEaseCurves{Curve::EaseInOut(0, 0, 1, 1), Curve::Linear(0, 0, 1, 1)};
    float chargeRate = 0.8f;           ///< Charge meter lengths a second.
    float minChargeMultiplier = 0.2f;  ///< Share of the launch at no charge.
    float turboPowerThreshold = 0.8f;  ///< A charge this high sends the ball off in turbo.
    int totalThrows = 10;
    int throwsPerReset = 2;
    int initialHighscore = 30;       ///< The best is never shown below this.
    float phraseFadeDelay = 2.5f;    ///< Seconds after each throw's result.
    float finalDisplayDuration = 3;  ///< Seconds at the end of a session.
    float resultTimeout = 6;         ///< Seconds that a throw waits for the lane's result.
    int totalPins = 9;
    float grabSettleDelay = 0.35f;     ///< Seconds after the ball is put into the hand.
    Vec2 ballThrowForce{10.5f, 2};     ///< Metres a second of the launch: along the lane, and up.
    float throwDelay = 0.2f;           ///< Seconds from the swing to the release.
    Asset<Sound> powerExplosionSound;  ///< The lane's power throw among the pins.
    std::string newHighscoreFormat = "NEW HIGHSCORE!\nScore: {0}";
    std::string finalScoreFormat = "Final: {0}\nHighscore: {1}";
    std::string idleHighscoreFormat = "High Score: {0}";
    std::vector<std::string> missPhrases{"Loser", "Miss!"};
    std::vector<std::string> hitPhrases{"Nice", "Good!"};
    std::vector<std::string> strikePhrases{"STRIKE!", "Amazing!"};
    ActorStates actorEvictState = ActorStates::ReturnToFirstState;
};

}  // namespace fernwick
