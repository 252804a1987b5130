#include <set>

#include "game/visuals/outline/shine/ShineOutlineRenderer.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class ClubHighlights : public PlayTest {};

TEST_F(ClubHighlights, TheGiftsAndDucksGlintOneAtATime) {
    const auto shines = Player::Find("Props").GetComponentsInChildren<ShineOutlineRenderer>();
    std::set<const ShineOutlineRenderer*> seen;
    int mostAtOnce = 0;
    EXPECT_TRUE(player.WaitUntil(
        [&] {
            int glinting = 0;
            for (const auto& shine : shines) {
                if (!shine->IsActive()) continue;
                ++glinting;
                seen.insert(&*shine);
            }
            mostAtOnce = std::max(mostAtOnce, glinting);
            return seen.size() >= 3;
        },
        40));
    EXPECT_EQ(mostAtOnce, 1);
}

TEST_F(ClubHighlights, LookingAtAGlintingDuckOutlinesItWithoutEndingTheGlint) {
    SceneObject& duck = Player::Find("Janitor/Duck1");
    const Ref<ShineOutlineRenderer> shine = duck.GetComponent<ShineOutlineRenderer>();
    const Ref<OutlineRenderer> hover = duck.GetComponent<OutlineRenderer>();
    ASSERT_NE(hover.Get(), shine.Get());

    player.PlaceAt({9.6f, 0, -10.4f});
    player.LookAt(duck.Position() + Vec3(0, 0.5f, 0));
    ASSERT_TRUE(player.WaitUntil([&] { return shine->IsActive(); }, 60));
    player.Wait(0.5f);
    player.TakePicture("glint");
    player.LookAt(duck);
    EXPECT_TRUE(hover->IsActive());
    EXPECT_TRUE(shine->IsActive());
}

}  // namespace
}  // namespace fernwick::test
