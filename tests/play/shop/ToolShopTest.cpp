/*
 * Plays the shop's glass-fronted tool slots through the player's own actions: stand, aim, press
 * Grab, wait, then read the result. The fixture stands the player before the sponge, so a test can
 * press at once, and its static helpers look the scene up afresh on every call. Outcomes are read
 * from the scene, the balance, the hand and the event journal. The tests follow a slot from
 * locked, through an offer, purchase or direct unlock, to handing out pooled copies. Waits between
 * steps matter, since the game reacts as time runs.
 */
#include "engine/platform/Files.h"
#include "engine/platform/Url.h"
#include "engine/ui/Text.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/hud/debug/DebugService.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/items/GameObjectItem.h"
#include "game/progress/money/MoneySystem.h"
#include "game/progress/save/SaveService.h"
#include "game/props/breakables/Breakable.h"
#include "game/publisher/Orsway.h"
#include "game/publisher/local/EventJournal.h"
#include "game/shop/tools/ToolItem.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// In front of the sponge, the cheapest tool in the shop.
class ToolShop : public PlayTest {
protected:
    // The base fixture is constructed first, so the player already exists here, and googletest
    // builds a new fixture for each test.
    ToolShop() { StepUp(); }

    void StepUp() {
        player.PlaceAt({5, 0, -12.4f}, 180);
        player.LookAt("Shop/Sponge/Tool");
        player.Wait(0.2f);
    }
    // Restarts the game and replaces the player with the one from the new session before stepping
    // up again. References taken from the scene earlier should not be used after this call.
    void Reopen() {
        Restart();
        player = Open(InputMode::Touch);
        StepUp();
    }
    static ToolItem& Sponge() { return *Player::Find("Shop/Sponge").GetComponent<ToolItem>(); }
    static bool GlassStands() { return Player::Find("Shop/Sponge/Glass").IsActive(); }
    static bool OfferShown() { return Player::Find("Shop/Sponge/Offer").IsActive(); }
    static std::string Tag() { return Player::Find("Shop/Sponge/Buy/Tag/Label/Text").GetComponent<Text>()->GetText(); }
    static int Money() { return Get<MoneySystem>().CurrentMoney(); }
    // Counts journal lines whose name and context both match exactly, each comparison adding 0 or
    // 1. The context is compared as text, so its spacing counts, down to the blank before the
    // closing brace. A journal that can't be read is taken as empty and gives 0.
    static int Sent(std::string_view eventName, std::string_view context) {
        std::istringstream journal(Files::Read(EventJournal::File()).value_or(""));
        int count = 0;
        for (std::string line; std::getline(journal, line);) {
            const Data entry = Data::Parse(line);
            count += entry["name"].String() == eventName && entry["record"]["context"].String() == context;
        }
        return count;
    }
};

TEST_F(ToolShop, TooLittleMoneyOffersAnAdvertisementThatPaysTowardsTheTool) {
    EXPECT_EQ(Tag(), "90$");
    // The later check for exactly 15 also relies on the balance starting at zero.
    Get<MoneySystem>().TryChangeBalance(15);
    player.Press(Verb::Grab);
    player.Wait(0.2f);
    EXPECT_TRUE(OfferShown());
    EXPECT_TRUE(GlassStands());
    EXPECT_EQ(Money(), 15) << "nothing is charged";
    EXPECT_EQ(Player::HeldItem(), nullptr);
    EXPECT_TRUE(Player::Find("Notices/NotEnoughMoney").IsActive());
    player.TakePicture("shop_offer");

    // The aim has not moved, so this second press accepts the offer that the first one raised.
    player.Press(Verb::Grab);
    EXPECT_TRUE(Orsway::IsRewardedShowing());
    player.Wait(5.1f);
    EXPECT_FALSE(Orsway::IsRewardedShowing());
    EXPECT_FALSE(OfferShown());
    // 15 in hand and 25 from the advertisement make 40, still short of 90, which is why the glass
    // must still stand below.
    EXPECT_TRUE(player.WaitUntil([] { return Money() == 40; }, 2));
    EXPECT_EQ(Sent("Income", "{incomeId: rew_shop_money, amount: 25 }"), 1);
    EXPECT_TRUE(GlassStands());
}

