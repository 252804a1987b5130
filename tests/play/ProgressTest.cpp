/*
 * Follows the player's earnings from a finished job to the counter, the board and the save, then
 * through cashing out, the settings card and the popup queue. Incomes are registered directly and
 * read back from the texts and active objects of the HUD, so the tests see what a player would.
 * Several tests restart the game midway to prove that money or settings were saved. The last one
 * drives the popup service with stand-alone notices that merely count.
 */
#include "engine/audio/Audio.h"
#include "engine/ui/Image.h"
#include "game/hud/popups/Popup.h"
#include "game/progress/income/IncomeLogic.h"
#include "game/progress/money/MoneySystem.h"
#include "game/publisher/consent/GdprPopup.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class Progress : public PlayTest {
protected:
    // True only while the sound is playing, so a short one has to be polled for.
    static bool IsHeard(std::string_view sound) { return !Audio::Playing(AudioEventId::Of(sound)).empty(); }
    static std::string TextOf(std::string_view path) { return Scenes::Find(path)->GetComponent<Text>()->GetText(); }
    static int ActiveBelow(std::string_view path) {
        return static_cast<int>(std::ranges::count_if(Scenes::Find(path)->Children(), &SceneObject::IsActive));
    }
    /// The board lists every kind of work all night; those done today are ticked.
    static int TickedRows() {
        return static_cast<int>(std::ranges::count_if(Scenes::Find("**/Card/Rows")->Children(), [](SceneObject* row) {
            return row->IsActive() && row->Find("Mark")->IsActive();
        }));
    }
    // Starts the game again and replaces the player, who belonged to the run before. The text and
    // count helpers look their objects up on each call, so they work on both sides of it.
    void Reopen() {
        Restart();
        player = Open(InputMode::Touch);
        player.Wait(0.1f);
    }
};

TEST_F(Progress, AnIncomeToastsFliesCountsUpAndIsOnTheBoardAfterARestart) {
    player.PlaceAt({5.3f, 0, -10.4f}, 0);
    Get<IncomeLogic>().RegisterIncome(IncomeType::GraffityClean);
    // This income pays 3, as eight of them make 24 in the next test, which leaves 10 of the 13 for
    // the graffiti.
    Get<IncomeLogic>().RegisterIncome(IncomeType::DirtCleanLower);
    player.Wait(0.4f);
    EXPECT_EQ(ActiveBelow("Progress/Money/Toasts"), 2);
    EXPECT_GE(ActiveBelow("Progress/Money/Coins"), 6);
    // The balance waits for the coins to land, although toasts and coins are already out.
    EXPECT_EQ(Get<MoneySystem>().CurrentMoney(), 0);
    player.TakePicture("income");

    player.Wait(2);
    EXPECT_EQ(ActiveBelow("Progress/Money/Toasts") + ActiveBelow("Progress/Money/Coins"), 0);
    // Reopen sits in the loop's step, so the same checks run first in the night that earned the
    // money and then after a restart.
    for (int visit = 0; visit < 2; ++visit, Reopen()) {
        EXPECT_EQ(TextOf("**/Counter/Number"), "<sprite=0> 13");
        EXPECT_EQ(TickedRows(), 2);
        EXPECT_EQ(TextOf("**/Card/Total"), "$13");
    }
}

TEST_F(Progress, NoPaymentIsLostInARushOrByQuittingWhileCoinsFly) {
    for (int i = 0; i < 8; ++i) Get<IncomeLogic>().RegisterIncome(IncomeType::DirtCleanLower);
    player.Wait(0.3f);
    // Eight payments came at once, but no more than three toasts show together.
    EXPECT_EQ(ActiveBelow("Progress/Money/Toasts"), 3);
    // Quits while the coins are still on their way; all 8 x 3 = 24 must be in the balance
    // afterwards, so the save cannot wait for them.
    Reopen();
    EXPECT_EQ(Get<MoneySystem>().CurrentMoney(), 24);
}

TEST_F(Progress, CashingOutShowsTheChangeOfDayOnceAndComesBackToTheClub) {
    int cashOuts = 0;
    Get<IncomeLogic>().OnCashedOut.Add([&] { ++cashOuts; });
    ASSERT_TRUE(player.WalkTo({5.6f, 0, -9.5f}));
    player.LookAt("Switch/CashOut");
    SceneObject& total = *Scenes::Find("**/Card/Total");
    const Vec3 rest = total.LocalPosition();
    float swing = 0;
    player.Press(Verb::Grab);
    // Nothing has been earned yet: the board says no, with a buzz and its total shaking its head, and the night goes
    // on.
    EXPECT_TRUE(player.WaitUntil(
        [&] {
            // Keeps the widest swing so far, because a shake passes through its resting place
            // again and again and a single frame might catch it there.
            swing = Max(swing, Distance(total.LocalPosition(), rest));
            return IsHeard("sounds/ui#denied") && swing > 5;
        },
        0.5f))
        << "swung " << swing;
    EXPECT_EQ(cashOuts, 0);
    player.Wait(0.6f);
    EXPECT_EQ(total.LocalPosition(), rest);
    EXPECT_EQ(TextOf("**/Card/Total"), "$0");

    Get<IncomeLogic>().RegisterIncome(IncomeType::DirtCleanVomit);
    player.Wait(0.5f);
    player.TakePicture("cash_out");
    player.Press(Verb::Grab);
    // It pays once the button has gone down.
    EXPECT_TRUE(player.WaitUntil([&] { return cashOuts == 1; }, 0.5f));
    EXPECT_FALSE(IsHeard("sounds/ui#denied"));
    // A second press while the first is being carried out must not cash out twice.
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    EXPECT_EQ(cashOuts, 1);

    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "NextDayScene"; }));
    RunSeconds(1.3f);
    // Both halves of the reel are joined into one string: day 0 giving way to day 1.
    EXPECT_EQ(TextOf("**/Reel/Current") + TextOf("**/Reel/Next"), "01");
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "MainScene"; }));
    RunFrames();
    EXPECT_EQ(Get<SaveService>().GetCurrentDay(), 1);
    // The 7 earned stays in the balance, while the board's total for the new day is back at zero.
    EXPECT_EQ(TextOf("**/Counter/Number") + TextOf("**/Card/Total"), "<sprite=0> 7$0");
}

