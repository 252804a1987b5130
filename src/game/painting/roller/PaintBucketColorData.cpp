#include "game/painting/roller/PaintBucketColorData.h"

namespace fernwick {

void PaintBucketColorData::Describe(Schema<PaintBucketColorData>& schema) {
    schema.Required("nailBrushMaterial", &PaintBucketColorData::nailBrushMaterial)
        .Required("paintColor", &PaintBucketColorData::paintColor);
}

}  // namespace fernwick
