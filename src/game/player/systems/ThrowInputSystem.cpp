/*
 * Routes a press of the throw button to one of two throws. Whoever is being carried goes first,
 * and the held item is asked only when nobody is.
 */
#include "game/player/systems/ThrowInputSystem.h"

#include "game/player/hands/IActorCarryService.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/player/input/IPlayerInputFacade.h"
#include "game/player/systems/WorldInteractionSuppressor.h"

namespace fernwick {

void ThrowInputSystem::Inject(Container& services) {
    services.Fill(_heldItemProvider, _playerInputFacade, _worldInteractionSuppressor);
    // May be null, unlike the services above, so each use has to check it.
    _actorCarryService = services.TryResolve<IActorCarryService>();
}

void ThrowInputSystem::Initialize() { _playerInputFacade->ThrowPressed.Add(this, &ThrowInputSystem::OnThrowPressed); }

void ThrowInputSystem::Dispose() { _playerInputFacade->ThrowPressed.RemoveAll(this); }

void ThrowInputSystem::OnThrowPressed() {
    if (_worldInteractionSuppressor->IsSuppressed()) return;
    // Returning here keeps one press from also throwing the held item.
    if (_actorCarryService && _actorCarryService->IsCarrying()) return _actorCarryService->Throw();
    if (const Ref<IItem> item = _heldItemProvider->HeldItem(); item && item->Throwable()) item->Throwable()->Throw();
}

}  // namespace fernwick
