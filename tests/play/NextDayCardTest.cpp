#include "engine/render/texture/Bitmap.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "game/progress/income/IncomeLogic.h"
#include "game/progress/save/SaveService.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class NextDayCard : public PlayTest {};

// The calendar's window shows the new day's number and nothing else: no pale shape around the digit, nor of the
// day that rolled away above it.
TEST_F(NextDayCard, TheNewDaysNumberStandsCleanInItsWindow) {
    Get<IncomeLogic>().RegisterIncome(IncomeType::DirtCleanVomit);
    ASSERT_TRUE(player.WalkTo({5.6f, 0, -9.5f}));
    player.LookAt("Switch/CashOut");
    player.Wait(0.5f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "NextDayScene"; }));
    RunSeconds(2.5f);
    const Bitmap picture = Player::TakePicture("next_day_card");

    const Rect window = Canvas::ScreenRectOf(*Scenes::Find("**/Calendar/Window"));
    const Color ground = picture.Pixel(int(window.Min().x) + 24, int(window.Max().y) - 24);
    // A digit's soft edge blends its colour into the window's over a pixel or two; a shadow or an outline in another
    // ink makes a band of its own, a little off the window's colour, all round the digit.
    int offColour = 0;
    for (int y = int(window.Min().y) + 12; y < int(window.Max().y) - 12; ++y) {
        for (int x = int(window.Min().x) + 12; x < int(window.Max().x) - 12; ++x) {
            const Vec3 difference = glm::abs(picture.Pixel(x, y).Rgb() - ground.Rgb()) * 255.0f;
            const float most = std::max({difference.x, difference.y, difference.z});
            offColour += most > 2.5f && most < 24.0f;
        }
    }
    EXPECT_LT(offColour, 150) << "pixels a shade off the window's colour";
    EXPECT_EQ(Scenes::Find("**/Reel/Next")->GetComponent<Text>()->GetText(), "1");
}

TEST_F(NextDayCard, TheLastDayThereCanBeStays) {
    Get<SaveService>().SetCurrentDay(std::numeric_limits<int>::max());
    Get<IncomeLogic>().RegisterIncome(IncomeType::DirtCleanVomit);
    ASSERT_TRUE(player.WalkTo({5.6f, 0, -9.5f}));
    player.LookAt("Switch/CashOut");
    player.Wait(0.5f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "NextDayScene"; }));
    EXPECT_EQ(Get<SaveService>().GetCurrentDay(), std::numeric_limits<int>::max());
}

class TheNightsLoop : public BothWaysTest {
protected:
    static std::string TextOf(std::string_view path) { return Scenes::Find(path)->GetComponent<Text>()->GetText(); }
    void CashOut() {
        ASSERT_TRUE(player.WalkTo({5.6f, 0, -9.5f}));
        player.LookAt("Switch/CashOut");
        player.Wait(0.5f);
        player.Press(Verb::Grab);
    }
};
PLAY_BOTH_WAYS(TheNightsLoop);

// From a fresh save the day stands at 0 in play; a CASH OUT with nothing cleaned leaves the board and the night as
// they are; one with something pays out, the card turns from 0 to 1, and the club shows day 1.
TEST_P(TheNightsLoop, ShowsTheDayInPlayAndAnEmptyCashOutLeavesTheNightGoingOn) {
    EXPECT_EQ(TextOf("**/Day/Plate/Number"), "0");
    CashOut();
    player.Wait(3.5f);
    EXPECT_EQ(Scenes::ActiveName(), "MainScene");
    EXPECT_EQ(Get<SaveService>().GetCurrentDay(), 0);
    EXPECT_EQ(TextOf("**/Board/Screen/Card/Total"), "$0");

    Get<IncomeLogic>().RegisterIncome(IncomeType::DirtCleanVomit);
    player.Wait(1);
    CashOut();
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "NextDayScene"; }));
    RunSeconds(2.5f);
    EXPECT_EQ(TextOf("**/Reel/Current") + TextOf("**/Reel/Next"), "01");
    Player::TakePicture("nights_loop_card");
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "MainScene"; }));
    player = Player(GetParam());
    EXPECT_EQ(TextOf("**/Day/Plate/Number"), "1");
    Player::TakePicture("nights_loop_day_one");
}

}  // namespace
}  // namespace fernwick::test
