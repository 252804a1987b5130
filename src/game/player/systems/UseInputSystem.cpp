/*
 * Gives each press of the use button to one taker: the looked-at target, the held item or the
 * place. The choice is kept in `_externalUsable` and `_placeGaveWay`, so that the release stops
 * what the press began, wherever the player looks by then. Dropping an item counts as a release,
 * except while a target is just beginning its use.
 */
#include "game/player/systems/UseInputSystem.h"

#include "engine/base/Log.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/player/input/IPlayerInputFacade.h"
#include "game/player/zones/PlayerZoneInteractionService.h"

namespace fernwick {

void UseInputSystem::Inject(Container& services) {
    services.Fill(_heldItemProvider, _playerInputFacade, _itemFinderService, _playerZoneInteractionService);
}

void UseInputSystem::Initialize() {
    _playerInputFacade->UsePressed.Add(this, &UseInputSystem::OnUsePressed);
    _playerInputFacade->UseReleased.Add(this, &UseInputSystem::OnUseReleased);
    _heldItemProvider->ItemDropped.Add(this, &UseInputSystem::OnItemDropped);
}

void UseInputSystem::Dispose() {
    _playerInputFacade->UsePressed.RemoveAll(this);
    _playerInputFacade->UseReleased.RemoveAll(this);
    _heldItemProvider->ItemDropped.RemoveAll(this);
}

void UseInputSystem::OnUsePressed() {
    if (const Ref<IItem> target = _itemFinderService->LookAtItem(); target && target->ExternalUsable()) {
        _externalUsable = target->ExternalUsable();
        // Beginning may make the hand drop its item, which calls OnItemDropped before BeginUse
        // returns. Without the flag that drop would count as a release and clear the target just
        // set.
        _isBeginningExternalUse = true;
        Guarded("IExternalUsable::BeginUse", [this] { _externalUsable->BeginUse(); });
        _isBeginningExternalUse = false;
    } else if (const Ref<IUsable> usable = _heldItemProvider->HeldUsable(); usable && PlaceGivesWay()) {
        _placeGaveWay = true;
        usable->BeginUse();
    } else if (!_playerZoneInteractionService->TryStartInteraction()) {
        if (usable) usable->BeginUse();
    }
}

void UseInputSystem::OnUseReleased() {
    // Cleared before StopUse, so a drop that comes out of that call cannot stop the target twice.
    if (const Ref<IExternalUsable> target = std::exchange(_externalUsable, nullptr)) return target->StopUse();
    // What the place does was never begun, and its stop would end a clip of the hand's.
    if (!std::exchange(_placeGaveWay, false)) _playerZoneInteractionService->TryStopInteraction();
    // Also reached when the place took the press, so a usable can be stopped without having begun.
    if (const Ref<IUsable> usable = _heldItemProvider->HeldUsable()) usable->StopUse();
}

bool UseInputSystem::PlaceGivesWay() const {
    const Ref<IZoneInteraction> zone = _playerZoneInteractionService->ActiveZoneInteraction();
    return zone && zone->GivesWayToTheHand();
}

void UseInputSystem::OnItemDropped() {
    if (!_isBeginningExternalUse) return OnUseReleased();
    // The target is making room for its tool. It stays in use, so that the release reaches it.
    if (const Ref<IUsable> usable = _heldItemProvider->HeldUsable()) usable->StopUse();
}

}  // namespace fernwick
