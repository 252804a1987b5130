/*
 * Registers the list of iris colours with the schema as `colors`.
 */
#include "game/actors/face/eyes/EyesColorData.h"

namespace fernwick {

void EyesColorData::Describe(Schema<EyesColorData>& schema) {
    schema.Extends<Record>().Field("colors", &EyesColorData::_colors);
}

}  // namespace fernwick
