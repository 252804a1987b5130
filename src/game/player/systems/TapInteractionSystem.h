#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"

namespace fernwick {

class IPlayerInputFacade;
class ItemFinderService;
class WorldInteractionSuppressor;

/// A tap on the item that is looked at does what the grab button would. Any other tap does nothing.
class TapInteractionSystem final : public Service {
    void Inject(Container& services) override;
    void Initialize() override;
    void Dispose() override;
    void OnWorldTapped(Vec2 screenPosition);

    Ref<ItemFinderService> _itemFinderService;
    Ref<IPlayerInputFacade> _playerInputFacade;
    Ref<WorldInteractionSuppressor> _worldInteractionSuppressor;
};

}  // namespace fernwick
