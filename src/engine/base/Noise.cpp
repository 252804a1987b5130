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

}  // namespace

float PerlinNoise(float x, float y) {
    // Each floor, each row's hash and the fade across are taken once: the smoke asks for three samples a particle
    // in every step.
    const float floorX = std::floor(x);
    const float floorY = std::floor(y);
    const uint32_t cellX = CellOf(floorX);
    const uint32_t cellY = CellOf(floorY);
    const Vec2 inCell(x - floorX, y - floorY);
    const float fadeX = Fade(inCell.x);
    const auto row = [&](uint32_t up) {
        const uint32_t rowHash = MixBits(cellY + up);
        return LerpUnclamped(Dot(CornerGradient(cellX + rowHash), inCell - Vec2(0, up)),
                             Dot(CornerGradient(cellX + 1 + rowHash), inCell - Vec2(1, up)), fadeX);
    };
    return Clamp01(0.5f + 0.76f * LerpUnclamped(row(0), row(1), Fade(inCell.y)));
}

Vec3 NoiseVector(float time, float seed) {
    return {SignedNoise(time, seed + 0.37f), SignedNoise(time + 0.31f, seed + 17.61f),
            SignedNoise(time + 0.67f, seed + 43.43f)};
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
