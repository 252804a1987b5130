#include "engine/render/pipeline/Camera.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/texture/Bitmap.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/hud/ads/InterstitialService.h"
#include "game/hud/connectivity/SatelliteService.h"
#include "game/hud/debug/DebugService.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/player/input/touch/CustomButton.h"
#include "game/player/input/touch/GameUserInterfaceFacade.h"
#include "game/progress/money/MoneySystem.h"
#include "game/progress/save/SaveService.h"
#include "game/publisher/Orsway.h"
#include "game/publisher/OrswayManager.h"
#include "game/publisher/local/HouseAds.h"
#include "game/shop/stands/AdUnlockablePickup.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The stand beside the shop that lends the extinguisher for a night.
class AdStand : public PlayTest {
protected:
    AdStand() {
        player.PlaceAt({9.4f, 0, -11.6f}, 160);
        player.Wait(0.2f);
    }
    static bool HoldsTheExtinguisher() {
        const auto held = Player::HeldItem();
        return held && &held->Owner() == &Player::Find("Shop/TryExtinguisher");
    }
    static bool StandIsUp() { return Player::Find("Shop/TryStand").IsActive(); }
    static bool BarShows() { return Player::Find("TryStand/Screen/Face/Bar").IsActive(); }
};

TEST_F(AdStand, LookingAtItsScreenPlaysAnAdvertisementThatPutsTheToolInTheHand) {
    player.LookAt("Shop/TryExtinguisher");
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    EXPECT_FALSE(HoldsTheExtinguisher()) << "it is held fast until the advertisement";

    player.LookAt("TryStand/Screen");
    player.Wait(1);
    EXPECT_TRUE(BarShows());
    player.TakePicture("ad_stand_filling");
    player.LookAt("Shop/TryExtinguisher");
    player.Wait(0.3f);
    EXPECT_FALSE(BarShows()) << "looking away ends the fill";
    player.Wait(2);
    EXPECT_FALSE(Orsway::IsRewardedShowing());

    // A look that rests on it for a few seconds, as on the way round the room, plays nothing: only a longer one does.
    player.LookAt("TryStand/Screen");
    player.Wait(3);
    EXPECT_TRUE(BarShows());
    EXPECT_FALSE(Orsway::IsRewardedShowing());
    EXPECT_TRUE(player.WaitUntil(Orsway::IsRewardedShowing, 2.5f));
    player.Wait(5.1f);
    EXPECT_TRUE(HoldsTheExtinguisher());
    EXPECT_FALSE(StandIsUp());
    player.TakePicture("ad_stand_taken");

    Restart();
    player = Open(InputMode::Touch);
    EXPECT_TRUE(StandIsUp()) << "it is lent for one night only";
}

TEST_F(AdStand, WithAdvertisementsSkippedTheToolComesAtTheEndOfTheFill) {
    Get<DebugService>().SetSkipAds(true);
    player.LookAt("TryStand/Screen");
    EXPECT_TRUE(player.WaitUntil(HoldsTheExtinguisher, 5.5f));
    EXPECT_FALSE(Orsway::IsRewardedShowing());
    EXPECT_FALSE(Get<InterstitialService>().Enabled()) << "nor are there advertisement breaks";
    Get<DebugService>().SetSkipAds(false);
    EXPECT_TRUE(Get<InterstitialService>().Enabled());
}

// The screen is pressed by looking, and the grab button says so however full the hand is, as at a switch in the club.
TEST_F(AdStand, TheGrabButtonPulsesAtItsScreenWithABottleInTheHandAsWithNone) {
    const CustomButton& grab = FindComponent<GameUserInterfaceFacade>(Inactive::Include)->GrabButton();
    const auto pulses = [&] { return grab.Owner().LocalScale().x > 1.02f; };
    for (const bool holding : {false, true}) {
        SCOPED_TRACE(holding ? "with a bottle" : "with an empty hand");
        if (holding) {
            player.PlaceAt({5.7f, 0, -11.0f});
            player.LookAt("Props/Janitor/Beer1");
            player.Wait(0.2f);
            player.Press(Verb::Grab);
            player.Wait(0.5f);
            ASSERT_TRUE(Get<IHeldItemProvider>().IsHoldingAnything());
            player.PlaceAt({9.4f, 0, -11.6f}, 160);
        }
        player.LookAt("TryStand/Screen");
        EXPECT_TRUE(player.WaitUntil(pulses, 0.6f));
        // Down to the bare floor, before the fill plays its advertisement.
        player.LookAt({9.4f, 0, -10.4f});
        player.Wait(0.6f);
        EXPECT_FALSE(pulses());
    }
}

/// A provider that needs a network, on a device without one.
class UnreachableAds final : public HouseAds {
public:
    bool IsReachable() const override { return false; }
};

