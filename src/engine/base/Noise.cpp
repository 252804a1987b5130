#include "engine/base/Noise.h"

#include <cstdint>

#include "engine/base/Hash.h"

namespace engine {
namespace {

/// The height, at an offset from a grid corner, of the slope that passes through that corner.
float CornerSlope(uint32_t x, uint32_t y, Vec2 offset) {
    constexpr float Long = 0.9238795f;
    constexpr float Short = 0.3826834f;
    // None lies along an axis, or the noise would go flat for whoever samples along a grid line.
    static constexpr Vec2 Gradients[] = {{Long, Short},   {Short, Long},   {-Short, Long}, {-Long, Short},
                                         {-Long, -Short}, {-Short, -Long}, {Short, -Long}, {Long, -Short}};
    return Dot(Gradients[MixBits(x + MixBits(y)) % 8], offset);
}

float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

float PerlinNoise(float x, float y) {
    const auto cellX = uint32_t(FloorToInt(x));
    const auto cellY = uint32_t(FloorToInt(y));
    const Vec2 inCell(x - std::floor(x), y - std::floor(y));
    const auto row = [&](uint32_t up) {
        return LerpUnclamped(CornerSlope(cellX, cellY + up, inCell - Vec2(0, up)),
                             CornerSlope(cellX + 1, cellY + up, inCell - Vec2(1, up)), Fade(inCell.x));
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
