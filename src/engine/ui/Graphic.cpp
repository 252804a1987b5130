/*
 * Lists for the schema the fields of shadows, strokes and graphics, by name and member pointer.
 */
#include "engine/ui/Graphic.h"

namespace engine {

void UiShadow::Describe(Schema<UiShadow>& schema) {
    schema.Field("color", &UiShadow::color)
        .Field("offset", &UiShadow::offset)
        .Field("blur", &UiShadow::blur)
        .Field("spread", &UiShadow::spread);
}

void UiStroke::Describe(Schema<UiStroke>& schema) {
    schema.Field("color", &UiStroke::color).Field("width", &UiStroke::width);
}

void Graphic::Describe(Schema<Graphic>& schema) {
    // The tree's raycast pads a node's rectangle by the last of these, and skips graphics that are
    // no raycast target.
    schema.Field("color", &Graphic::_color)
        .Field("shade", &Graphic::_shade)
        .Field("raycastTarget", &Graphic::_raycastTarget)
        .Field("raycastPadding", &Graphic::_raycastPadding);
}

}  // namespace engine
