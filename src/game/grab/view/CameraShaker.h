#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Jolts the head when the player is hit. The object must rest at its parent's origin.
class CameraShaker final : public Component {
public:
    static void Describe(Schema<CameraShaker>& schema);

    void Shake();

private:
    Ref<SceneObject> _head;
    float _shakeDuration = 0.5f;  ///< Seconds, and as many again to settle.
    float _shakeStrength = 1;     ///< Metres.
};

}  // namespace fernwick
