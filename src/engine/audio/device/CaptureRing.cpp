#include "engine/audio/device/CaptureRing.h"

namespace engine {

void CaptureRing::Write(std::span<const float> samples) {
    int position = _position.load(std::memory_order_relaxed);
    for (const float sample : samples) {
        _samples[position].store(sample, std::memory_order_relaxed);
        position = (position + 1) % Size();
    }
    _position.store(position, std::memory_order_release);
}

void CaptureRing::ReadSamples(int first, std::span<float> samples) const {
    for (float& sample : samples) sample = At(first++);
}

void CaptureRing::Read(int64_t first, std::span<Stereo> frames) const {
    for (Stereo& frame : frames) frame.left = frame.right = At(first++);
}

float CaptureRing::At(int64_t index) const {
    return _samples[(index % Size() + Size()) % Size()].load(std::memory_order_relaxed);
}

}  // namespace engine
