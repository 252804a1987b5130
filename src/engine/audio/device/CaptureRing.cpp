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

// Wrapped once, then walked: a division for every sample made a 1600-sample read cost more than a frame can spare.
void CaptureRing::ReadSamples(int first, std::span<float> samples) const {
    const int size = Size();
    if (size == 0) return;
    int index = (first % size + size) % size;
    for (float& sample : samples) {
        sample = _samples[index].load(std::memory_order_relaxed);
        if (++index == size) index = 0;
    }
}

void CaptureRing::Read(int64_t first, std::span<Stereo> frames) const {
    for (Stereo& frame : frames) frame.left = frame.right = At(first++);
}

float CaptureRing::At(int64_t index) const {
    return _samples[(index % Size() + Size()) % Size()].load(std::memory_order_relaxed);
}

}  // namespace engine
