#pragma once

#include <string>
#include <vector>

#include "engine/render/texture/Bitmap.h"

namespace inspect {

struct SheetOptions {
    /// Addresses of prefabs or models, or folders of them.
    std::vector<std::string> subjects;
    int tile = 0;     ///< Pixels along a side of each view; 0 to suit the number of subjects.
    int columns = 0;  ///< Of subjects; 0 likewise.
    /// Yaw and pitch of each view. At 0, 0 the camera stands on the subject's +Z side, which is its front.
    std::vector<engine::Vec2> angles{{30, 15}, {-90, 5}, {200, 35}};
    std::string focus;  ///< The name of an object within the subject to fill the picture with.
    float radius = 0;   ///< Metres to show around the focus; 0 for all that it draws.
    int detailLevel = 0;
    float seconds = 0;  ///< To let particles and animation run first.
    bool club = false;  ///< In the dim, coloured light of the hall instead of the studio's.
};

/// Draws each subject by itself from several sides, with its name, size and triangles below. Only the engine's
/// components are built, and nothing falls, so any prefab can be shown without the services that it needs in the club.
/// A subject that cannot be built is logged as an error and shown as an empty cell. Needs an `Engine`.
engine::Bitmap MakeContactSheet(const SheetOptions& options);

}  // namespace inspect
