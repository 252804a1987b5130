#pragma once

#include "engine/scene/Layers.h"
#include "game/core/Game.h"

namespace fernwick {

/// Draws the hands back from a wall. They reach further than the player's body does, so without this an item that is
/// let go next to a wall would come out on its other side.
class HandClearance final : public Component {
public:
    static void Describe(Schema<HandClearance>& schema);

private:
    void Update() override;

    LayerMask _obstacles;
    Vec3 _probeOrigin;          ///< Metres from the camera; the probe must start inside the player's capsule.
    float _probeRadius = 0.1f;  ///< Metres.
    float _reach = 0.5f;        ///< Metres of room that the hands need.
    float _returnSpeed = 1.5f;  ///< Metres a second. Drawing back takes no time.

    float _retreat = 0;
};

}  // namespace fernwick
