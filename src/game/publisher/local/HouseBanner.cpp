/*
 * Docks the banner strip to the top or bottom edge and colours its background.
 */
#include "game/publisher/local/HouseBanner.h"

#include "engine/ui/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/publisher/providers/IAdMediation.h"

namespace fernwick {

void HouseBanner::Describe(Schema<HouseBanner>& schema) {
    schema.Required("strip", &HouseBanner::_strip).Required("background", &HouseBanner::_background);
}

void HouseBanner::SetStyle(const BannerStyle& style) {
    const float edge = style.atTop ? 1 : 0;
    // A given width uses a centred anchor point, so a size of 320 means 320; otherwise the anchors
    // span the parent and the 0 adds nothing.
    _strip->SetAnchors(style.width ? Rect{0.5f, edge, 0, 0} : Rect{0, edge, 1, 0});
    _strip->SetPivot({0.5f, edge});
    _strip->SetSizeDelta({style.width.value_or(0), _strip->SizeDelta().y});
    _background->SetColor(style.background.value_or(Color::Clear));
}

}  // namespace fernwick
