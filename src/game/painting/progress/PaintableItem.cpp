/*
 * Makes the container a required field, since `Available` reads it without a null check.
 */
#include "game/painting/progress/PaintableItem.h"

namespace fernwick {

void PaintableItem::Describe(Schema<PaintableItem>& schema) {
    schema.Required("paintableContainer", &PaintableItem::_paintableContainer);
}

}  // namespace fernwick
