#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"

namespace fernwick {

class Pickup;

/// Tells of every grab, for those who wait for a kind of item and not for one in particular.
class PickupsLogic final : public Service {
public:
    Event<Pickup&> OnPickupGrabbed;

    void NotifyGrabbed(Pickup& pickup) const { OnPickupGrabbed(pickup); }
};

}  // namespace fernwick
