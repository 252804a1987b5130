#pragma once

namespace engine {

/// What was handed to the graphics device for one frame or picture, post-processing included.
struct RenderStats {
    int draws = 0;
    int triangles = 0;
};

}  // namespace engine
