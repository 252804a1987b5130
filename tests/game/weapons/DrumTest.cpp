/*
 * Checks that pitch and volume climb in a straight line from x to y of their ranges between speeds
 * 0 and 10, and stay at the top beyond that.
 */
#include <gtest/gtest.h>

#include "game/weapons/drum/RotateDrum.h"

namespace fernwick::test {
namespace {

TEST(RotateDrumHum, RisesWithTheSpeedUpToTenRadiansASecond) {
    const Vec2 pitch{0.7f, 1.3f};
    const Vec2 volume{0.5f, 1};
    const struct {
        float speed;
        float pitch;
        float volume;
    } cases[] = {{0, 0.7f, 0.5f}, {5, 1.0f, 0.75f}, {10, 1.3f, 1}, {25, 1.3f, 1}};
    // At speed 5 half of each range is added: 0.7 + 0.5 * 0.6 = 1.0 and 0.5 + 0.5 * 0.5 = 0.75.
    for (const auto& c : cases) {
        const Vec2 sound = RotateDrum::RotateSoundAt(c.speed, pitch, volume);
        EXPECT_NEAR(sound.x, c.pitch, 1e-5f) << c.speed;
        EXPECT_NEAR(sound.y, c.volume, 1e-5f) << c.speed;
    }
}

}  // namespace
}  // namespace fernwick::test