TEST_F(AdStand, OfflineTheScreenNeitherFillsNorPlays) {
    player.LookAt("Shop/HandVacuum/Tool");
    const Ref<Image> icon = Player::Find("TryStand/Screen/Face/Icon").GetComponent<Image>();
    const Asset<Sprite> online = icon->GetSprite();
    OrswayManager::Instance().Providers().ads = std::make_shared<UnreachableAds>();
    ASSERT_TRUE(player.WaitUntil([] { return !Get<SatelliteService>().InternetAvailable(); }, 1.5f));
    player.LookAt("TryStand/Screen");
    player.Wait(3);
    EXPECT_FALSE(BarShows());
    EXPECT_FALSE(Orsway::IsRewardedShowing());
    EXPECT_FALSE(HoldsTheExtinguisher());
    EXPECT_TRUE(icon->GetSprite());
    EXPECT_NE(icon->GetSprite(), online) << "the screen says that it is offline";
}

/// The stand at the shop's west end, whose plunger is the player's for good after one advertisement.
class KeepStand : public PlayTest {
protected:
    KeepStand() { StepUp(); }
    void StepUp() {
        player.PlaceAt({4.7f, 0, -12.35f}, 225);
        player.Wait(0.2f);
    }
    static bool HoldsAPlunger() { return Player::HeldItem() && Player::HeldItem()->ItemType().Name() == "Plunger"; }
    static bool Unlocked() {
        return !Player::Find("KeepStand/Screen").IsActive() && Player::Find("KeepStand/Take").IsActive();
    }
    static bool PlungerShown() {
        const SceneObject& shown = Player::Find("Shop/KeepPlunger");
        return shown.IsActive() && Distance(shown.Position(), {3.6f, 0.8f, -13.45f}) < 0.1f;
    }
};

TEST_F(KeepStand, OneAdvertisementUnlocksThePlungerForGoodAndEachPressTakesAFreshCopy) {
    player.LookAt("Shop/KeepPlunger");
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    EXPECT_FALSE(Player::HeldItem()) << "it is held fast until the advertisement";
    player.TakePicture("keep_stand_locked");

    player.LookAt("KeepStand/Screen");
    ASSERT_TRUE(player.WaitUntil(Orsway::IsRewardedShowing, 5.5f));
    player.Wait(5.1f);
    ASSERT_TRUE(HoldsAPlunger());
    EXPECT_NE(&Player::HeldItem()->Owner(), &Player::Find("Shop/KeepPlunger")) << "a copy, not the one on show";
    EXPECT_TRUE(Unlocked());
    EXPECT_TRUE(PlungerShown());
    EXPECT_TRUE(Get<SaveService>().IsToolUnlocked("plunger"));

    // The shop's niche of the same tool now opens without taking any money.
    const int money = Get<MoneySystem>().CurrentMoney();
    player.PlaceAt({5, 0, -12.4f}, 180);
    player.LookAt("Shop/Plunger/Tool");
    player.Press(Verb::Grab);
    player.Wait(0.2f);
    EXPECT_EQ(Get<MoneySystem>().CurrentMoney(), money);
    EXPECT_FALSE(Player::Find("Shop/Plunger/Offer").IsActive());
    EXPECT_TRUE(HoldsAPlunger());

    StepUp();
    player.LookAt("Shop/KeepPlunger");
    player.Wait(0.2f);
    player.TakePicture("keep_stand_unlocked");
    const auto throwAwayAndTakeAnother = [&] {
        player.LookAt(Vec3{7, 0.5f, -10});
        player.Press(Verb::Throw);
        player.Wait(0.5f);
        player.LookAt("Shop/KeepPlunger");
        player.Press(Verb::Grab);
        player.Wait(0.2f);
        return HoldsAPlunger();
    };
    ASSERT_TRUE(throwAwayAndTakeAnother());
    const Ref<PickupPoolingItem> first = Player::HeldItem();
    ASSERT_TRUE(throwAwayAndTakeAnother());
    EXPECT_TRUE(Player::HeldItem() == first || !first->Owner().IsActive())
        << "the copy on the floor went back to the pool";
    EXPECT_TRUE(PlungerShown());

    Restart();
    player = Open(InputMode::Touch);
    EXPECT_TRUE(Unlocked()) << "the unlock is saved";
    EXPECT_FALSE(Player::Find("Shop/Plunger/Glass").IsActive());
}