// The price tag hangs from the pane's button and lights up with it, so a player aims at it as at the button: within
// reach a press there asks for the money, and from farther off the crosshair says that it is too far, for the tags
// under the lower row's panes as for those over the upper row's.
TEST_F(ToolShop, APriceTagIsPartOfItsButtonWithinReachAndTooFarBeyond) {
    const ItemFinderService& finder = Get<ItemFinderService>();
    const auto ringed = [] { return Player::Find("Controls/Crosshair/TooFar").IsActive(); };
    for (const char* slot : {"Sponge", "Plunger"}) {
        SCOPED_TRACE(slot);
        const SceneObject& tool = Player::Find(fmt::format("Shop/{}", slot));
        const SceneObject& tag = Player::Find(fmt::format("Shop/{}/Buy/Tag", slot));
        const SceneObject& button = Player::Find(fmt::format("Shop/{}/Buy", slot));
        // A little beyond the hand's reach of the tag.
        player.PlaceAt({tool.Position().x, 0, tool.Position().z + 2.4f}, 180);
        player.LookAt(tag.Position());
        player.Wait(0.2f);
        EXPECT_FALSE(finder.LookAtItem()) << finder.LookAtObject()->Path();
        // The item reported is the button's, though the aim is at the tag; the cast brings both
        // sides to the same interface pointer for comparison.
        EXPECT_EQ(finder.OutOfReachItem().Get(), static_cast<IItem*>(button.GetComponent<GameObjectItem>().Get()));
        EXPECT_TRUE(ringed());

        // A pace and a half off and a little to one side, aimed at the far end of the tag.
        player.PlaceAt({tool.Position().x - 0.3f, 0, tool.Position().z + 1.5f}, 180);
        player.LookAt(tag.Position() + Vec3(0.15f, 0, 0));
        player.Wait(0.2f);
        EXPECT_EQ(finder.LookAtObject().Get(), &button);
        EXPECT_FALSE(ringed());
        player.Press(Verb::Grab);
        player.Wait(0.2f);
        EXPECT_TRUE(Player::Find(fmt::format("Shop/{}/Offer", slot)).IsActive());
        // Looking straight up takes the aim off this slot, so its offer doesn't linger into the
        // next round of the loop.
        player.LookAt(player.EyePosition() + Vector::Up);
        player.Wait(0.3f);
    }
}

TEST_F(ToolShop, WithAdvertisementsSkippedTheOfferPaysOnceAndShowsNone) {
    Get<DebugService>().SetSkipAds(true);
    player.Press(Verb::Grab);
    player.Press(Verb::Grab);
    EXPECT_FALSE(Orsway::IsRewardedShowing());
    EXPECT_TRUE(player.WaitUntil([] { return Money() == 25; }, 2));
    // A further second gives a second payment time to arrive, which would show as 50.
    player.Wait(1);
    EXPECT_EQ(Money(), 25);
}

TEST_F(ToolShop, ARatingSlotOpensTheStorePageAndUnlocksWithoutAPrice) {
    // The price of 50 is there to be ignored: the label must stay empty and no money is given. The
    // slot's tool is the sponge prefab, so the item in the hand is named Sponge although the
    // tool's id is "rated".
    SceneObject& slot = Spawn(R"({"prefab": "prefabs/shop/tool_slot", "position": [6.6, 1.75, -13.47],
        "components": {"ToolItem": {"toolId": "rated", "unlockType": "RateUs", "price": 50, "lockPickup": "Tool",
                                    "rateUsURL": "https://example.com/club-fernwick?rate=1"}},
        "children": {"Tool": {"prefab": "prefabs/tools/sponge", "position": [0, -0.33, -0.15]}}})");
    player.Wait(0.2f);
    EXPECT_EQ(slot.Find("Buy/Tag/Label/Text")->GetComponent<Text>()->GetText(), "");
    // Has to exist before the press, so that it records the address the slot opens.
    const UrlInterceptor opened;
    player.PlaceAt({6.6f, 0, -12.4f}, 180);
    player.LookAt(*slot.Find("Tool"));
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.2f);
    EXPECT_EQ(opened.Opened(), std::vector<std::string>{"https://example.com/club-fernwick?rate=1"});
    EXPECT_TRUE(Get<SaveService>().IsToolUnlocked("rated"));
    EXPECT_FALSE(slot.Find("Offer")->IsActive());
    ASSERT_TRUE(Player::HeldItem());
    EXPECT_EQ(Player::HeldItem()->ItemType().Name(), "Sponge");
}

