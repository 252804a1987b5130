/*
 * Gives other code the rendered camera, its brain and the rays that aiming starts from. The rays
 * go through the `Camera` found in `Inject`, so they can be asked for only after that.
 */
#include "game/player/camera/PlayerCamera.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/scene/Engine.h"

namespace fernwick {

void PlayerCamera::Describe(Schema<PlayerCamera>& schema) {
    schema.Required("brain", &PlayerCamera::_brain)
        .Required("playerVcam", &PlayerCamera::_playerVcam)
        .Field("jawTransform", &PlayerCamera::_jawTransform);
}

// On a 1920 by 1080 screen this is the ray through (960, 540).
Ray PlayerCamera::ScreenCenterToRay() const { return ScreenPointToRay(Engine::Current().ScreenSize() / 2); }

Ray PlayerCamera::ScreenPointToRay(Vec2 screenPosition) const { return _camera->ScreenPointToRay(screenPosition); }

// Not left until it wakes: others ask for the camera while they wake.
void PlayerCamera::Inject(Container&) { _camera = GetComponent<Camera>(); }

}  // namespace fernwick