// Once the stand is unlocked, a look at its plunger shows TAKE over it, just by the room's own extinguisher on the wall
// behind. The tag is part of what it names: a look at the tag keeps it, and a press there takes a plunger too.
TEST_F(KeepStand, ItsTakeTagIsPartOfItsButton) {
    Player::Find("KeepStand").GetComponent<AdUnlockablePickup>()->OnAdWatched();
    player.Wait(0.3f);
    ASSERT_TRUE(Unlocked());
    const auto dropHeld = [&] {
        player.LookAt(Vec3{7, 0.5f, -10});
        player.Press(Verb::Throw);
        player.Wait(0.5f);
    };
    dropHeld();
    const SceneObject& tag = Player::Find("KeepStand/Take/Label");
    for (const float across : {-0.12f, 0.0f, 0.12f}) {
        StepUp();
        player.LookAt("Shop/KeepPlunger");
        player.Wait(0.2f);
        ASSERT_TRUE(tag.IsActive()) << "shown with the plunger looked at";
        player.LookAt(tag.Position() + Camera::Main()->Owner().Right() * across);
        player.Wait(0.3f);
        EXPECT_TRUE(tag.IsActive()) << across << " m along the tag: it stays while it is looked at";
        player.TakePicture("keep_stand_tag");
        player.Press(Verb::Grab);
        player.Wait(0.3f);
        EXPECT_TRUE(HoldsAPlunger()) << across << " m along the tag";
        dropHeld();
    }
}

/// The pixels that a thing in the club covers, as near as its renderers' boxes tell.
Rect ScreenRectOf(const SceneObject& thing) {
    const Camera& camera = *Camera::Main();
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const auto& renderer : thing.GetComponentsInChildren<Renderer>()) {
        for (int corner = 0; corner < 8; ++corner) {
            const Vec2 seen(camera.WorldToScreenPoint(renderer->WorldBounds().Corner(corner)));
            low = Min(low, seen);
            high = Max(high, seen);
        }
    }
    return Rect::FromMinMax(low, high);
}

class Stands : public PlayTest {};

// Seen from where a player stops to read it, a stand's screen rises clear of the tool that stands before it.
TEST_F(Stands, TheToolOnShowStandsClearOfTheScreen) {
    struct Stand {
        Vec3 place;
        float heading;
        const char* screen;
        const char* tool;
    };
    for (const Stand& stand : {Stand{{4.7f, 0, -12.35f}, 225, "KeepStand/Screen", "Shop/KeepPlunger"},
                               Stand{{9.4f, 0, -11.6f}, 160, "TryStand/Screen", "Shop/TryExtinguisher"}}) {
        player.PlaceAt(stand.place, stand.heading);
        player.LookAt(stand.screen);
        player.Wait(0.2f);
        const Rect face = Canvas::ScreenRectOf(Player::Find(fmt::format("{}/Face", stand.screen)));
        const Rect tool = ScreenRectOf(Player::Find(stand.tool));
        EXPECT_FALSE(face.Overlaps(tool)) << stand.tool << " reaches " << tool.Max().y << " px up, and " << stand.screen
                                          << " down to " << face.Min().y;
    }
    player.TakePicture("keep_stand_read");
}

// A sign in the club that floats behind the money counter does not show through it, so the counter reads the same.
TEST_F(Stands, NothingShowsThroughTheMoneyCounter) {
    player.PlaceAt({7, 0, -11.5f});
    SceneObject& card = Player::Find("KeepStand/Card");
    const Rect counter = Canvas::ScreenRectOf(Player::Find("Progress/Money/Counter"));
    // Looking as far to the other side of the card as the counter lies from the middle brings the card behind it.
    player.LookAt(card);
    const Camera& camera = *Camera::Main();
    const Vec2 middle = camera.PixelSize() / 2.0f;
    player.LookAt(camera.ScreenToWorldPoint(Vec3(2.0f * middle - counter.Center(), 4)));
    player.Wait(0.2f);
    ASSERT_TRUE(Canvas::ScreenRectOf(*card.Find("Text")).Overlaps(counter));
    const Bitmap behind = Player::TakePicture("card_behind_the_counter");
    card.SetActive(false);
    player.Wait(0.2f);
    const Bitmap bare = Player::TakePicture("counter_without_the_card");

    // Its rounded ends and its thin edge are left out.
    const Rect inner =
        Rect::FromMinMax(counter.Min() + Vec2(counter.height / 2, 6), counter.Max() - Vec2(counter.height / 2, 6));
    int differing = 0;
    for (int y = int(inner.Min().y); y < int(inner.Max().y); ++y) {
        for (int x = int(inner.Min().x); x < int(inner.Max().x); ++x) {
            const Vec3 difference = glm::abs(behind.Pixel(x, y).Rgb() - bare.Pixel(x, y).Rgb()) * 255.0f;
            differing += std::max({difference.x, difference.y, difference.z}) > 3;
        }
    }
    EXPECT_EQ(differing, 0) << "pixels of the counter that change with the card behind it";
}

}  // namespace
}  // namespace fernwick::test
