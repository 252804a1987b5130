/*
 * Brings up the publisher's own screens over the game, each test in both variants of the
 * parameterised fixture, and closes them through their buttons. The reward callback writes its
 * answer into the fixture, where the test reads it after the tap.
 */
#include "game/publisher/Orsway.h"
#include "game/publisher/consent/GdprPopup.h"
#include "game/publisher/local/HouseAdCard.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class PublisherScreens : public BothWaysTest {
protected:
    void ShowRewarded() {
        ASSERT_TRUE(player.WaitUntil([] { return Orsway::RewardedAvailable("task_item_get"); }));
        Orsway::ShowRewarded("task_item_get", {nullptr, [this](bool reward) { earned = reward; }});
    }

    std::optional<bool> earned;
};
PLAY_BOTH_WAYS(PublisherScreens);

TEST_P(PublisherScreens, TheClubStandsStillBehindTheHouseCardUntilItIsClosed) {
    ShowRewarded();
    const float shownAt = Time::Now();
    player.Wait(2);
    EXPECT_EQ(Time::Now(), shownAt);
    player.TakePicture("house_card");

    player.Tap(*FindComponent<HouseAdCard>()->Owner().Find("Card/Close"));
    // The optional stays empty until the callback runs, and empty does not equal false, so this
    // proves both that the answer came and that closing early earned nothing.
    EXPECT_EQ(earned, false);
    player.Wait(0.1f);
    EXPECT_GT(Time::Now(), shownAt);
}

TEST_P(PublisherScreens, ThePrivacyNoticeCanBeAccepted) {
    Orsway::ShowGDPRPopup();
    player.Wait(0.2f);
    player.TakePicture("privacy_notice");
    player.Tap(*FindComponent<GdprPopup>()->Owner().Find("Card/TestAccept"));
    EXPECT_TRUE(GdprPopup::HasConsent());
}

}  // namespace
}  // namespace fernwick::test
