#include "engine/base/Noise.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/base/Hash.h"

namespace engine {
namespace {

/// The slope through a grid corner, picked by the corner's hash. None lies along an axis, or the noise would go flat
/// for whoever samples along a grid line.
Vec2 CornerGradient(uint32_t cornerHash) {
    constexpr float Long = 0.9238795f;
    constexpr float Short = 0.3826834f;
    static constexpr Vec2 Gradients[] = {{Long, Short},   {Short, Long},   {-Short, Long}, {-Long, Short},
                                         {-Long, -Short}, {-Short, -Long}, {Short, -Long}, {Long, -Short}};
    return Gradients[MixBits(cornerHash) % 8];
}

float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

/// A floored value as a cell number: as FloorToInt gives it, without flooring again.
uint32_t CellOf(float whole) {
    if (std::isnan(whole)) return 0;
    return uint32_t(int(Clamp(double(whole), std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

/// `std::floor` to the bit, zeros' signs included, without the library's call: a float of 2^23 or more is whole
/// already, and so are infinities and NaN.
float Floor(float value) {
    if (!(std::fabs(value) < 8388608.0f)) return value;
    const float truncated = float(int(value));
    if (truncated > value) return truncated - 1;
    return truncated == 0 ? std::copysign(0.0f, value) : truncated;
}

}  // namespace

NoiseLine NoiseLineAt(float y) {
    const float floorY = Floor(y);
    const uint32_t cellY = CellOf(floorY);
    const float inCell = y - floorY;
    return {{MixBits(cellY), MixBits(cellY + 1)}, inCell, Fade(inCell)};
}

float PerlinNoise(float x, const NoiseLine& line) {
    // The floor across and its fade are taken once, and the line's own parts once for all of its samples: the smoke
    // asks for three samples a particle in every step.
    const float floorX = Floor(x);
    const uint32_t cellX = CellOf(floorX);
    const Vec2 inCell(x - floorX, line.inCell);
    const float fadeX = Fade(inCell.x);
    const auto row = [&](uint32_t up) {
        const uint32_t rowHash = line.rowHashes[up];
        return LerpUnclamped(Dot(CornerGradient(cellX + rowHash), inCell - Vec2(0, up)),
                             Dot(CornerGradient(cellX + 1 + rowHash), inCell - Vec2(1, up)), fadeX);
    };
    return Clamp01(0.5f + 0.76f * LerpUnclamped(row(0), row(1), line.fade));
}

float PerlinNoise(float x, float y) { return PerlinNoise(x, NoiseLineAt(y)); }

Vec3 NoiseVector(float time, float seed) { return NoiseVector(time, NoiseSeedOf(seed)); }

NoiseSeed NoiseSeedOf(float seed) {
    return {{NoiseLineAt(seed + 0.37f), NoiseLineAt(seed + 17.61f), NoiseLineAt(seed + 43.43f)}};
}

Vec3 NoiseVector(float time, const NoiseSeed& seed) {
    const auto wobble = [&](float at, const NoiseLine& line) { return PerlinNoise(at, line) * 2 - 1; };
    return {wobble(time, seed.lines[0]), wobble(time + 0.31f, seed.lines[1]), wobble(time + 0.67f, seed.lines[2])};
}

float FractalNoise(Vec2 point, int octaves, float persistence) {
    float sum = 0;
    float total = 0;
    float weight = 1;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += PerlinNoise(point) * weight;
        total += weight;
        weight *= persistence;
        point = point * 2.0f + 19.19f;
    }
    return total > 0 ? sum / total : 0.5f;
}

}  // namespace engine
