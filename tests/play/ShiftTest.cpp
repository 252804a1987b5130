#include "game/actors/body/carry/ActorCarryService.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/messes/dirt/DirtsLogic.h"
#include "game/painting/progress/PaintableContainer.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/progress/income/IncomeLogic.h"
#include "game/progress/money/MoneySystem.h"
#include "game/progress/save/SaveService.h"
#include "game/props/breakables/Breakable.h"
#include "game/publisher/Orsway.h"
#include "game/quests/core/Quest.h"
#include "game/quests/core/QuestSystem.h"
#include "game/quests/reward/RewardPopup.h"
#include "game/visuals/outline/OutlineRenderer.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

constexpr Vec3 BeforeTheBoard{5.6f, 0, -9.5f};

/// A new player's first nights, from the title screen to the next start, by touch alone: the boss's tutorial, and then
/// a night of the player's own.
class Shift : public PlayTest {
protected:
    Shift() : PlayTest(InputMode::Touch, Crowd::In, Tutorial::Play) {}

    static int Money() { return Get<MoneySystem>().CurrentMoney(); }
    static std::string TextOf(std::string_view path) { return Scenes::Find(path)->GetComponent<Text>()->GetText(); }
    static bool IsRunning(std::string_view quest) {
        const Ref<Quest> running = Get<QuestSystem>().CurrentQuest();
        return running && running->QuestId() == quest;
    }

    /// Up to the boss, until he has had his say and his next quest runs.
    void FetchQuest(std::string_view quest) {
        constexpr Vec3 BeforeTheBoss{7.9f, 0, -11.2f};
        ASSERT_TRUE(player.WalkTo(BeforeTheBoss));
        ASSERT_TRUE(player.WaitUntil([&] { return IsRunning(quest); }, 15)) << quest << " never began";
    }
    /// Takes the quest's pay from its card, without the advertisement that would double it.
    void Collect() {
        const RewardPopup& card = *Player::Find("Quests/Reward").GetComponent<RewardPopup>();
        ASSERT_TRUE(player.WaitUntil([&] { return Player::Find("Quests/Reward/Dialog").IsActive(); }, 3));
        player.Wait(0.5f);
        player.Tap(Player::Find("Quests/Reward/Dialog/Card/NoThanks"));
        ASSERT_TRUE(player.WaitUntil([&] { return !card.IsShowing(); }, 2));
    }

    /// Walks up to a stain on the floor, to where `standOff` leads, and mops it.
    void Mop(Dirt& stain, Vec3 standOff = {0, 0, -1.05f}) {
        ASSERT_TRUE(player.WalkTo(stain.Owner().Position() + standOff));
        player.Mop(stain);
    }
};

