#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/FrameLoop.h"

namespace engine::bench {

/// The time that each step of the frame loop took in each timed frame, for FERNWICK_FRAME_SECTIONS=FILE: which work the
/// slowest frames did more of than the others. Give the frame loop `Time` as its step timer.
struct FrameSections {
    static void Time(Phase phase, std::string_view tag, double seconds);
    static FrameSections& Of();

    void BeginFrame() {
        frames.emplace_back(tags.size());
        recording = true;
    }
    void EndFrame() { recording = false; }

    /// For each of the slowest frames in a hundred, the steps that took longest beyond their own median, and what no
    /// step took (the clock, the jobs between frames, destroying); then how often each step was the first of those.
    void Write(const std::vector<double>& seconds) const;
    /// A line for each timed frame: its time, then each step's, in microseconds, under a line of the steps' names.
    void WriteTable(const std::vector<double>& seconds, const char* path) const;

    double At(size_t frame, size_t tag) const { return tag < frames[frame].size() ? frames[frame][tag] : 0; }

    /// Compares with a key that only views its tag, so that finding a step allocates nothing.
    struct Less {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return std::pair(a.first, std::string_view(a.second)) < std::pair(b.first, std::string_view(b.second));
        }
    };
    std::map<std::pair<Phase, std::string>, size_t, Less> indices;
    std::vector<std::string> tags;
    std::vector<std::vector<double>> frames;
    bool recording = false;
};

}  // namespace engine::bench
