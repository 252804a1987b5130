/*
 * Covers three small display pieces: popups that hide themselves, a progress bar that clamps its
 * fill, and the text of the advertisement timer. The popup and bar tests spawn content and read
 * the resulting objects; the timer tests call a static function and need no scene.
 */
#include "game/hud/ads/AdTimer.h"
#include "game/hud/bars/ProgressBar.h"
#include "game/hud/notices/NotEnoughMoneyPopup.h"
#include "game/hud/notices/PopupsLogic.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

using Notices = engine::test::EngineTest;

TEST_F(Notices, APanelBeginsHiddenAndGoesByItselfTwoSecondsAfterItsLastShowing) {
    // The panel must start hidden whether its content was saved active or not.
    for (const bool savedActive : {true, false}) {
        const SceneObject& root = Spawn(fmt::format(R"({{"components": {{"PopupsLogic": {{}}}}, "children": {{
            "Other": {{"components": {{"PopupBase": {{}}}}}},
            "Poor": {{"active": {}, "components": {{"NotEnoughMoneyPopup": {{}}}}}}}}}})",
                                                    savedActive));
        RunFrames();
        NotEnoughMoneyPopup& popup = *root.GetComponent<PopupsLogic>()->GetPopup<NotEnoughMoneyPopup>();
        int hidden = 0;
        popup.OnHidden.Add([&] { ++hidden; });
        EXPECT_FALSE(popup.Owner().IsActive());

        popup.Show();
        RunSeconds(1.5f);
        EXPECT_TRUE(popup.Owner().IsActive());
        // Restarts the wait: 2.2 s from here is 3.7 s after the first Show, yet the panel is still
        // at full size, and by 2.8 s it is gone.
        popup.Show();
        RunSeconds(2.2f);
        EXPECT_EQ(popup.Owner().LocalScale().x, 1);
        RunSeconds(0.6f);
        EXPECT_FALSE(popup.Owner().IsActive());

        popup.Show();
        RunSeconds(0.1f);
        popup.Hide();
        RunSeconds(4);
        // One hide came from the timer and one from Hide. The 4 s wait would expose a leftover
        // timer hiding the panel again.
        EXPECT_EQ(hidden, 2);
    }
}

TEST_F(Notices, ABarNeverRunsOverEitherEnd) {
    const SceneObject& bar =
        Spawn(R"({"prefab": "ui/progress_bar", "components": {"ProgressBar": {"fillImage": "Fill"}}})");
    for (const auto& [progress, fill] : {std::pair{1.7f, 1.0f}, {0.25f, 0.25f}, {-0.5f, 0.0f}}) {
        bar.GetComponent<ProgressBar>()->SetProgress(progress);
        EXPECT_EQ(bar.Find("Fill")->GetComponent<Image>()->FillAmount(), fill);
    }
}

TEST(AdTimerText, ShowsTheTwoLargestUnitsWithoutRoundingUp) {
    // 14.98 is cut to 14, but 59.9996, only 0.4 ms short, counts as the full minute. 97200 s is 27
    // hours, hence one day and three.
    const std::pair<float, const char*> cases[] = {{-0.01f, "0m:00s"}, {14.98f, "0m:14s"}, {59.9996f, "1m:00s"},
                                                   {3599, "59m:59s"},  {7500, "2h:05m"},   {97200, "1d:03h"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(AdTimer::ToTimer(seconds), text);
}

// Converting NaN or an out-of-range float to an integer is undefined in C++, so such values need
// an answer of their own: huge ones stop at 9999 days, NaN reads as zero.
TEST(AdTimerText, AnyFloatAtAllGivesAText) {
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    const std::pair<float, const char*> cases[] = {{1e30f, "9999d:00h"},
                                                   {Infinity, "9999d:00h"},
                                                   {-Infinity, "0m:00s"},
                                                   {std::numeric_limits<float>::quiet_NaN(), "0m:00s"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(AdTimer::ToTimer(seconds), text) << seconds;
}

}  // namespace
}  // namespace fernwick
