#pragma once

#include "engine/base/Curve.h"
#include "game/club/dj/DjBoothControls.h"
#include "game/core/records/Record.h"

namespace engine {
class Sprite;
}

namespace fernwick {

/// The tuning of the DJ booth's request track. Every value is read no lower than its accessor says.
class DjNoteConfig final : public Record {
public:
    static void Describe(Schema<DjNoteConfig>& schema);

    float StartDelaySeconds() const { return std::max(0.0f, startDelaySeconds); }
    float MinIntervalSeconds() const { return std::max(0.05f, minIntervalSeconds); }
    float MaxIntervalSeconds() const { return std::max(MinIntervalSeconds(), maxIntervalSeconds); }
    float TravelSeconds() const { return std::max(0.1f, travelSeconds); }
    float ScaleInSeconds() const { return std::max(0.01f, scaleInSeconds); }
    int PointsPerClaim() const { return std::max(0, pointsPerClaim); }
    float ClaimPopSeconds() const { return std::max(0.01f, claimPopSeconds); }
    const Curve& ClaimPopCurve() const { return claimPopCurve; }
    const Curve& MovementCurve() const { return movementCurve; }
    const Curve& ScaleInCurve() const { return scaleInCurve; }
    const Curve& ScaleOutCurve() const { return scaleOutCurve; }
    float MaxTickStep() const { return std::max(0.001f, maxTickStep); }
    /// The icon of a request; none for a control that is never asked for.
    Asset<Sprite> SpriteFor(DjControlType type) const;

private:
    float startDelaySeconds = 1.5f;   ///< Seconds from the start to the first request.
    float minIntervalSeconds = 1.6f;  ///< Shortest gap between two requests, in seconds.
    float maxIntervalSeconds = 2.6f;  ///< Longest gap, in seconds.
    float travelSeconds = 6;          ///< Seconds from the track's right end to the end of the fail zone.
    float scaleInSeconds = 0.3f;      ///< Seconds that a new request grows in.
    int pointsPerClaim = 100;
    float claimPopSeconds = 0.25f;  ///< Seconds that a claimed request pops.
    Curve claimPopCurve{{0, 1, 0, 0}, {0.3f, 1.4f, 0, 0}, {1, 0, 0, 0}};
    Asset<Sprite> pitchSprite;
    Asset<Sprite> speedSprite;
    Asset<Sprite> volumeSprite;
    Asset<Sprite> scratchLeftSprite;
    Asset<Sprite> scratchRightSprite;
    Curve movementCurve = Curve::EaseInOut(0, 0, 1, 1);
    Curve scaleInCurve = Curve::EaseInOut(0, 0, 1, 1);
    Curve scaleOutCurve = Curve::EaseInOut(0, 0, 1, 1);
    float maxTickStep = 0.1f;  ///< The most seconds that one tick moves the track on: a slow frame slows it down.
};

}  // namespace fernwick
