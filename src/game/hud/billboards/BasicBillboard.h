#pragma once

#include "game/core/Game.h"

namespace engine {
class Camera;
}

namespace fernwick {

/// Turns its object the way the main camera looks, after everything has moved, so that a sign in the world always
/// shows its face to the player.
class BasicBillboard : public Component {
public:
    static void Describe(Schema<BasicBillboard>& schema);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Ref<engine::Camera> _mainCamera;
};

}  // namespace fernwick
