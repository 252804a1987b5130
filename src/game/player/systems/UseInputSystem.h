#pragma once

#include "engine/scene/services/Service.h"
#include "game/player/items/IItem.h"

namespace fernwick {

class IHeldItemProvider;
class IPlayerInputFacade;
class ItemFinderService;
class PlayerZoneInteractionService;

/// The use button: works on what is looked at, or else does what the place offers, or else uses the held item; a place
/// may leave the button to what the hand holds.
class UseInputSystem final : public Service {
    void Inject(Container& services) override;
    void Initialize() override;
    void Dispose() override;
    void OnUsePressed();
    void OnUseReleased();
    void OnItemDropped();
    /// A place's own action that the held item takes the use button from.
    bool PlaceGivesWay() const;

    Ref<IHeldItemProvider> _heldItemProvider;
    Ref<IPlayerInputFacade> _playerInputFacade;
    Ref<ItemFinderService> _itemFinderService;
    Ref<PlayerZoneInteractionService> _playerZoneInteractionService;

    Ref<IExternalUsable> _externalUsable;  ///< The target in use, even after the player has looked away.
    bool _isBeginningExternalUse = false;
    bool _placeGaveWay = false;  ///< The press went to the held item rather than the place's action.
};

}  // namespace fernwick
