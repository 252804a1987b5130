/*
 * Puts a tool from the target's selection into the player's hand, then passes the start and end of
 * use on to whatever usable the hand holds. Touch presses come in through the same BeginUse and
 * StopUse. A single tween holds a start that still waits for a freshly grabbed tool.
 */
#include "game/player/items/tools/ExternalToolUsable.h"

#include "engine/scene/Tweens.h"
#include "engine/ui/draw/Sprite.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/player/items/tools/PickupTypesSelection.h"
#include "game/player/items/tools/ToolPickupService.h"

namespace fernwick {

void ExternalToolUsable::Describe(Schema<ExternalToolUsable>& schema) {
    schema.Required("tools", &ExternalToolUsable::_tools)
        .Field("useSprite", &ExternalToolUsable::_useSprite)
        .Field("toolUseDelayAfterGrab", &ExternalToolUsable::_toolUseDelayAfterGrab);
}

void ExternalToolUsable::Inject(Container& services) {
    services.Fill(_heldItemProvider, _itemFinderService, _toolPickupService);
}

void ExternalToolUsable::SetUseSprite(Asset<Sprite> sprite) {
    if (sprite == _useSprite) return;
    _useSprite = std::move(sprite);
    UseChanged();
}

bool ExternalToolUsable::IsRequiredToolHeld() const { return _toolPickupService->IsHoldingOneOf(*_tools); }

void ExternalToolUsable::BeginUse() {
    _useDelayTween.Kill();
    // A tool that the selection hands out or merely accepts starts at once. Only a fresh grab, for
    // which Pickup returns true, goes on to the delay below.
    if (IsRequiredToolHeld() || !_toolPickupService->Pickup(_tools->Pickups())) return BeginToolUse();
    _useDelayTween = Tweens::DelayedCall(this, _toolUseDelayAfterGrab, [this] { BeginToolUse(); });
}

void ExternalToolUsable::StopUse() {
    // Letting go during the delay cancels the waiting start; otherwise the tool would begin after
    // the press had ended.
    _useDelayTween.Kill();
    if (const Ref<IUsable> usable = _heldItemProvider->HeldUsable()) usable->StopUse();
}

bool ExternalToolUsable::Hovering() const {
    const Ref<IItem> item = _itemFinderService->LookAtItem();
    return item && item->ExternalUsable() == this;
}

void ExternalToolUsable::BeginToolUse() {
    if (const Ref<IUsable> usable = _heldItemProvider->HeldUsable()) usable->BeginUse();
}

}  // namespace fernwick
