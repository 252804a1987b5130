#pragma once

#include <string>
#include <vector>

#include "engine/render/texture/Bitmap.h"

namespace inspect {

struct StripOptions {
    std::string subject;               ///< The address of a prefab or model.
    std::vector<std::string> motions;  ///< Each a state of the subject's controller, or the address of a clip.
    std::vector<engine::Vec2> angles{{40, 10}};
    int frames = 8;
    int tile = 230;
};

/// A row of evenly timed pictures for each motion and angle, all in one framing. Needs an `Engine`.
engine::Bitmap MakeFilmStrip(const StripOptions& options);

}  // namespace inspect
