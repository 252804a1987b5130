#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/player/input/touch/ITouchButton.h"
#include "game/player/items/IItem.h"

namespace fernwick {

class IHeldItemProvider;
class ItemFinderService;
class PickupTypesSelection;
class ToolPickupService;

/// A target that is worked on with a tool. Using it, or touching it, hands the player the tool and runs that.
class ExternalToolUsable final : public Component, public IExternalUsable, public ITouchButton {
public:
    static void Describe(Schema<ExternalToolUsable>& schema);

    Asset<Sprite> UseSprite() const override { return _useSprite; }
    /// For a target whose tool changes as it is worked on.
    void SetUseSprite(Asset<Sprite> sprite);
    bool IsRequiredToolHeld() const override;
    void BeginUse() override;
    void StopUse() override;

    bool Hovering() const override;
    bool MustHover() const override { return true; }
    bool AllowCameraMovementOnDrag() const override { return true; }
    void OnPressDown() override { BeginUse(); }
    void OnPressUp() override { StopUse(); }
    void OnDrag(Vec2) override {}

private:
    void Inject(Container& services) override;
    void BeginToolUse();

    Ref<PickupTypesSelection> _tools;
    Asset<Sprite> _useSprite;
    float _toolUseDelayAfterGrab = 0;  ///< Real seconds that a tool just handed over takes to come up.

    Ref<IHeldItemProvider> _heldItemProvider;
    Ref<ItemFinderService> _itemFinderService;
    Ref<ToolPickupService> _toolPickupService;
    Tween _useDelayTween;
};

}  // namespace fernwick
