#include "game/player/systems/InteractionInputSystem.h"

#include "game/grab/hand/HandsGrabber.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/hands/IActorCarryService.h"
#include "game/player/input/IPlayerInputFacade.h"
#include "game/player/systems/WorldInteractionSuppressor.h"

namespace fernwick {

void InteractionInputSystem::Inject(Container& services) {
    services.Fill(_itemFinderService, _playerInputFacade, _handsGrabber, _worldInteractionSuppressor);
    _actorCarryService = services.TryResolve<IActorCarryService>();
}

void InteractionInputSystem::Initialize() {
    _playerInputFacade->GrabPressed.Add(this, &InteractionInputSystem::ProcessInteraction);
}

void InteractionInputSystem::Dispose() { _playerInputFacade->GrabPressed.RemoveAll(this); }

void InteractionInputSystem::ProcessInteraction() {
    if (_worldInteractionSuppressor->IsSuppressed()) return;
    if (const Ref<IItem> item = _itemFinderService->LookAtItem(); item && item->Interactable()) {
        item->Interactable()->Interact();
    } else if (_actorCarryService && _actorCarryService->IsCarrying()) {
        _actorCarryService->Drop();
    } else if (_handsGrabber->IsGrabbed()) {
        _handsGrabber->Drop(HandType::Right, false, true);
    } else {
        OnGrabWithNothing();
    }
}

}  // namespace fernwick
