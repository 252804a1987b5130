#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// A finger that lands on the UI at or below this object still turns the camera.
class CameraDragSurface final : public Component {
public:
    static void Describe(Schema<CameraDragSurface>& schema);
};

}  // namespace fernwick
