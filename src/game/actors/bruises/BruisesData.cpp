/*
 * Lists for the schema the settings of a bruise's look and of the bones and face shapes that swell
 * with hits.
 */
#include "game/actors/bruises/BruisesData.h"

#include "game/actors/sitting/AnimatorForceTransformKey.h"

namespace fernwick {

void BruisesData::Describe(Schema<BruisesData>& schema) {
    schema.Extends<Record>()
        .Field("colors", &BruisesData::_colors)
        .Field("size", &BruisesData::_size)
        .Field("count", &BruisesData::_count)
        .Field("maxOffset", &BruisesData::_maxOffset);
}

// Hits and RotationOffset are left out, here and for the shape's Hits below: they are running
// state that starts at zero, not settings.
void BruiseBone::Describe(Schema<BruiseBone>& schema) {
    schema.Field("bone", &BruiseBone::_bone)
        .Field("distance", &BruiseBone::_distance)
        .Field("scaleRange", &BruiseBone::_scaleRange)
        .Field("rotationRange", &BruiseBone::_rotationRange)
        .Field("hitsToGrow", &BruiseBone::_hitsToGrow);
}

void BruiseShape::Describe(Schema<BruiseShape>& schema) {
    schema.Field("blendshape", &BruiseShape::_blendshape)
        .Field("point", &BruiseShape::_point)
        .Field("distance", &BruiseShape::_distance)
        .Field("hitsToGrow", &BruiseShape::_hitsToGrow);
}

}  // namespace fernwick
