#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"

namespace fernwick {

class IActorCarryService;
class IHeldItemProvider;
class IPlayerInputFacade;
class WorldInteractionSuppressor;

/// The throw button: throws the carried guest, or else the held item.
class ThrowInputSystem final : public Service {
    void Inject(Container& services) override;
    void Initialize() override;
    void Dispose() override;
    void OnThrowPressed();

    Ref<IHeldItemProvider> _heldItemProvider;
    Ref<IPlayerInputFacade> _playerInputFacade;
    Ref<IActorCarryService> _actorCarryService;
    Ref<WorldInteractionSuppressor> _worldInteractionSuppressor;
};

}  // namespace fernwick
