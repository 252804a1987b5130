#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/pipeline/RenderStats.h"
#include "engine/render/texture/Bitmap.h"

namespace inspect {

struct Viewpoint {
    engine::Vec3 position;
    engine::Vec2 look;  ///< Yaw (0 is north, 90 east) and pitch (positive is down), in degrees.
};

struct ShotOptions {
    std::vector<Viewpoint> views;  ///< None for what the scene's own camera sees.
    std::optional<float> fieldOfView;
    float seconds = 0.5f;  ///< Of play before the first picture; by then the club has faded in.
    bool overlays = true;
};

struct Shot {
    engine::Bitmap picture;  ///< All the views, two to a row.
    std::vector<engine::RenderStats> stats;
};

/// Photographs the scene that is loaded. The main camera itself is moved, and given a moment in each place, because
/// the game wakes, shows and hides things by where that camera is.
Shot TakeShot(const ShotOptions& options);

}  // namespace inspect
