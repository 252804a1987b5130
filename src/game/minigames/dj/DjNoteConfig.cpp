/*
 * Binds the request track's tuning to its data names and picks the icon for a request. Values are
 * not checked here, since the accessors apply the limits on reading: a shortest gap of 3 with a
 * longest of 2 gives 3 for both.
 */
#include "game/minigames/dj/DjNoteConfig.h"

#include "engine/ui/draw/Sprite.h"

namespace fernwick {

void DjNoteConfig::Describe(Schema<DjNoteConfig>& schema) {
    using Self = DjNoteConfig;
    schema.Extends<Record>()
        .Field("startDelaySeconds", &Self::startDelaySeconds)
        .Field("minIntervalSeconds", &Self::minIntervalSeconds)
        .Field("maxIntervalSeconds", &Self::maxIntervalSeconds)
        .Field("travelSeconds", &Self::travelSeconds)
        .Field("scaleInSeconds", &Self::scaleInSeconds)
        .Field("pointsPerClaim", &Self::pointsPerClaim)
        .Field("claimPopSeconds", &Self::claimPopSeconds)
        .Field("claimPopCurve", &Self::claimPopCurve)
        .Field("pitchSprite", &Self::pitchSprite)
        .Field("speedSprite", &Self::speedSprite)
        .Field("volumeSprite", &Self::volumeSprite)
        .Field("scratchLeftSprite", &Self::scratchLeftSprite)
        .Field("scratchRightSprite", &Self::scratchRightSprite)
        .Field("movementCurve", &Self::movementCurve)
        .Field("scaleInCurve", &Self::scaleInCurve)
        .Field("scaleOutCurve", &Self::scaleOutCurve)
        .Field("maxTickStep", &Self::maxTickStep);
}

// A type outside the five cases gives null, and a listed type gives whatever the data set, which
// may be empty too. A new request type needs its own case, or it gets no icon.
Asset<Sprite> DjNoteConfig::SpriteFor(DjControlType type) const {
    switch (type) {
        case DjControlType::Pitch: return pitchSprite;
        case DjControlType::Volume: return volumeSprite;
        case DjControlType::Speed: return speedSprite;
        case DjControlType::ScratchLeft: return scratchLeftSprite;
        case DjControlType::ScratchRight: return scratchRightSprite;
        default: return nullptr;
    }
}

}  // namespace fernwick
