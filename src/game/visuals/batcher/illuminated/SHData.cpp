/*
 * Rearranges a light probe's nine colour coefficients into seven vectors and sums them for a given
 * normal.
 */
#include "game/visuals/batcher/illuminated/SHData.h"

namespace fernwick {

SHData SHData::Pack(const LightProbe& probe) {
    const std::array<Vec3, 9>& k = probe.coefficients;
    SHData data;
    for (int c = 0; c < 3; ++c) {
        // The seventh coefficient belongs to 3z² - 1, so its -1 goes into the constant here and
        // its 3 into the z² factor below. With k[0] = 1 and k[6] = 0.2 these are 0.8 and 0.6,
        // which at z = 1 give 1.4.
        data.TaveckSHA[c] = {k[3][c], k[1][c], k[2][c], k[0][c] - k[6][c]};
        data.TaveckSHB[c] = {k[4][c], k[5][c], 3 * k[6][c], k[7][c]};
    }
    data.TaveckSHC = {k[8], 1};
    return data;
}

Vec3 SHData::Evaluate(Vec3 n) const {
    const Vec4 products(n.x * n.y, n.y * n.z, n.z * n.z, n.z * n.x);
    Vec3 light = Vec3(TaveckSHC) * (n.x * n.x - n.y * n.y);
    for (int c = 0; c < 3; ++c) light[c] += Dot(TaveckSHA[c], Vec4(n, 1)) + Dot(TaveckSHB[c], products);
    return light;
}

Vec3 LightProbeUtil::SampleLightProbes(Vec3 position, Vec3 normal) {
    return LightProbes::Exist() ? SHData::Pack(LightProbes::At(position)).Evaluate(normal) : Vector::One;
}

}  // namespace fernwick
