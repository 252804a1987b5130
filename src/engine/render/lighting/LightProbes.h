#pragma once

#include <array>

#include "engine/base/Math.h"

namespace engine {

/// Ambient light by direction, as second-order spherical harmonics in linear colour. The coefficients multiply
/// 1, y, z, x, xy, yz, 3z² - 1, xz and x² - y² as they stand.
struct LightProbe {
    Vec3 Evaluate(Vec3 normal) const;

    std::array<Vec3, 9> coefficients{};
};

/// The ambient light of the `LightZone`s, as the toon shader uses it; the key light and the `Light`s come on top.
namespace LightProbes {

/// False while no zone is enabled. `At` then gives the default ambience.
bool Exist();
LightProbe At(Vec3 position);

}  // namespace LightProbes
}  // namespace engine
