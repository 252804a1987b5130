/*
 * Base for zones whose use is tied to an area. It does the registering and the events, and leaves
 * a subclass to fill in OnInteractionStart and OnInteractionStop.
 */
#pragma once

#include "game/core/enums/TypeKeys.h"
#include "game/player/zones/IZoneInteraction.h"

namespace fernwick {

class DistanceCheckArea;
class DistanceCheckSystem;
class PlayerZoneInteractionService;

/// Offers an action on the use button while the player is in its area.
class ZoneInteractionBase : public Component, public IZoneInteraction {
public:
    static void Describe(Schema<ZoneInteractionBase>& schema);

    bool PlayerInZone() const override { return _playerInZone; }
    const Ref<DistanceCheckArea>& Area() const { return _area; }
    Asset<Sprite> UseSprite() const override { return _useSprite; }
    void StartInteraction() override;
    void StopInteraction() override;

protected:
    // An override has to call this one too, or OnEnable has no system to register with.
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnInteractionStart() = 0;
    // Leaving the area also ends up here if the zone is the active one, so it has to cope with
    // nothing having been started.
    virtual void OnInteractionStop() = 0;

private:
    void OnAgentInArea();
    void OnAgentLeaveArea();

    CheckAgentType _playerAgentType;
    Ref<DistanceCheckArea> _area;
    Asset<Sprite> _useSprite;

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<PlayerZoneInteractionService> _playerZoneInteractionService;
    bool _playerInZone = false;
};

}  // namespace fernwick