TEST_F(ToolShop, TheOfferGoesWhenThePlayerLooksAway) {
    player.Press(Verb::Grab);
    player.Wait(0.1f);
    ASSERT_TRUE(OfferShown());
    // The neighbouring slot's tool serves as something else to look at, without moving the player.
    player.LookAt("Shop/Spray/Tool");
    player.Wait(0.2f);
    EXPECT_FALSE(OfferShown());
}

TEST_F(ToolShop, EnoughMoneyShattersTheGlassAndPutsTheToolInTheHandForGood) {
    Get<MoneySystem>().TryChangeBalance(100);
    player.Press(Verb::Grab);
    player.Wait(0.1f);
    // 100 less the price of 90 leaves 10, and the same 10 is expected after each later take, since
    // the tool is paid for once.
    EXPECT_EQ(Money(), 10);
    EXPECT_TRUE(Player::Find("Shop/Sponge/Glass").GetComponent<Breakable>()->IsBreaked());
    ASSERT_TRUE(Player::HeldItem());
    EXPECT_EQ(Player::HeldItem()->ItemType().Name(), "Sponge");
    EXPECT_EQ(Tag(), "TAKE");
    EXPECT_EQ(Sent("PurchasedItem", "sponge"), 1);
    player.TakePicture("shop_bought");

    // Away and back: the copy out in the club goes back to the pool before a new one is handed out.
    const Ref<PickupPoolingItem> first = Player::HeldItem();
    player.Press(Verb::Throw);
    player.Wait(0.5f);
    // The hand must be empty before the next press, or the check after it could pass on the copy
    // still held.
    ASSERT_EQ(Player::HeldItem(), nullptr);
    player.Press(Verb::Grab);
    player.Wait(0.1f);
    ASSERT_TRUE(Player::HeldItem());
    // Both outcomes are right: the pool may hand out the very same object again, or another one,
    // and then the first must be inactive.
    EXPECT_TRUE(Player::HeldItem() == first || !first->Owner().IsActive()) << "the copy on the floor went back";
    EXPECT_EQ(Money(), 10);

    // In a new session, the missing glass, the TAKE label and the unchanged balance show that the
    // purchase was kept.
    Reopen();
    EXPECT_FALSE(GlassStands());
    EXPECT_EQ(Tag(), "TAKE");
    player.Press(Verb::Grab);
    player.Wait(0.1f);
    ASSERT_TRUE(Player::HeldItem());
    EXPECT_EQ(Player::HeldItem()->ItemType().Name(), "Sponge");
    EXPECT_EQ(Money(), 10);
}

TEST_F(ToolShop, ACopyThatWentBackToThePoolIsLeftToItsNextHolder) {
    Sponge().Unlock();
    player.Press(Verb::Grab);
    player.Wait(0.1f);
    const Ref<PickupPoolingItem> first = Player::HeldItem();
    ASSERT_TRUE(first);
    player.Press(Verb::Throw);
    player.Wait(0.5f);
    PickupPooling& pool = Get<PickupPooling>();
    // Returned by hand and taken out again under the same type, the copy may be the very object
    // the slot last gave out, now with another holder.
    pool.Release(*first);
    const Ref<PickupPoolingItem> elsewhere = pool.TryGet(first->ItemType());
    ASSERT_TRUE(elsewhere);
    elsewhere->Owner().SetPosition({6, 0.3f, -10});

    player.Press(Verb::Grab);
    player.Wait(0.1f);
    ASSERT_TRUE(Player::HeldItem());
    // The slot must hand over a different copy, and the one placed elsewhere must stay active
    // rather than be called back to the pool.
    EXPECT_NE(Player::HeldItem(), elsewhere);
    EXPECT_TRUE(elsewhere->Owner().IsActive());
}

TEST_F(ToolShop, WhatIsOnShowCannotBeTakenThroughTheGlass) {
    // Far more than the price, so a charge made by mistake would go through and show in the
    // balance.
    Get<MoneySystem>().TryChangeBalance(1000);
    Sponge().Unlock();
    player.Wait(0.5f);
    const SceneObject& shown = Player::Find("Shop/Sponge/Tool");
    player.Press(Verb::Grab);
    player.Wait(0.3f);
    // Compares addresses: the held tool must be an object of its own, not the one on display.
    EXPECT_NE(&Player::HeldItem()->Owner(), &shown);
    EXPECT_EQ(Money(), 1000) << "an unlock is not a purchase";
}

}  // namespace
}  // namespace fernwick::test
