#pragma once

#include "game/core/Game.h"

namespace engine {
class Camera;
}

namespace fernwick {

class HintTarget;

/// The part of the screen in which a marker stands over its target.
struct HintFrame {
    Vec2 margin;                           ///< Shares of the screen's width and height that are left free on each side.
    float depth;                           ///< Metres in front of the camera at which arrows float.
    std::span<const Rect> keepClear = {};  ///< Parts of the screen, in viewport units, where no arrow may sit.
    std::span<const Rect> overhead = {};   ///< Panels along the top, in viewport units, that no badge goes under.
    /// Of the parts to keep clear, the controls that would hide a badge: what lies behind one is pointed at from the
    /// edge instead.
    std::span<const Rect> pointPast = {};
};

/// Puts a marker over its target or, if that is outside the frame, on the frame's edge and pointing at it. An arrow
/// that would sit in a part to keep clear slides along the edge to the nearest place that is clear; a badge near the
/// top comes down until the whole of it is in the picture.
void PlaceHint(HintTarget& marker, const Camera& camera, const HintFrame& frame);

/// A badge stands above what it marks, so high in the frame its ring and its line of text would run off the top of the
/// picture: there it comes down, over the same spot, until they are below the line on which the arrows sit, and below
/// any panel along the top that it would slide under.
void KeepBadgeInPicture(HintTarget& marker, const Camera& camera, const HintFrame& frame);

}  // namespace fernwick
