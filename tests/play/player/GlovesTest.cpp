/*
 * Compares the left-to-right gaps of two finger bones after a second at rest: thumbs closer
 * together than ring fingers mean the palms face down.
 */
#include "play/support/PlayTest.h"

namespace fernwick::test {

class Gloves : public PlayTest {};

TEST_F(Gloves, RestPalmsDownWithTheThumbsTowardsEachOther) {
    player.Wait(1);
    const auto gap = [&](std::string_view bone) {
        const auto at = [&](std::string_view side) {
            return player.Body().Find(fmt::format("**/{}{}", side, bone))->Position();
        };
        return Distance(at("Left"), at("Right"));
    };
    EXPECT_LT(gap("Thumb2"), gap("Ring1"));
}

}  // namespace fernwick::test
