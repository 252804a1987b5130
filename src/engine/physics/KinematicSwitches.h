#pragma once

#include <cstdint>

namespace engine {

/// How many times any rigid body has gone from kinematic to dynamic or back since the program began: an answer worked
/// out from bodies' kinds holds while this stays the same.
uint32_t KinematicSwitches();

}  // namespace engine