TEST_F(Progress, TheSettingsOpenThePrivacyNoticeAgain) {
    player.Tap("Settings/Open");
    player.Wait(0.3f);
    player.Tap("Card/Privacy");
    player.Wait(0.3f);
    player.TakePicture("settings_privacy");
    const Ref<GdprPopup> notice = FindComponent<GdprPopup>();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->Owner().Find("Card/TestAccept")->IsActive());
}

TEST_F(Progress, TheSettingsPauseTheGameAndMuteSurvivesARestart) {
    player.Tap("Settings/Open");
    player.Wait(0.3f);
    EXPECT_EQ(Time::Scale(), 0);
    // The card has to answer taps although the time scale is 0.
    player.Tap("Card/Sound");
    player.Wait(0.3f);
    player.TakePicture("settings");
    player.Tap("Card/Back");
    player.Wait(0.3f);
    EXPECT_EQ(Time::Scale(), 1);

    Reopen();
    EXPECT_FALSE(Get<SaveService>().GetSaveData().soundEnabled);
    EXPECT_TRUE(Scenes::Find("**/Card/Mute")->GetComponent<Image>()->IsEnabled());
}

TEST_F(Progress, TheSettingsStartTheNightAgainOrGoBackToTheTitle) {
    SceneObject& mug = Player::Find("Props/Janitor/Mug2");
    const Vec3 onTheTable = mug.Position();
    mug.SetPosition(onTheTable + Vec3(0, 0, 0.3f));
    Get<MoneySystem>().TryChangeBalance(25);
    // The scene has the same name before and after a restart, so its name cannot tell when the
    // reload is done. This Ref turns null once the old mug is destroyed, and from then on the
    // plain reference must not be used.
    const Ref<SceneObject> before = mug;
    player.Tap("Settings/Open");
    player.Wait(0.3f);
    player.TakePicture("settings_restart");
    player.Tap("Card/Restart");
    ASSERT_TRUE(RunUntil([&] { return !before; }, 5));
    RunFrames();
    player = Player(InputMode::Touch);
    EXPECT_EQ(Scenes::ActiveName(), "MainScene");
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_TRUE(Near(Player::Find("Props/Janitor/Mug2").Position(), onTheTable, 0.01f)) << "the club is as it opened";
    // The props go back to their places, but money survives the restart.
    EXPECT_EQ(Get<MoneySystem>().CurrentMoney(), 25);

    player.Tap("Settings/Open");
    player.Wait(0.3f);
    player.Tap("Card/TitleScreen");
    RunFrames();
    EXPECT_EQ(Scenes::ActiveName(), "SplashScene");
    EXPECT_EQ(Time::Scale(), 1);
    player.Wait(1);
    EXPECT_TRUE(Scenes::Find("Splash/Play")->IsActive());
    player.TakePicture("settings_title");
}

struct Notice : Object, IPopup {
    const Asset<PopupKey>& Key() const override { return key; }
    // Counts up instead of setting a flag, so that a notice shown twice without a hide would read
    // 2.
    void OnShow() override { ++showing; }
    void OnHide() override { showing = 0; }

    Asset<PopupKey> key = std::make_shared<PopupKey>();
    int showing = 0;
};

TEST_F(Progress, PopupsQueueAndNeverOverlapWhateverHappensInTheGap) {
    PopupService& popups = Get<PopupService>();
    std::array<Notice, 3> notices;
    for (Notice& notice : notices) popups.RegisterPopup(notice);
    const auto showingAfter = [&](float seconds) {
        RunSeconds(seconds);
        return std::array{notices[0].showing, notices[1].showing, notices[2].showing};
    };
    popups.Show(notices[0].key);
    popups.Show(notices[1].key);
    EXPECT_EQ(showingAfter(1), (std::array{1, 0, 0}));

    popups.Hide();
    // The second Hide falls into the gap after the first, when nothing shows, and must not use up
    // the notice still queued. The forced one then goes ahead of it, and it gets its turn at the
    // last Hide.
    popups.Hide();
    EXPECT_EQ(showingAfter(0.4f), (std::array{0, 0, 0}));
    popups.ShowForced(notices[2].key, true);
    EXPECT_EQ(showingAfter(1), (std::array{0, 0, 1}));
    popups.Hide();
    EXPECT_EQ(showingAfter(1), (std::array{0, 1, 0}));
    EXPECT_EQ(Time::Scale(), 0);
}

}  // namespace
}  // namespace fernwick::test