TEST_F(Shift, ANewPlayerCleansGetsPaidBuysFightsCashesOutAndFindsItAllAgain) {
    // The title screen, and into the club.
    Scenes::LoadNow("SplashScene");
    player.Wait(0.5f);
    Player::TakePicture("shift_01_splash");
    player.Tap("Play/Pulse/Button");
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "MainScene"; }));
    player = Player(InputMode::Touch);

    // The first night is the boss's: he calls the new janitor over, and the way out to the hall stays shut.
    EXPECT_TRUE(player.WaitUntil([] { return TextOf("Quests/Hud/Panel/Text") == "A new job is waiting"; }, 1));
    player.LookAt(*Player::Find("Actors/Owner/Boss").Find("**/Head"));
    player.Wait(0.3f);
    Player::TakePicture("shift_01a_the_boss");
    FetchQuest("tutorial_mop");
    Dirt& puddle = *Player::Find("Dirt/JanitorRoom/TutorialPuddle").GetComponent<Dirt>();
    EXPECT_TRUE(player.WaitUntil([&] { return Get<HintTargeter>().IsTargetHinted(puddle.Owner()); }, 1));
    Mop(puddle);
    ASSERT_TRUE(puddle.IsCleared());
    Collect();
    EXPECT_TRUE(player.WaitUntil([] { return Money() == 20 + 5; }, 3)) << "the quest's pay and the puddle's";

    // A bag of trash to the wheelie bin in the corner.
    FetchQuest("tutorial_trash");
    Pickup& bag = *Player::Find("Quests/Tutorial/TrashBag").GetComponent<Pickup>();
    ASSERT_TRUE(player.WalkTo(bag.Owner().Position() + Vec3(0.9f, 0, 0)));
    player.LookAt(bag.Owner());
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return bag.CheckIsGrabbed(); }, 1));
    const SceneObject& mouth = Player::Find("Quests/Tutorial/Bin/Mouth");
    ASSERT_TRUE(player.WalkTo(mouth.Position() + Vec3(-0.42f, -mouth.Position().y, 0.42f), 0.2f));
    player.LookAt(mouth.Position() + Vec3(0, -0.2f, 0));
    player.Wait(0.3f);
    Player::TakePicture("shift_01b_the_bag_over_the_bin");
    player.Press(Verb::Grab);
    Collect();
    EXPECT_TRUE(player.WaitUntil([] { return Money() == 20 + 5 + 20; }, 3));

    // Then the cash-out, which ends the first night.
    FetchQuest("tutorial_cash_out");
    ASSERT_TRUE(player.WalkTo(BeforeTheBoard));
    player.LookAt("Switch/CashOut");
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    Collect();
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "NextDayScene"; }));
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "MainScene"; }));
    player = Player(InputMode::Touch);
    const int pay = Money();
    EXPECT_EQ(pay, 20 + 5 + 20 + 30);

    // The next night is the player's own. The first mess is marked right by the door: the mop comes for it, and it
    // pays.
    Dirt& vomit = *Player::Find("Dirt/JanitorRoom/Vomit1").GetComponent<Dirt>();
    EXPECT_TRUE(player.WaitUntil([&] { return Get<HintTargeter>().IsTargetHinted(vomit.Owner()); }, 2));
    Player::TakePicture("shift_02_club");
    Mop(vomit);
    ASSERT_TRUE(vomit.IsCleared());
    EXPECT_EQ(Player::HeldType(), "Mop");
    player.Wait(0.4f);
    Player::TakePicture("shift_03_cleaned_and_paid");
    ASSERT_TRUE(player.WaitUntil([&] { return Money() == pay + 7; }, 3));

    // Too little for the sponge: the offer's advertisements pay towards it, and then it is bought.
    ASSERT_TRUE(player.WalkTo({5, 0, -12.3f}));
    player.LookAt("Shop/Sponge/Tool");
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    EXPECT_TRUE(Player::Find("Shop/Sponge/Offer").IsActive());
    EXPECT_TRUE(Player::Find("Notices/NotEnoughMoney").IsActive());
    player.Wait(0.4f);
    Player::TakePicture("shift_04_not_enough_money");
    int ads = 0;
    while (Money() < 90) {
        if (!Player::Find("Shop/Sponge/Offer").IsActive()) player.Press(Verb::Grab);
        player.Press(Verb::Grab);
        ASSERT_TRUE(player.WaitUntil(Orsway::IsRewardedShowing, 1));
        ASSERT_TRUE(player.WaitUntil([] { return !Orsway::IsRewardedShowing(); }, 8));
        player.Wait(1);
        ++ads;
    }
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    EXPECT_EQ(Player::HeldType(), "Sponge");
    EXPECT_GT(ads, 0);
    const int rest = pay + 7 + 25 * ads - 90;
    EXPECT_EQ(Money(), rest);
    // The notice from the last press before the money was there goes by itself, and the counter runs down to the rest.
    EXPECT_TRUE(player.WaitUntil(
        [&] {
            return !Player::Find("Notices/NotEnoughMoney").IsActive() &&
                   TextOf("**/Money/Counter/Number") == fmt::format("<sprite=0> {}", rest);
        },
        4));
    Player::TakePicture("shift_05_bought_the_sponge");

    // The dried mud at the shop's foot wants agent first. The spray comes for it, and lands where the player looks
    // from a step back; then it wipes like any other stain.
    Dirt& crust = *Player::Find("Dirt/JanitorRoom/Crust1").GetComponent<Dirt>();
    const Vec3 crustCenter = crust.Owner().Position();
    ASSERT_TRUE(crust.Owner().IsActive() && !crust.IsCleared());
    ASSERT_TRUE(player.WalkTo(crustCenter + Vec3(0, 0, 1.1f)));
    player.LookAt(crustCenter);
    player.Press(Verb::Use);
    EXPECT_EQ(Player::HeldType(), "Spray");
    ASSERT_TRUE(player.WalkTo(crustCenter + Vec3(0, 0, 1.6f)));
    player.LookAt(crustCenter);
    player.Hold(Verb::Use);
    EXPECT_TRUE(player.WaitUntil([&] { return !crust.GetComponent<PaintableContainer>()->IsDirty(); }, 2));
    Player::TakePicture("shift_05b_sprayed_the_crust");
    player.Release(Verb::Use);
    Mop(crust, {0, 0, 1.05f});
    EXPECT_TRUE(crust.IsCleared());

    // A bottle from the crates, thrown at the lockers.
    Breakable& bottle = *Player::Find("Props/Janitor/Beer1").GetComponent<Breakable>();
    ASSERT_TRUE(player.WalkTo({5.7f, 0, -11.0f}));
    player.LookAt(bottle.Owner());
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    player.LookAt({3.2f, 1.2f, -10.6f});
    player.Press(Verb::Throw);
    EXPECT_TRUE(player.WaitUntil([&] { return bottle.IsBreaked(); }, 2));
    // Down to the foot of the lockers, where the shards fell.
    player.LookAt({3.4f, 0.3f, -10.6f});
    player.Wait(0.15f);
    Player::TakePicture("shift_06_bottle_broken");

    // Out to the bar, where a beer on the head knocks the sailor out; then the sailor is carried off by the hand.
    ASSERT_TRUE(player.WalkAlong({{7, 0, -9.2f}, {7, 0, -6.8f}, {6.4f, 0, -3.7f}}));
    player.LookAt("Props/Hall/Beer1");
    player.Wait(0.3f);
    player.Press(Verb::Grab);
    player.Wait(0.6f);
    Actor& sailor = *Player::Find("Sailor").GetComponent<Actor>();
    const auto knockedOut = [&] { return sailor.GetModule<StateMachineModule>()->IsState(ActorStates::Knockout); };
    // From beside the sailor at the bar, round the two who stand talking on its other side.
    ASSERT_TRUE(player.WalkTo({6.4f, 0, -2.6f}));
    const SceneObject& head = *sailor.Owner().Find("Body/**/Head");
    const auto aim = [&] { return head.Position() + Vec3(0, 0.04f, 0); };
    player.LookAt(aim());
    player.Wait(0.2f);
    const Ref<SceneObject> aimed = player.ThrowAt(aim);
    EXPECT_TRUE(aimed && aimed->IsChildOf(sailor.Owner()))
        << "the crosshair was on " << (aimed ? aimed->Path() : "nothing");
    ASSERT_TRUE(player.WaitUntil(knockedOut, 2));
    player.Wait(2);
    SceneObject& hips = *sailor.Owner().Find("Ragdoll/**/HipsBody");
    player.LookAt(hips);
    Player::TakePicture("shift_07_knocked_out");
    SceneObject& hand = *sailor.Owner().Find("Ragdoll/**/RightHandBody");
    // Within reach of the hand, from whichever side the guests standing round it leave free.
    ASSERT_TRUE(player.WalkTo(hand.Position(), 1.2f));
    player.LookAt(hand);
    player.Wait(0.05f);
    // Fallen at the player's feet, the hand may lie under a leg as seen from straight above it: a step back then,
    // quick about it, for he lies only a few seconds.
    const Vec3 fromHand = Flat(player.Position() - hand.Position());
    if (Get<ItemFinderService>().LookAtObject() != &hand && Length(fromHand) < 0.6f) {
        static_cast<void>(player.WalkTo(Flat(hand.Position()) + 0.9f * Normalized(fromHand)));
        player.LookAt(hand);
    }
    player.Wait(0.15f);
    EXPECT_TRUE(hand.GetComponent<OutlineRenderer>()->IsActive()) << "the body on the floor shows that it can be taken";
    Player::TakePicture("shift_07b_outlined");
    player.Press(Verb::Grab);
    ASSERT_TRUE(Get<ActorCarryService>().IsCarrying());
    // Out from the stools along the bar and across the hall towards the staff door, round the tables and whoever
    // stands in the way.
    ASSERT_TRUE(player.WalkNear({4.6f, 0, -5.2f}, 0.3f));
    // The body swings from the hand as the view turns, so it is watched for a moment rather than caught at one.
    EXPECT_TRUE(player.WaitUntil([&] { return Distance(hips.Position(), player.EyePosition()) < 2.0f; }, 1))
        << "the body came along";
    player.Wait(0.5f);
    player.LookAt(hips);
    player.Wait(0.2f);
    Player::TakePicture("shift_08_carried_off");
    player.LookAt({3, 0.5f, -7});
    player.Press(Verb::Grab);
    EXPECT_FALSE(Get<ActorCarryService>().IsCarrying());

    // Back to the board, to cash out the night.
    ASSERT_TRUE(player.WalkNear(BeforeTheBoard, 0.5f) && player.WalkTo(BeforeTheBoard));
    player.LookAt("Switch/CashOut");
    player.Wait(0.2f);
    Player::TakePicture("shift_09_the_board");
    int cashOuts = 0;
    Get<IncomeLogic>().OnCashedOut.Add([&] { ++cashOuts; });
    player.Press(Verb::Grab);
    player.Press(Verb::Grab);
    EXPECT_EQ(cashOuts, 1) << "a second press does nothing";
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "NextDayScene"; }));
    RunSeconds(2.5f);
    Player::TakePicture("shift_10_next_day");
    EXPECT_EQ(TextOf("**/Reel/Current") + TextOf("**/Reel/Next"), "12");
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "MainScene"; }));
    player = Player(InputMode::Touch);
    Player::TakePicture("shift_11_the_next_day");

    // Quit, and start again: the money, the day and the sponge are all still there.
    Restart();
    player = Open(InputMode::Touch);
    EXPECT_EQ(Money(), rest + 3);
    EXPECT_EQ(Get<SaveService>().GetCurrentDay(), 2);
    EXPECT_FALSE(Player::Find("Shop/Sponge/Glass").IsActive());
    EXPECT_EQ(TextOf("**/Card/Total"), "$0");
    Player::TakePicture("shift_12_started_again");
}

}  // namespace
}  // namespace fernwick::test
