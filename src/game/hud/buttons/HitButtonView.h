#pragma once

#include "game/player/items/IItem.h"

namespace engine {
class Image;
}

namespace fernwick {

class IHeldItemProvider;

/// Shows the held weapon's icon on the hit button.
class HitButtonView final : public Component {
public:
    static void Describe(Schema<HitButtonView>& schema);

private:
    void Inject(Container& services) override;
    void Start() override;
    void ShowIconOf(Ref<IItem> item);

    Ref<Image> _icon;
    Asset<Sprite> _defaultIcon;

    Ref<IHeldItemProvider> _heldItemProvider;
};

}  // namespace fernwick
