/*
 * Adds secondary motion to finished frames in two passes. Hands are first dragged against the
 * speed of the arms; then each control with a natural lag is replaced by a spring that chases it.
 * The order matters, because the drag itself is then smoothed and delayed along with the keys.
 */
#include "bake/clips/FollowThrough.h"

namespace bake::clips {
namespace {

// Below 1 the spring overshoots: at 0.5 it passes a sudden new target by about 16 percent before
// it settles.
constexpr float Damping = 0.5f;
constexpr float WristDragSeconds = 0.045f;
constexpr float MaxWristDrag = 22;

std::vector<float> Column(std::span<const Controls> frames, const std::string& control) {
    std::vector<float> values;
    for (const Controls& frame : frames) values.push_back(ValueOf(frame, control));
    return values;
}

void Trail(std::span<Controls> frames, const std::string& control, float frameTime, bool loop, float lag) {
    const std::vector<float> keyed = Column(frames, control);
    // Behind a target moving at a steady speed, this spring trails by exactly `lag` seconds. A lag
    // of 0.05 gives a stiffness of 20.
    const float stiffness = 2 * Damping / lag;
    // Keeps stiffness times step at 0.25 or less, so that the integration stays stable. At 30
    // frames a second and a stiffness of 20, that takes 3 steps a frame.
    const int steps = CeilToInt(4 * frameTime * stiffness);
    const float step = frameTime / steps;

    float value = keyed.front();
    float velocity = 0;
    // A loop is run through until the spring has forgotten that it started at rest.
    const int passes = loop ? 1 + CeilToInt(1 / (frameTime * (frames.size() - 1))) : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t frame = 1; frame < frames.size(); ++frame) {
            for (int i = 1; i <= steps; ++i) {
                const float target = Lerp(keyed[frame - 1], keyed[frame], float(i) / steps);
                velocity += (Square(stiffness) * (target - value) - 2 * Damping * stiffness * velocity) * step;
                value += velocity * step;
            }
            frames[frame][control] = value;
        }
    }
    // The last frame repeats the first, so both must hold the same value or the loop would jump.
    if (loop) frames.front()[control] = value;
}

void Drag(std::span<Controls> frames, const std::string& leader, const std::string& follower, float gain, bool loop) {
    const std::vector<float> leading = Column(frames, leader);
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        // In a loop the frame before the first is the last but one, since the last is a copy of
        // the first. Otherwise the first frame has no drag.
        const size_t previous = frame > 0 ? frame - 1 : loop ? frames.size() - 2 : 0;
        const float drag = gain * (leading[frame] - leading[previous]);
        // Slow drag passes almost unchanged, while a fast swing levels off below 22 degrees.
        AddTo(frames[frame], follower, MaxWristDrag * std::tanh(drag / MaxWristDrag));
    }
}

}  // namespace

void AddFollowThrough(std::span<Controls> frames, float frameTime, bool loop, float looseness) {
    if (looseness <= 0) return;
    // Dividing by the frame time turns a change per frame into a speed, so the drag doesn't depend
    // on the frame rate.
    const float gain = looseness * WristDragSeconds / frameTime;
    for (const Side side : BothSides) {
        const std::string arm = ArmOf(side);
        Drag(frames, arm + ".forward", arm + ".tilt", -gain, loop);
        Drag(frames, arm + ".out", arm + ".wrist", gain, loop);
    }

    const Controls controls = frames.front();
    for (const auto& [control, first] : controls) {
        // The test also keeps a zero lag out of the division in Trail.
        if (const float lag = looseness * NaturalLag(control); lag > 0) Trail(frames, control, frameTime, loop, lag);
    }
}

}  // namespace bake::clips
