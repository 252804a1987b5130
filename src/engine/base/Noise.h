#pragma once

#include "engine/base/Math.h"

namespace engine {

/// Smooth gradient noise in 0..1, with features about one unit apart. It is 0.5 wherever both inputs are whole.
float PerlinNoise(float x, float y);
inline float PerlinNoise(Vec2 point) { return PerlinNoise(point.x, point.y); }

/// The same noise in -1..1.
inline float SignedNoise(float x, float y) { return PerlinNoise(x, y) * 2 - 1; }

/// What `PerlinNoise` takes from its second input alone, worked out once for samples along a line on which that stays
/// the same.
struct NoiseLine {
    uint32_t rowHashes[2] = {};
    float inCell = 0;  ///< Where the input lies within its cell.
    float fade = 0;
};
NoiseLine NoiseLineAt(float y);
/// The same as `PerlinNoise(x, y)` to the bit, for the line at `y`.
float PerlinNoise(float x, const NoiseLine& line);

/// Three unrelated wobbles in -1..1, for shakes and sway. Each seed gives another set.
Vec3 NoiseVector(float time, float seed = 0);

/// The lines of one seed's three wobbles, for one that asks for them again and again, as a drifting particle does.
struct NoiseSeed {
    NoiseLine lines[3];
};
NoiseSeed NoiseSeedOf(float seed);
/// The same as `NoiseVector(time, seed)` to the bit.
Vec3 NoiseVector(float time, const NoiseSeed& seed);

/// Layers of noise, each twice as fine as the last and `persistence` times as strong; in 0..1.
float FractalNoise(Vec2 point, int octaves, float persistence = 0.5f);

}  // namespace engine
