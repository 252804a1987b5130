#pragma once

#include "bake/clips/Controls.h"

namespace bake::clips {

enum class WaveShape {
    Sine,    ///< Between -1 and 1, starting at 0 and rising.
    Dip,     ///< 1 at the start of each period, rolling smoothly to 0 in the middle.
    Bounce,  ///< 0 at the start of each period, arching to 1 in the middle like a ball.
    Pulse,   ///< Shoots to 1 at the start of each period, and dies away.
    Square,  ///< Like Sine, but it snaps across and holds.
    Drift,   ///< Wanders between -1 and 1, with a turn about once a period.
};

/// An oscillator that is added to one control.
struct Wave {
    std::string control;
    WaveShape shape = WaveShape::Sine;
    float size = 0;
    float period = 0;            ///< Seconds; 0 for the whole clip. In a loop it is rounded so as to fit.
    float phase = 0;             ///< The share of a period by which it is late.
    std::optional<Vec2> during;  ///< It swells and fades between these two times.

    float ValueAt(float time, float clipLength, bool loop) const;
};

}  // namespace bake::clips
