#pragma once

#include "engine/base/Curve.h"
#include "game/actors/framework/ActorStates.h"
#include "game/core/records/Record.h"

namespace fernwick {

/// The tuning of the darts game.
class DartsConfig final : public Record {
public:
    static void Describe(Schema<DartsConfig>& schema);

    float MarkerSpeed() const { return markerSpeed; }
    Vec2 MarkerOffset() const { return markerOffset; }
    float MinLegDistance() const { return minLegDistance; }
    int TotalThrows() const { return totalThrows; }
    int InitialHighscore() const { return initialHighscore; }
    float PhraseFadeDelay() const { return phraseFadeDelay; }
    float FinalDisplayDuration() const { return finalDisplayDuration; }
    float ResultTimeout() const { return resultTimeout; }
    float GrabSettleDelay() const { return grabSettleDelay; }
    float FlightTime() const { return flightTime; }
    float MaxLaunchSpeed() const { return maxLaunchSpeed; }
    ActorStates ActorEvictState() const { return actorEvictState; }
    /// One of the easing curves, drawn evenly.
    const Curve& GetLegEaseCurve() const;

private:
    void CheckSettings();

    float markerSpeed = 2.2f;         ///< The marker's parent's units a second along a leg, before easing.
    Vec2 markerOffset{0.75f, 0.75f};  ///< Half the width and height of the marker's rectangle, in the same units.
    float minLegDistance = 1;         ///< The least wanted length of a leg.
    std::vector<Curve> legEaseCurves{Curve::EaseInOut(0, 0, 1, 1), Curve::Linear(0, 0, 1, 1)};
    int totalThrows = 10;
    int initialHighscore = 300;      ///< The best score is never shown below this.
    float phraseFadeDelay = 2.5f;    ///< Seconds after each throw's result.
    float finalDisplayDuration = 3;  ///< Seconds at the end of a session.
    float resultTimeout = 3;         ///< Seconds that a throw waits for the board's result.
    float grabSettleDelay = 0.35f;   ///< Seconds after the dart is put into the hand.
    float flightTime = 0.5f;         ///< Seconds of the planned flight.
    float maxLaunchSpeed = 19;       ///< Metres a second.
    ActorStates actorEvictState = ActorStates::ReturnToFirstState;
};

}  // namespace fernwick
