#include "play/support/PlayTest.h"
#include "soak/Watchdog.h"

namespace fernwick::test {
namespace {

class SoakWatchdog : public PlayTest {};

TEST_F(SoakWatchdog, CountsEachBodyOutsideTheClubOnce) {
    soak::Watchdog watchdog;
    RunSeconds(1);
    EXPECT_EQ(watchdog.Lost(), 0);

    Spawn(R"({"position": [7, 1, -16], "components": {"RigidBody": {}, "BoxCollider": {}}})");
    RunSeconds(2);
    EXPECT_EQ(watchdog.Lost(), 1);
}

}  // namespace
}  // namespace fernwick::test
