#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"

namespace fernwick {

class HandsGrabber;
class IActorCarryService;
class IPlayerInputFacade;
class ItemFinderService;
class WorldInteractionSuppressor;

/// The grab button: acts on what is looked at or, failing that, lets go of what is held.
class InteractionInputSystem final : public Service {
public:
    /// The button was pressed with an empty hand and nothing to act on.
    Event<> OnGrabWithNothing;

private:
    void Inject(Container& services) override;
    void Initialize() override;
    void Dispose() override;
    void ProcessInteraction();

    Ref<ItemFinderService> _itemFinderService;
    Ref<IPlayerInputFacade> _playerInputFacade;
    Ref<HandsGrabber> _handsGrabber;
    Ref<IActorCarryService> _actorCarryService;
    Ref<WorldInteractionSuppressor> _worldInteractionSuppressor;
};

}  // namespace fernwick
