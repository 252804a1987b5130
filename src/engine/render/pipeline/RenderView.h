#pragma once

#include "engine/render/pipeline/Frustum.h"

namespace engine {

class Camera;

/// What a picture is being drawn from. For the off-screen and overlay passes it has no camera, and maps pixels of the
/// screen, counted from the bottom left, straight to the target.
struct RenderView {
    Camera* camera = nullptr;
    Vec3 position;
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    Vec3 forward{0, 0, 1};
    Mat4 worldToView{1};
    Mat4 projection{1};
    Frustum frustum;
    Vec2 size;                 ///< Of the finished picture, in pixels.
    uint32_t layerMask = ~0u;  ///< One bit for each layer that is drawn.
};

}  // namespace engine
