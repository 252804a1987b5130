/*
 * The basic operations on stereo frames: mixing, scaling, measuring, fading and closing loops.
 * They change the buffers they are given in place, and the loop functions leave exactly `length`
 * frames.
 */
#include "bake/sound/synth/Samples.h"

namespace bake {
namespace {

// `b` must be at least as long as `a`.
double Product(std::span<const Stereo> a, std::span<const Stereo> b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += (a[i] * b[i]).Mono();
    return sum;
}

}  // namespace

Stereo PanGains(float pan) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    // The centre leaves both sides at 1, and the squares add up to 2 at any position; hard right
    // is 0 and 1.41.
    return {std::sqrt(1 - pan), std::sqrt(1 + pan)};
}

void MixInto(Samples& target, std::span<const Stereo> sound, size_t start, Stereo gain) {
    // Growing may move the target's memory, so `sound` must not be a view into it.
    target.resize(std::max(target.size(), start + sound.size()));
    for (size_t i = 0; i < sound.size(); ++i) target[start + i] += sound[i] * gain;
}

void Scale(std::span<Stereo> sound, float gain) {
    for (Stereo& frame : sound) frame = frame * gain;
}

float Peak(std::span<const Stereo> sound) {
    float peak = 0;
    for (const Stereo& frame : sound) peak = std::max(peak, frame.Peak());
    return peak;
}

// Slides a window along and keeps its highest energy. The division is by the full window even for
// shorter sounds, so a steady 25 milliseconds in a window of 50 read 0.71 of their level.
float Loudness(std::span<const Stereo> sound, float windowSeconds) {
    const size_t window = FramesIn(windowSeconds);
    double energy = 0;
    double most = 0;
    for (size_t i = 0; i < sound.size(); ++i) {
        energy += (sound[i] * sound[i]).Mono();
        if (i >= window) energy -= (sound[i - window] * sound[i - window]).Mono();
        most = std::max(most, energy);
    }
    return float(std::sqrt(most / double(window)));
}

void FadeOut(std::span<Stereo> sound, size_t frames) {
    frames = std::min(frames, sound.size());
    for (size_t i = 0; i < frames; ++i)
        sound[sound.size() - 1 - i] = sound[sound.size() - 1 - i] * (float(i) / float(frames));
}

void TrimTail(Samples& sound) {
    // This is 60 dB below the peak. In a silent sound the floor is 0 and nothing is below it, so
    // no frame is removed.
    const float floor = Peak(sound) / 1000;
    while (!sound.empty() && sound.back().Peak() < floor) sound.pop_back();
    FadeOut(sound, std::min(FramesIn(0.005), sound.size() / 4));
}

void BlendIntoLoop(Samples& sound, size_t length) {
    // The sound must reach at least to `length`. The start becomes pure tail, which carries on
    // from the loop's last frame.
    const std::span<const Stereo> tail = std::span(sound).subspan(length, std::min(sound.size() - length, length));
    const std::span<Stereo> head = std::span(sound).first(tail.size());

    // Two stretches of noise add up by power and two of a tone by amplitude; their likeness tells which we have.
    const double energy = std::sqrt(Product(head, head) * Product(tail, tail));
    // Halfway, a likeness of 1 needs no boost and one of 0 needs 1.41. The limit of -0.5 caps it
    // at 2; at -1 the root would be 0.
    const float likeness = energy > 0 ? std::max(float(Product(head, tail) / energy), -0.5f) : 0.0f;
    for (size_t i = 0; i < head.size(); ++i) {
        const float in = float(i) / float(head.size());
        const float out = 1 - in;
        head[i] = (head[i] * in + tail[i] * out) * (1 / std::sqrt(in * in + out * out + 2 * likeness * in * out));
    }
    sound.resize(length);
}

void WrapIntoLoop(Samples& sound, size_t length) {
    // With a length of 100, frame 250 lands on frame 50. The length must not be 0.
    for (size_t i = length; i < sound.size(); ++i) sound[i % length] += sound[i];
    sound.resize(length);
}

}  // namespace bake
