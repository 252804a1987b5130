#pragma once

#include "engine/scene/services/Service.h"
#include "game/grab/pickups/PickupSet.h"

namespace fernwick {

/// Every pickup that is enabled. They register themselves.
class PickupsRegistry final : public Service, public PickupSet {};

}  // namespace fernwick
