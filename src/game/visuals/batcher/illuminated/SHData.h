#pragma once

#include "engine/render/lighting/LightProbes.h"

namespace fernwick {

/// A light probe, packed so that a shader needs two dot products for each colour.
struct SHData {
    static SHData Pack(const engine::LightProbe& probe);

    /// Linear light on a surface that faces this way.
    engine::Vec3 Evaluate(engine::Vec3 normal) const;

    std::array<engine::Vec4, 3> taveckSHA;  ///< For red, green and blue: the factors of x, y, z and 1.
    std::array<engine::Vec4, 3> taveckSHB;  ///< And of xy, yz, z² and zx.
    engine::Vec4 taveckSHC;                 ///< The three factors of x² - y².
};

static_assert(sizeof(SHData) == 112, "toon_vertex.glsl reads seven vectors");

/// The ambient light at a point, in linear colour; white in a scene without light zones.
namespace LightProbeUtil {

engine::Vec3 SampleLightProbes(engine::Vec3 position, engine::Vec3 normal);
inline engine::Vec3 SampleLightProbesUp(engine::Vec3 position) {
    return SampleLightProbes(position, engine::Vector::Up);
}

}  // namespace LightProbeUtil
}  // namespace fernwick
