#pragma once

#include "engine/base/Math.h"

namespace engine {

/// Smooth gradient noise in 0..1, with features about one unit apart. It is 0.5 wherever both inputs are whole.
float PerlinNoise(float x, float y);
inline float PerlinNoise(Vec2 point) { return PerlinNoise(point.x, point.y); }

/// The same noise in -1..1.
inline float SignedNoise(float x, float y) { return PerlinNoise(x, y) * 2 - 1; }

/// Three unrelated wobbles in -1..1, for shakes and sway. Each seed gives another set.
Vec3 NoiseVector(float time, float seed = 0);

/// Layers of noise, each twice as fine as the last and `persistence` times as strong; in 0..1.
float FractalNoise(Vec2 point, int octaves, float persistence = 0.5f);

}  // namespace engine
