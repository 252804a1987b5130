#include "game/player/systems/InteractionInputSystem.h"

#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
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
        // Turned to face a wall from close by, the hand reaches through it with what it holds: let go there, that
        // comes back to the player's side rather than falling beyond the wall.
        const Ref<Pickup> pickup = _handsGrabber->GrabbedPickup();
        _handsGrabber->Drop(HandType::Right, false, true);
        if (pickup) _handsGrabber->DrawBackFromScenery(*pickup, HandsGrabber::LetGo::Dropped);
    } else {
        OnGrabWithNothing();
    }
}

}  // namespace fernwick
