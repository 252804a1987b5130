/*
 * Builds a pose from weighted sums: `AddClip` gathers values and weights per channel, then
 * `OverrideLayer` or `AddLayer` folds them into the pose through `FinishLayer`, which clears them
 * for the next layer. `Begin` resets only the pose, so added clips must be closed by a layer call
 * before it.
 */
#include "engine/animation/playback/PoseMixer.h"

namespace engine {
namespace {

Vec4 Unit(Vec4 rotation) { return rotation / std::sqrt(Dot(rotation, rotation)); }

/// A rotation has two quaternions, and only the nearer one blends the short way round.
float SignTowards(Vec4 reference, Vec4 rotation) { return Sign(Dot(reference, rotation)); }

}  // namespace

int PoseMixer::AddChannel(TrackKind kind, Vec4 restValue) {
    _channels.push_back({.value = restValue, .rest = restValue, .kind = kind});
    return int(_channels.size()) - 1;
}

void PoseMixer::Begin() {
    for (Channel& channel : _channels) channel.value = channel.rest;
}

void PoseMixer::AddClip(const AnimationClip& clip, std::span<const int> channels, float time, float weight) {
    clip.Sample(time, [&](size_t track, Vec4 value) {
        if (channels[track] == NoChannel) return;
        Channel& channel = _channels[channels[track]];
        channel.sum +=
            value * (channel.kind == TrackKind::Rotation ? weight * SignTowards(channel.sum, value) : weight);
        channel.weight += weight;
    });
}

template <class Combine>
void PoseMixer::FinishLayer(float weight, std::span<const float> mask, Combine combine) {
    for (size_t i = 0; i < _channels.size(); ++i) {
        Channel& channel = _channels[i];
        if (channel.weight == 0) continue;
        if (const float share = weight * mask[i]; share > 0) {
            // The remainder is the part left to the pose below: clips weighing 0.6 in a layer at
            // 0.5, unmasked, leave 0.7, so overriding a 10 with a 20 gives 7 + 6 = 13.
            channel.value = combine(channel, channel.sum * share, 1 - channel.weight * share);
        }
        channel.sum = Vec4(0);
        channel.weight = 0;
    }
}

void PoseMixer::OverrideLayer(float weight, std::span<const float> mask) {
    FinishLayer(weight, mask, [](const Channel& channel, Vec4 layer, float remainder) {
        if (channel.kind != TrackKind::Rotation) return channel.value * remainder + layer;
        return Unit(channel.value * (remainder * SignTowards(layer, channel.value)) + layer);
    });
}

void PoseMixer::AddLayer(float weight, std::span<const float> mask) {
    FinishLayer(weight, mask, [](const Channel& channel, Vec4 layer, float remainder) {
        // What the clips leave over counts as a scale of 1, so a scale of 2 at weight 0.5
        // multiplies by 1.5.
        if (channel.kind == TrackKind::Scale) return channel.value * (layer + remainder);
        if (channel.kind != TrackKind::Rotation) return channel.value + layer;
        // For rotations the remainder goes to the identity, with the sign that blends the short
        // way.
        layer.w += remainder * Sign(layer.w);
        return Unit(ToKey(ToRotation(channel.value) * ToRotation(layer)));
    });
}

}  // namespace engine
