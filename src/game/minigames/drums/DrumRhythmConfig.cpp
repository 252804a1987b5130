/*
 * Binds each setting's name in the record to the member that holds it. Values are stored as
 * written, and limits are applied by the accessors on reading. A stored minimum gap of 0, for
 * instance, reads as 0.05, and a maximum of 0.01 beside it also reads as 0.05.
 */
#include "game/minigames/drums/DrumRhythmConfig.h"

namespace fernwick {

void DrumRhythmConfig::Describe(Schema<DrumRhythmConfig>& schema) {
    using Self = DrumRhythmConfig;
    // The accessors index the lane lists without a check. DrumRhythmController::CheckLanes makes
    // sure that colours and gradients cover every lane, but sounds may be fewer, so a caller must
    // compare the lane with LaneHitSoundCount first.
    schema.Extends<Record>()
        .Field("startDelaySeconds", &Self::_startDelaySeconds)
        .Field("minIntervalSeconds", &Self::_minIntervalSeconds)
        .Field("maxIntervalSeconds", &Self::_maxIntervalSeconds)
        .Field("travelSeconds", &Self::travelSeconds)
        .Field("missMagnitude", &Self::_missMagnitude)
        .Field("perfectFraction", &Self::_perfectFraction)
        .Field("hitLineHoldSeconds", &Self::hitLineHoldSeconds)
        .Field("perfectPoints", &Self::_perfectPoints)
        .Field("goodPoints", &Self::_goodPoints)
        .Field("comboMultiplierTiers", &Self::_comboMultiplierTiers)
        .Field("maxMisses", &Self::maxMisses)
        .Field("movementCurve", &Self::movementCurve)
        .Field("scaleCurve", &Self::scaleCurve)
        .Field("popSeconds", &Self::popSeconds)
        .Field("missFadeSeconds", &Self::missFadeSeconds)
        .Field("popCurve", &Self::popCurve)
        .Field("finishMarkBounceScale", &Self::finishMarkBounceScale)
        .Field("finishMarkRiseDuration", &Self::finishMarkRiseDuration)
        .Field("finishMarkFallDuration", &Self::finishMarkFallDuration)
        .Field("laneNoteColors", &Self::laneNoteColors)
        .Field("laneNoteGradients", &Self::laneNoteGradients)
        .Field("laneHitSounds", &Self::laneHitSounds)
        .Field("musicSound", &Self::musicSound)
        .Field("musicStartVolume", &Self::musicStartVolume)
        .Field("musicMinVolume", &Self::musicMinVolume)
        .Field("musicMaxVolume", &Self::musicMaxVolume)
        .Field("musicPerfectVolumeStep", &Self::musicPerfectVolumeStep)
        .Field("musicMissVolumeStep", &Self::musicMissVolumeStep)
        .Field("musicVolumeLerpSpeed", &Self::musicVolumeLerpSpeed);
}

}  // namespace fernwick
