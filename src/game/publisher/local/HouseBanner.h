#pragma once

#include "game/core/Game.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace fernwick {

struct BannerStyle;

/// The strip that `HouseAds` shows as its banner.
class HouseBanner final : public Component {
public:
    static void Describe(Schema<HouseBanner>& schema);

    void SetStyle(const BannerStyle& style);

private:
    Ref<RectTransform> _strip;
    Ref<Image> _background;
};

}  // namespace fernwick
