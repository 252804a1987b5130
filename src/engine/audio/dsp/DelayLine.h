#pragma once

#include <bit>
#include <vector>

namespace engine {

/// Remembers the last samples written to it.
class DelayLine {
public:
    explicit DelayLine(int longestDelay = 1)
        : _samples(std::bit_ceil(unsigned(longestDelay) + 1)), _mask(unsigned(_samples.size()) - 1) {}

    /// The sample written `delay` writes ago: 1 is the newest.
    float Read(int delay) const { return _samples[(_cursor - unsigned(delay)) & _mask]; }
    void Write(float sample) { _samples[_cursor++ & _mask] = sample; }

private:
    std::vector<float> _samples;
    unsigned _mask;
    unsigned _cursor = 0;
};

}  // namespace engine
