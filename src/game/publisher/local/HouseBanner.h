#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace fernwick {

struct BannerStyle;

/// The strip that `HouseAds` shows as its banner.
class HouseBanner final : public engine::Component {
public:
    static void Describe(engine::Schema<HouseBanner>& schema);

    void SetStyle(const BannerStyle& style);

private:
    engine::Ref<engine::RectTransform> _strip;
    engine::Ref<engine::Image> _background;
};

}  // namespace fernwick
