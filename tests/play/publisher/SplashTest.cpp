/*
 * Starts the game at its first scene and checks the way from there into the club: how presses on
 * the start button or Enter are taken, that they wait for the publisher's kit, and what is
 * reported on arrival. Start must come after any change to the kit's providers, as in the test
 * that swaps the bridge.
 */
#include "engine/platform/Files.h"
#include "engine/render/pipeline/Rendering.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/publisher/Orsway.h"
#include "game/publisher/OrswayManager.h"
#include "game/publisher/local/EventJournal.h"
#include "game/publisher/local/LocalBridge.h"
#include "play/support/PlayTest.h"
#include "support/input/FakeInput.h"

namespace fernwick::test {
namespace {

class Splash : public EngineTest {
protected:
    void Start() {
        Scenes::Start(Scenes::NameAt(0));
        // Added only after the first scene was started, so that the count is of the loads that
        // follow.
        Scenes::OnLoaded().Add([this] { ++loads; });
        RunFrames();
    }
    static bool IsInClub() { return Scenes::ActiveName() == "MainScene"; }

    static int CountEvents(std::string_view name) {
        const std::string journal = Files::Read(EventJournal::File()).value_or("");
        // Matched as raw text, so it relies on the journal writing the name right after the
        // channel, without spaces. The closing quote keeps a longer name with the same beginning
        // from counting.
        const std::string mark = fmt::format(R"("channel":"event","name":"{}")", name);
        int count = 0;
        for (size_t at = journal.find(mark); at != journal.npos; at = journal.find(mark, at + 1)) ++count;
        return count;
    }

    int loads = 0;
};

TEST_F(Splash, IsReadyWithinASecondAndTwoPressesLoadTheClubOnce) {
    Start();
    ASSERT_TRUE(RunUntil(Orsway::Initialized, 1));
    RunSeconds(1);
    EXPECT_FALSE(IsInClub());
    EXPECT_EQ(Player::Find("Version").GetComponent<Text>()->GetText(), Engine::Current().Version());
    EXPECT_FALSE(Player::Find("Splash/Progress").IsActive());
    Player::TakePicture("splash");

    const Vec2 play = Canvas::LocalToScreen(Player::Find("Play"));
    FakeInput::Tap(play);
    FakeInput::Tap(play);
    RunFrames(3);
    EXPECT_TRUE(Player::Find("Splash/Progress").IsActive());
    Player::TakePicture("splash_loading");

    // A third press, by key while the loading shows, must not start another load either.
    FakeInput::KeyDown(Key::Enter);
    ASSERT_TRUE(RunUntil(IsInClub));
    // Leaves time for a second load to show itself before the count is checked.
    RunSeconds(0.5f);
    EXPECT_EQ(loads, 1);
}

TEST_F(Splash, AnEarlyPressWaitsForThePublishersKit) {
    struct HesitantBridge : LocalBridge {
        // Does nothing, so the consent step gets no answer and the kit stays unready until the
        // test sends the callback itself.
        void ShowHestrelCMPPopup() override {}
    };
    const auto bridge = std::make_shared<HesitantBridge>();
    OrswayManager::Instance().Providers().bridge = bridge;
    Start();
    FakeInput::KeyDown(Key::Enter);
    EXPECT_FALSE(RunUntil(IsInClub, 2));

    bridge->HestrelCMPCallback("Done");
    // No new press is made here: the one from before the kit was ready has to be remembered.
    EXPECT_TRUE(RunUntil(IsInClub));
}

TEST_F(Splash, ReportsTheDeviceAtEveryVisitButTheArrivalOnlyOnce) {
    Start();
    RunFrames(5);
    // Loads the first scene again within the same run, which makes a second visit but not a second
    // arrival.
    Scenes::LoadNow(Scenes::NameAt(0));
    RunFrames(5);
    EXPECT_EQ(CountEvents("DeviceType"), 2);
    EXPECT_EQ(CountEvents("GamePoint"), 1);
    EXPECT_EQ(CountEvents("game_start"), 1);
}

}  // namespace
}  // namespace fernwick::test
