#pragma once

#include "engine/render/lighting/LightProbes.h"
#include "game/core/Game.h"

namespace fernwick {

/// A light probe, packed so that a shader needs two dot products for each colour.
struct SHData {
    static SHData Pack(const LightProbe& probe);

    /// Linear light on a surface that faces this way.
    Vec3 Evaluate(Vec3 normal) const;

    std::array<Vec4, 3> TaveckSHA;  ///< For red, green and blue: the factors of x, y, z and 1.
    std::array<Vec4, 3> TaveckSHB;  ///< And of xy, yz, z² and zx.
    Vec4 TaveckSHC;                 ///< The three factors of x² - y².
};

static_assert(sizeof(SHData) == 112, "toon_vertex.glsl reads seven vectors");

/// The ambient light at a point, in linear colour; white in a scene without light zones.
namespace LightProbeUtil {

Vec3 SampleLightProbes(Vec3 position, Vec3 normal);
inline Vec3 SampleLightProbesUp(Vec3 position) { return SampleLightProbes(position, Vector::Up); }

}  // namespace LightProbeUtil
}  // namespace fernwick
