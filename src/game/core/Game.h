#pragma once

// Where a header of the game starts: components, and the engine's names as the game's own.
#include "engine/scene/Component.h"

namespace fernwick {
using namespace engine;
}
