#pragma once

#include <span>
#include <vector>

#include "engine/animation/clips/AnimationClip.h"

namespace engine {

/// Mixes clips into one pose, layer by layer. A pose is a list of channels, each one position, rotation, scale or
/// number. Where the clips of a layer leave a channel alone, wholly or in part, the layers below show through.
class PoseMixer {
public:
    static constexpr int NoChannel = -1;

    int AddChannel(TrackKind kind, Vec4 restValue);
    Vec4 Value(int channel) const { return _channels[channel].value; }
    int ChannelCount() const { return int(_channels.size()); }

    /// Goes back to the rest pose.
    void Begin();

    /// `channels` says where each track of the clip goes. The weights of a layer's clips add up to at most 1.
    void AddClip(const AnimationClip& clip, std::span<const int> channels, float time, float weight);

    /// Lays the clips added since the last layer over the pose. `mask` has a weight for each channel.
    void OverrideLayer(float weight, std::span<const float> mask);
    /// Adds them to the pose instead: positions and numbers are summed, rotations and scales multiplied.
    void AddLayer(float weight, std::span<const float> mask);

private:
    struct Channel {
        Vec4 value;
        Vec4 sum;
        Vec4 rest;
        float weight = 0;
        TrackKind kind;
    };

    template <class Combine>
    void FinishLayer(float weight, std::span<const float> mask, Combine combine);

    std::vector<Channel> _channels;
};

}  // namespace engine
