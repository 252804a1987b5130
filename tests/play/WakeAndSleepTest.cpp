#include "game/club/doors/Door.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class WakeAndSleep : public PlayTest {
protected:
    /// So many metres from the door on the hall's side; negative is in the room.
    static Vec3 Before(std::string_view door, float metres) {
        return Player::Find(fmt::format("Doors/{}", door)).TransformPoint({0, 0, metres});
    }
};

TEST_F(WakeAndSleep, TheLightUnderADoorShowsOnlyWhileItIsShut) {
    const SceneObject& gap = Player::Find("Doors/Restroom/GapLight");
    player.PlaceAt(Before("Restroom", 4), 180);
    player.LookAt(Before("Restroom", 0.3f));
    player.Wait(1);
    EXPECT_TRUE(gap.IsActive());
    player.TakePicture("door_gap_shut");

    ASSERT_TRUE(player.WalkTo(Before("Restroom", 1.2f)));
    ASSERT_TRUE(player.WaitUntil([&] { return !gap.IsActive(); }, 1));
    player.Wait(0.6f);
    player.TakePicture("door_gap_open");

    ASSERT_TRUE(player.WalkTo(Before("Restroom", 4)));
    EXPECT_TRUE(player.WaitUntil([&] { return gap.IsActive(); }, 2));
}

}  // namespace
}  // namespace fernwick::test
