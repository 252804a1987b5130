/*
 * Checks the club's highlights: glints that take turns, and outlines that appear on what the
 * player looks at or that follow a moving figure. The tests read the outline components' state,
 * and for the dancer also the pixels of a picture.
 */
#include <set>

#include "engine/render/pipeline/Camera.h"
#include "game/visuals/outline/shine/ShineOutlineRenderer.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class ClubHighlights : public PlayTest {};

TEST_F(ClubHighlights, TheGiftsAndDucksGlintOneAtATime) {
    const auto shines = Player::Find("Props").GetComponentsInChildren<ShineOutlineRenderer>();
    // A set, because a glint lasts over many checks: one prop seen glinting twenty times still
    // counts once towards the three.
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
    // Aims half a unit above the duck at first, and turns to the duck itself only once it glints.
    player.LookAt(duck.Position() + Vec3(0, 0.5f, 0));
    ASSERT_TRUE(player.WaitUntil([&] { return shine->IsActive(); }, 60));
    player.Wait(0.5f);
    player.TakePicture("glint");
    player.LookAt(duck);
    EXPECT_TRUE(hover->IsActive());
    EXPECT_TRUE(shine->IsActive());
}

TEST_F(ClubHighlights, AnOutlineFollowsADancersArm) {
    constexpr int SearchRadius = 30;  // pixels
    SceneObject& dancer =
        Spawn(R"({"model": "models/people/guests/lawyer", "position": [0, 0, 0.5], "rotation": [0, 180, 0],
        "components": {
            "Animator": {"controller": {"layers": {"Base": {"states": {"Dance": "clips/people/dances#Disco"}}}}},
            "OutlineRendererAlternative": {"outlineColor": "#00ff00", "outlineWidth": 2}}})");
    dancer.GetComponent<OutlineRenderer>()->Activate();
    player.PlaceAt({0, 0, -2});
    // Waits, takes a picture and looks for green along the row of pixels through the hand, 30 to
    // either side. The wait is inside, so the second call finds the dance further on.
    const auto outlinedHand = [&] {
        player.Wait(0.45f);
        const Bitmap picture = player.TakePicture("dancer");
        const Vec2i hand(Camera::Main()->WorldToScreenPoint(dancer.Find("**/RightHand")->Position()));
        bool outlined = false;
        for (int x = hand.x - SearchRadius; x <= hand.x + SearchRadius; ++x) {
            const Color color = picture.Pixel(x, hand.y);
            outlined |= color.g > 0.8f && color.r < 0.3f && color.b < 0.3f;
        }
        EXPECT_TRUE(outlined);
        return Vec2(hand);
    };
    const Vec2 before = outlinedHand();
    // The hand must move by more than 60 pixels, twice the search radius, so the two searches
    // share no pixel and an outline left at the old place cannot satisfy both.
    EXPECT_GT(Distance(before, outlinedHand()), 2 * SearchRadius);
}

TEST_F(ClubHighlights, APlungerLookedAtIsOutlinedWithItsRubberCup) {
    SceneObject& plunger =
        Spawn(R"({"prefab": "prefabs/tools/plunger", "position": [0, 0.02, -4], "rotation": [0, 0, 90]})");
    player.Wait(1);
    player.PlaceAt({0.2f, 0, -5.1f}, 0);
    player.LookAt(plunger);
    const OutlineRenderer& outline = *plunger.GetComponent<OutlineRenderer>();
    ASSERT_TRUE(player.WaitUntil([&] { return outline.IsActive(); }, 0.5f));
    const Ref<Renderer> cup = plunger.Find("Cup/Rubber")->GetComponent<Renderer>();
    // Exactly one: the cup is neither left out nor listed twice.
    EXPECT_EQ(std::ranges::count(outline.RenderersToOutline(), cup), 1)
        << "the cup, which squashes, as well as the handle";
    player.Wait(0.3f);
    player.TakePicture("plunger_outlined");
}
}  // namespace
}  // namespace fernwick::test
