/*
 * Splits whole numbers into random parts and makes random vectors.
 */
#include "game/core/utilities/RandomUtilities.h"

namespace fernwick::Utilities {

std::vector<int> SplitNumber(int n, int k) {
    if (n < 0 || k < 1) throw std::invalid_argument(fmt::format("Cannot split {} into {} parts", n, k));
    std::vector<int> parts(Min(n, k), n / k);
    // Splitting 11 into 4 starts from 2, 2, 2, 2, and the remainder of 3 makes it 3, 3, 3, 2. When
    // `n` is below `k`, there are only `n` parts, each 1.
    for (int i = 0; i < n % k; ++i) ++parts[i];
    Shuffle(parts);
    return parts;
}

Vec3 RandomVector(float magnitude) { return Normalized(Random::Range(-Vector::One, Vector::One)) * magnitude; }

Vec2 RandomPointOnUnitCircle() {
    const float angle = Random::Value() * TwoPi;
    const Vec2 point(std::sin(angle), std::cos(angle));
    return Normalized(point + glm::sign(point));
}

}  // namespace fernwick::Utilities
