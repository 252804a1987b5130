#pragma once

#include <span>

#include "bake/clips/Controls.h"

namespace bake::clips {

/// How a key is arrived at.
enum class Arrival {
    Flow,     ///< Passes through without stopping, unless the motion turns round there.
    Linear,   ///< At an even pace.
    Stop,     ///< From rest to rest.
    Fall,     ///< Ever faster, as something dropped.
    Snap,     ///< Fast, then settling.
    Back,     ///< Overshoots and comes back.
    Elastic,  ///< Wobbles about the key.
    Bounce,   ///< Hits the key and rebounds.
    Step,     ///< Holds the earlier value until the last moment.
};

struct Key {
    float time = 0;
    Controls pose;
    Arrival arrival = Arrival::Flow;
};

/// The in-betweens of a clip's keys. A foot that changes its place between two keys is lifted on the way.
class KeyTrack {
public:
    /// The keys are in order of time. Those of a loop start at 0 and end at its length.
    KeyTrack(std::vector<Key> keys, bool loop);

    Controls Sample(float time) const;

private:
    struct Point {
        float time, value;
        Arrival arrival;
        float slope = 0;
    };

    static void SetSlopes(std::span<Point> points, bool loop);
    static float Evaluate(std::span<const Point> points, float time);
    float StepHeight(Side side, float time) const;

    std::vector<Key> _keys;
    std::map<std::string, std::vector<Point>> _curves;
};

}  // namespace bake::clips
