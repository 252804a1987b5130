#pragma once

#include <optional>

#include "soak/Bot.h"
#include "soak/Purpose.h"

namespace fernwick::soak {

/// Into the cabin that a toilet stands in: a shut cabin is opened by the knob on its door first, then from the
/// restroom's floor in through the doorway, straight up to the bowl. What the purpose's step comes to while the player
/// is still on the way there; none once the player stands in the doorway.
std::optional<Progress> IntoTheCabin(Bot& bot, const SceneObject& toilet);

}  // namespace fernwick::soak
