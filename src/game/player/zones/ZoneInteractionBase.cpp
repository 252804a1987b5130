/*
 * Turns the player's coming and going in an area into a zone that can be used. While enabled it
 * listens to the distance check system; entering registers it with the zone service and leaving
 * takes it out. The service then calls StartInteraction and StopInteraction, which run the
 * subclass's hook first and raise the event after it.
 */
#include "game/player/zones/ZoneInteractionBase.h"

#include "engine/ui/draw/Sprite.h"
#include "game/player/zones/PlayerZoneInteractionService.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

void ZoneInteractionBase::Describe(Schema<ZoneInteractionBase>& schema) {
    schema.Required("playerAgentType", &ZoneInteractionBase::_playerAgentType)
        .Required("area", &ZoneInteractionBase::_area)
        .Field("useSprite", &ZoneInteractionBase::_useSprite);
}

void ZoneInteractionBase::Inject(Container& services) {
    services.Fill(_distanceCheckSystem, _playerZoneInteractionService);
}

void ZoneInteractionBase::OnEnable() {
    const int area = _area->InstanceId();
    _distanceCheckSystem->RegisterEventOnInAreaId(_playerAgentType, area, {this, &ZoneInteractionBase::OnAgentInArea});
    _distanceCheckSystem->RegisterEventOnLeaveAreaId(_playerAgentType, area,
                                                     {this, &ZoneInteractionBase::OnAgentLeaveArea});
}

void ZoneInteractionBase::OnDisable() {
    // Read from the reference itself and not through the area object, as OnEnable does. It has to
    // be the same id that was registered, or the removals match nothing.
    const int area = _area.Handle().id;
    _distanceCheckSystem->RemoveEventOnInAreaId(_playerAgentType, area, {this, &ZoneInteractionBase::OnAgentInArea});
    _distanceCheckSystem->RemoveEventOnLeaveAreaId(_playerAgentType, area,
                                                   {this, &ZoneInteractionBase::OnAgentLeaveArea});
    // Nobody will tell it now when the player leaves.
    if (_playerInZone) OnAgentLeaveArea();
}

void ZoneInteractionBase::StartInteraction() {
    OnInteractionStart();
    InteractionStarted();
}

void ZoneInteractionBase::StopInteraction() {
    OnInteractionStop();
    InteractionStopped();
}

void ZoneInteractionBase::OnAgentInArea() {
    _playerZoneInteractionService->RegisterZoneInteraction(*this);
    _playerInZone = true;
    PlayerInZoneChanged(true);
}

void ZoneInteractionBase::OnAgentLeaveArea() {
    // Comes before the flag is cleared: if this zone is active, the service stops the interaction
    // in this call, so the stop hook still sees PlayerInZone as true.
    _playerZoneInteractionService->UnregisterZoneInteraction(*this);
    _playerInZone = false;
    PlayerInZoneChanged(false);
}

}  // namespace fernwick
