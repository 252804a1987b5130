/*
 * Lets a tap on the screen interact with an item, under the same suppression as the buttons. The
 * tap is resolved to an item by its screen point, and nothing is kept between taps.
 */
#include "game/player/systems/TapInteractionSystem.h"

#include "game/player/finder/ItemFinderService.h"
#include "game/player/input/IPlayerInputFacade.h"
#include "game/player/systems/WorldInteractionSuppressor.h"

namespace fernwick {

void TapInteractionSystem::Inject(Container& services) {
    services.Fill(_itemFinderService, _playerInputFacade, _worldInteractionSuppressor);
}

void TapInteractionSystem::Initialize() {
    _playerInputFacade->WorldTapped.Add(this, &TapInteractionSystem::OnWorldTapped);
}

void TapInteractionSystem::Dispose() { _playerInputFacade->WorldTapped.RemoveAll(this); }

void TapInteractionSystem::OnWorldTapped(Vec2 screenPosition) {
    if (_worldInteractionSuppressor->IsSuppressed()) return;
    const Ref<IItem> item = _itemFinderService->TryFindItemAtScreenPoint(screenPosition);
    // Both lookups must agree: a tap on an item at the edge of the screen is ignored while the
    // player looks at another.
    if (!item || item != _itemFinderService->LookAtItem()) return;
    if (const Ref<IInteractable> interactable = item->Interactable()) interactable->Interact();
}

}  // namespace fernwick
