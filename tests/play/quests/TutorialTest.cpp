#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/scene/objects/ComponentSearch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/actors/body/carry/ActorBonePickableAdapter.h"
#include "game/actors/body/carry/ActorCarryService.h"
#include "game/club/doors/Door.h"
#include "game/grab/activators/ArticulateActivator.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/hud/hints/HintTarget.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/messes/dirt/Dirt.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/progress/income/IncomeLogic.h"
#include "game/progress/income/IncomePanelData.h"
#include "game/progress/money/MoneySystem.h"
#include "game/progress/save/SaveService.h"
#include "game/publisher/Orsway.h"
#include "game/quests/bubble/QuestBubble.h"
#include "game/quests/bubble/SpeechBubbleService.h"
#include "game/quests/core/Quest.h"
#include "game/quests/core/QuestSystem.h"
#include "game/quests/reward/RewardPopup.h"
#include "game/visuals/outline/OutlineRenderer.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

constexpr Vec3 Start{7, 0, -11.5f};
constexpr Vec3 BeforeTheBoss{7.9f, 0, -11.2f};
constexpr Vec3 BeforeTheBoard{5.6f, 0, -9.5f};

/// The first night as a new player meets it: the boss's three quests, by touch and with keys and mouse.
class Tutorial : public testing::WithParamInterface<InputMode>, public PlayTest {
protected:
    Tutorial() : PlayTest(GetParam(), Crowd::Away, fernwick::test::Tutorial::Play) {}

    /// Opens the club again with these of the boss's quests saved as done.
    /// `more` are further fields of the save.
    void ReopenWith(std::string_view quests, std::string_view more = "") {
        Restart();
        std::ofstream(DataFolder() / "save_data.json")
            << fmt::format(R"({{"CompletedQuests": {{"boss": [{}]}}{}}})", quests, more);
        player = Open(GetParam());
    }

    /// Pictures of the steps, from the run by touch.
    static void Picture(std::string_view name) {
        if (GetParam() == InputMode::Touch) Player::TakePicture(name);
    }

    static int Money() { return Get<MoneySystem>().CurrentMoney(); }
    static std::string Panel() { return Player::Find("Quests/Hud/Panel/Text").GetComponent<Text>()->GetText(); }
    static std::string Said() { return std::string(Get<SpeechBubbleService>().Bubble().ShownText()); }
    static bool Marked(const SceneObject& object) { return Get<HintTargeter>().IsTargetHinted(object); }
    static bool Saying(std::string_view line) { return !Audio::Playing(AudioEventId::Of(line)).empty(); }
    /// Where the marker over the boss hangs.
    static SceneObject& Giver() { return Player::Find("Actors/Owner/Boss/Body/HintPoint"); }
    static Dirt& Puddle() { return *Player::Find("Dirt/JanitorRoom/TutorialPuddle").GetComponent<Dirt>(); }
    static Pickup& Bag() { return *Player::Find("Quests/Tutorial/TrashBag").GetComponent<Pickup>(); }
    static bool IsRunning(std::string_view quest) {
        const Ref<Quest> running = Get<QuestSystem>().CurrentQuest();
        return running && running->QuestId() == quest;
    }

    /// Walks up to the boss and waits until what he says has been said and his quest runs.
    void FetchQuest(std::string_view quest) {
        ASSERT_TRUE(player.WalkTo(BeforeTheBoss));
        ASSERT_TRUE(player.WaitUntil([&] { return IsRunning(quest); }, 15)) << quest << " never began";
    }
    void MopThePuddle() {
        ASSERT_TRUE(player.WalkTo(Puddle().Owner().Position() + Vec3(0, 0, -1.05f)));
        player.Mop(Puddle());
        ASSERT_TRUE(Puddle().IsCleared());
    }
    /// On the first night with the puddle mopped: the bag's quest fetched and the bag taken up from a step off.
    Pickup& TakeTheBag() {
        ReopenWith(R"("tutorial_mop")");
        Pickup& bag = Bag();
        FetchQuest("tutorial_trash");
        EXPECT_TRUE(player.WalkTo(bag.Owner().Position() + Vec3(0.9f, 0, 0)));
        player.LookAt(bag.Owner());
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        EXPECT_TRUE(player.WaitUntil([&] { return bag.CheckIsGrabbed(); }, 1));
        return bag;
    }
    /// The middle of the wheelie bin's mouth, at the height of its rim.
    static Vec3 Rim() {
        const Vec3 mouth = Player::Find("Quests/Tutorial/Bin/Mouth").Position();
        return {mouth.x, Player::Find("Quests/Tutorial/Bin").Position().y + 0.93f, mouth.z};
    }
    /// The bag lies in the bin, between its walls and below its rim, rather than on it or beside it.
    static void ExpectInTheBin(const Pickup& bag) {
        const Vec3 middle = bag.GetComponent<Collider>()->WorldBounds().center;
        const Vec3 rim = Rim();
        EXPECT_LT(Abs(middle.x - rim.x), 0.28f) << "between its walls, not beside it";
        EXPECT_LT(Abs(middle.z - rim.z), 0.3f) << "between its walls, not before or behind it";
        EXPECT_LT(middle.y, rim.y) << "inside it, below the rim, not on it";
    }
    /// Presses CASH OUT from before the board, and tells whether the button went down.
    bool CashOut() {
        if (!player.WalkTo(BeforeTheBoard)) return false;
        int presses = 0;
        ArticulateActivator& button = *Player::Find("Switch/CashOut").GetComponent<ArticulateActivator>();
        button.OnPress.Add(&button, [&] { ++presses; });
        player.LookAt(button.Owner());
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        button.OnPress.RemoveAll(&button);
        return presses > 0;
    }
    void CloseCard(std::string_view button) {
        ASSERT_TRUE(player.WaitUntil([] { return Player::Find("Quests/Reward/Dialog").IsActive(); }, 3));
        player.Wait(0.5f);
        player.Tap(Player::Find(fmt::format("Quests/Reward/Dialog/Card/{}", button)));
    }
};

TEST_P(Tutorial, TheBossCallsThePlayerOverAndTellsTheJobPartByPart) {
    SceneObject& giver = Giver();
    EXPECT_TRUE(player.WaitUntil([] { return Panel() == "A new job is waiting"; }, 1));
    EXPECT_TRUE(player.WaitUntil([&] { return Marked(giver); }, 1)) << "the boss is marked";
    EXPECT_TRUE(Player::Find("Actors/Owner/Boss/Body/Ring").GetComponent<ParticleSystem>()->IsEmitting());
    player.Wait(1.7f - Time::SinceSceneLoad());
    EXPECT_FALSE(Saying("voices/boss#boss_come_to_me1_1")) << "nothing is said in the first two seconds";
    EXPECT_TRUE(player.WaitUntil([] { return Saying("voices/boss#boss_come_to_me1_1"); }, 0.6f));
    Picture("tutorial_01_go_to_the_boss");

    // The door to the hall stays shut, and the boss cannot be taken hold of.
    ASSERT_TRUE(player.WalkTo({7, 0, -8.9f}));
    player.Wait(0.5f);
    EXPECT_FALSE(Player::Find("Doors/Janitor").GetComponent<Door>()->IsOpened());
    ASSERT_TRUE(player.WalkTo(Start));
    player.LookAt(*Player::Find("Actors/Owner/Boss").Find("Ragdoll/**/SpineBody"));
    player.Press(Verb::Grab);
    EXPECT_FALSE(Get<ActorCarryService>().IsCarrying());
    EXPECT_EQ(Player::HeldItem(), nullptr);

    // Up to him: each part pops up, types out, holds and goes, while he says the quest.
    ASSERT_TRUE(player.WalkTo(BeforeTheBoss));
    ASSERT_TRUE(player.WaitUntil([] { return !Said().empty(); }, 1));
    EXPECT_TRUE(player.WaitUntil([] { return Saying("voices/boss#boss_dirt_cleaner_tutorial_1"); }, 0.5f));
    const std::string first = "Welcome to Club Fernwick, rookie!";
    EXPECT_TRUE(first.starts_with(Said()) && Said().size() < first.size()) << Said();
    ASSERT_TRUE(player.WaitUntil([&] { return Said() == first; }, 1.5f));
    player.LookAt(Player::Find("Quests/Bubble"));
    Picture("tutorial_02_the_boss_speaks");
    player.Wait(0.6f);
    EXPECT_EQ(Said(), first) << "it holds";
    ASSERT_TRUE(player.WaitUntil([] { return Said() == "S"; }, 1)) << "the next part types from its start";

    // Walking off in the middle does not cut him short: the quest begins when he is done.
    ASSERT_TRUE(player.WalkTo(Start));
    EXPECT_FALSE(IsRunning("tutorial_mop"));
    ASSERT_TRUE(player.WaitUntil([] { return IsRunning("tutorial_mop"); }, 6));
    EXPECT_TRUE(player.WaitUntil([] { return Panel() == "Mop up the puddle"; }, 1));
    EXPECT_TRUE(Puddle().Owner().IsActive());
    EXPECT_TRUE(player.WaitUntil([] { return Marked(Puddle().Owner()); }, 1));
    EXPECT_FALSE(Marked(Giver()));
    player.LookAt(Puddle().Owner());
    Picture("tutorial_03_mop_up_the_puddle");
}

// As the first job begins, the player still faces the boss, and the puddle lies out of the picture: its arrow on the
// picture's edge shows, over the gloves rather than tucked behind one, and clear of the controls.
TEST_P(Tutorial, ThePuddlesArrowShowsOverTheGlovesAsTheFirstJobBegins) {
    const Vec3 face = Player::Find("Actors/Owner/Boss/Body").Position() + Vec3(0, 1.65f, 0);
    // Right before him, and a step into his area from where the night starts.
    for (const Vec3& spot : {BeforeTheBoss, Vec3(7.3f, 0, -11.35f)}) {
        const bool before = spot == BeforeTheBoss;
        SCOPED_TRACE(fmt::format("from {}, {}", spot.x, spot.z));
        if (!before) ReopenWith("");
        ASSERT_TRUE(player.WalkTo(spot, 0.1f));
        player.LookAt(face);
        ASSERT_TRUE(player.WaitUntil([] { return IsRunning("tutorial_mop"); }, 15));
        ASSERT_TRUE(player.WaitUntil([] { return Marked(Puddle().Owner()); }, 1));
        player.Wait(0.5f);
        Ref<HintTarget> marker;
        for (const Ref<HintTarget>& each : engine::FindComponents<HintTarget>()) {
            if (each->TargetTransform().Get() == &Puddle().Owner()) marker = each;
        }
        ASSERT_TRUE(marker);
        ASSERT_FALSE(marker->IsInScreen()) << "the puddle is out of the picture, so it is an arrow";
        const Vec3 at = Camera::Main()->WorldToScreenPoint(marker->Owner().Position());
        const Vec2 pixel(at.x, at.y);
        for (const char* control :
             {"Player/Controls/Joystick/Base", "Player/Controls/LeftButtons/Use", "Player/Controls/LeftButtons/Hit",
              "Player/Controls/Buttons/Grab", "Player/Controls/Buttons/Use", "Player/Controls/Buttons/Throw"}) {
            const SceneObject& button = Player::Find(control);
            if (button.IsActive()) {
                EXPECT_FALSE(Canvas::ScreenRectOf(button).Contains(pixel)) << "under " << control;
            }
        }
        // What the arrow adds to the picture where it stands: over a glove, it covers the glove; tucked behind one,
        // the glove's yellow shows through where the arrow should be.
        SceneObject& arrow = *marker->Owner().Find("Visual/Edge/Arrow");
        const Bitmap shown =
            Player::TakePicture(before ? "tutorial_03a_the_puddles_arrow" : "tutorial_03a_from_further");
        arrow.SetActive(false);
        const Bitmap hidden =
            Player::TakePicture(before ? "tutorial_03a_without_the_arrow" : "tutorial_03a_without_it");
        arrow.SetActive(true);
        int samples = 0, changed = 0, glove = 0, gloveCovered = 0;
        for (int dy = -16; dy <= 16; dy += 2) {
            for (int dx = -16; dx <= 16; dx += 2) {
                if (dx * dx + dy * dy > 16 * 16) continue;
                const int x = int(at.x) + dx, y = int(at.y) + dy;
                const Vec3 under = hidden.Pixel(x, y).Rgb();
                const bool differs = Length(shown.Pixel(x, y).Rgb() - under) > 0.15f;
                ++samples;
                changed += differs;
                if (under.r > 0.7f && under.g > 0.6f && under.b < 0.35f) {
                    ++glove;
                    gloveCovered += differs;
                }
            }
        }
        EXPECT_GT(changed, samples / 3) << "the arrow shows, at " << at.x << ", " << at.y;
        // Its pointer is about as yellow as the glove: the rest of it must stand out.
        EXPECT_GE(gloveCovered, glove * 2 / 3) << "of " << glove << " points of glove under the arrow";
    }
}

TEST_P(Tutorial, ThePuddleTakesTheMopFromEverySideAndNoOtherMessLiesOverIt) {
    FetchQuest("tutorial_mop");
    // Whatever the mop is pointed at on the puddle, the first mess the look meets is the puddle itself: a mess that
    // lay over it would take the strokes meant for the puddle, and the boss's first job could never be done.
    const Vec3 center = Puddle().Owner().Position();
    for (const Vec3& side : {Vec3(0, 0, -1.05f), Vec3(0, 0, 1.05f), Vec3(-1.05f, 0, 0), Vec3(1.05f, 0, 0)}) {
        const Vec3 eye = center + side + Vec3(0, 1.6f, 0);
        for (float x = -0.4f; x < 0.45f; x += 0.2f) {
            for (float z = -0.4f; z < 0.45f; z += 0.2f) {
                const Vec3 at = center + Vec3(x, 0, z);
                // The mop's own look: how far it reaches and what it can meet.
                const std::optional<RaycastHit> hit = Physics::Raycast(
                    {eye, Normalized(at - eye)}, 3.2f, LayerMask::Of({"Default", "Doors", "Paintable"}));
                ASSERT_TRUE(hit) << "from " << side.x << ", " << side.z << " at " << x << ", " << z;
                EXPECT_EQ(&hit->collider->Owner(), &Puddle().Owner())
                    << "from " << side.x << ", " << side.z << " at " << x << ", " << z << " the look meets "
                    << hit->collider->Owner().Name();
            }
        }
    }
    // And from the side of the mat, where the vomit lies, it is mopped away through the Use button.
    ASSERT_TRUE(player.WalkTo(center + Vec3(0, 0, 1.05f)));
    player.Mop(Puddle());
    EXPECT_TRUE(Puddle().IsCleared());
}

TEST_P(Tutorial, TheFirstQuestPaysOnceWithACardThatDoublesItForAnAdvertisement) {
    FetchQuest("tutorial_mop");
    const int before = Money();
    MopThePuddle();
    ASSERT_TRUE(player.WaitUntil([] { return Player::Find("Quests/Reward/Dialog").IsActive(); }, 3));
    player.Wait(0.6f);
    EXPECT_EQ(Time::Scale(), 0) << "the game waits behind the card";
    EXPECT_EQ(Player::Find("Quests/Reward/Dialog/Card/Title").GetComponent<Text>()->GetText(), "Quest completed");
    EXPECT_EQ(Player::Find("Quests/Reward/Dialog/Card/Amount").GetComponent<Text>()->GetText(), "20$");
    EXPECT_EQ(Player::Find("Quests/Reward/Dialog/Card/Double/Label").GetComponent<Text>()->GetText(), "+40$");
    Picture("tutorial_04_quest_completed");
    // The quest pays at once; the puddle's own pay comes with its coin, which waits behind the card.
    const int puddlePay = Get<IncomeLogic>().GetIncomePanelData(IncomeType::DirtCleanUrina)->price;
    EXPECT_EQ(Money(), before + 20);

    const RewardPopup& card = *Player::Find("Quests/Reward").GetComponent<RewardPopup>();
    player.Tap(Player::Find("Quests/Reward/Dialog/Card/NoThanks"));
    player.Tap(Player::Find("Quests/Reward/Dialog/Card/NoThanks"));
    ASSERT_TRUE(player.WaitUntil([&] { return !card.IsShowing(); }, 2));
    EXPECT_NE(Time::Scale(), 0);
    EXPECT_TRUE(player.WaitUntil([&] { return Money() == before + 20 + puddlePay; }, 2));
    player.Wait(1);
    EXPECT_EQ(Money(), before + 20 + puddlePay) << "the quest's coins only show what was paid";
    EXPECT_EQ(Get<SaveService>().GetSaveData().completedQuests.at("boss"), std::vector<std::string>{"tutorial_mop"});
    EXPECT_TRUE(player.WaitUntil([] { return Marked(Giver()); }, 1)) << "he wants the player again";
    EXPECT_TRUE(player.WaitUntil([] { return Panel() == "A new job is waiting"; }, 1));

    // On another run the advertisement is watched instead, and pays the quest's money once more.
    ReopenWith("");
    FetchQuest("tutorial_mop");
    const int again = Money();
    MopThePuddle();
    CloseCard("Double");
    ASSERT_TRUE(player.WaitUntil(Orsway::IsRewardedShowing, 2));
    ASSERT_TRUE(player.WaitUntil([] { return !Orsway::IsRewardedShowing(); }, 8));
    // The club was opened again, and the card with it.
    const RewardPopup& cardAgain = *Player::Find("Quests/Reward").GetComponent<RewardPopup>();
    ASSERT_TRUE(player.WaitUntil([&] { return !cardAgain.IsShowing(); }, 2));
    EXPECT_TRUE(player.WaitUntil([&] { return Money() == again + 40 + puddlePay; }, 2));
}

TEST_P(Tutorial, TheMarkerLeadsFromTheBagToTheBinAndBackWhenItIsDroppedShort) {
    ReopenWith(R"("tutorial_mop")");
    EXPECT_FALSE(Puddle().Owner().IsActive()) << "the first quest's stain stays away";
    // Held, the bag hangs from the hand rather than lies among the tutorial's things.
    Pickup& bag = Bag();
    FetchQuest("tutorial_trash");
    SceneObject& mouth = Player::Find("Quests/Tutorial/Bin/Mouth");
    EXPECT_EQ(Panel(), "Pick up the trash bag");
    EXPECT_TRUE(player.WaitUntil([&] { return Marked(bag.Owner()); }, 1));

    ASSERT_TRUE(player.WalkTo(bag.Owner().Position() + Vec3(0.9f, 0, 0)));
    player.LookAt(bag.Owner());
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return bag.CheckIsGrabbed(); }, 1));
    EXPECT_TRUE(player.WaitUntil([] { return Panel() == "Put it in the bin"; }, 1));
    EXPECT_TRUE(player.WaitUntil([&] { return Marked(mouth) && !Marked(bag.Owner()); }, 1));
    Picture("tutorial_05_to_the_bin");

    // Set down short of the bin, the bag is marked again, and the job is still to bin it.
    ASSERT_TRUE(player.WalkTo({7, 0, -12.2f}));
    player.LookAt(Vec3{7, 0, -13});
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return !bag.CheckIsGrabbed(); }, 1));
    EXPECT_TRUE(player.WaitUntil([&] { return Marked(bag.Owner()) && !Marked(mouth); }, 1));
    EXPECT_EQ(Panel(), "Put it in the bin");

    player.Wait(1);
    player.LookAt(bag.Owner());
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return bag.CheckIsGrabbed(); }, 1));
    // Looking up on the way, so that the bag comes over the mouth only when the player stands at the bin.
    player.LookAt(player.EyePosition() + Vec3(0, 5, 1));
    ASSERT_TRUE(player.WalkTo(mouth.Position() + Vec3(-0.42f, 0, 0.42f) - Vec3(0, mouth.Position().y, 0), 0.2f));
    player.LookAt(mouth.Position() + Vec3(0, -0.2f, 0));
    player.Wait(0.3f);
    Picture("tutorial_05b_over_the_bin");
    player.Press(Verb::Grab);
    EXPECT_TRUE(player.WaitUntil([] { return !IsRunning("tutorial_trash"); }, 3)) << "the bag went into the bin";
    EXPECT_TRUE(Get<SaveService>().IsQuestComplete("boss", "tutorial_trash"));

    // Then on to the last quest, on the same night: CASH OUT goes down once it asks for it, aimed at its coin too,
    // under the quest's marker.
    CloseCard("NoThanks");
    FetchQuest("tutorial_cash_out");
    ASSERT_TRUE(player.WalkTo(BeforeTheBoard));
    for (const float x : {-0.5f, 0.0f, 0.25f, 0.45f}) {
        player.LookAt(Player::Find("Progress/Board").Position() + Vec3(x, -0.85f, -0.13f));
        player.Wait(0.1f);
        EXPECT_EQ(Get<ItemFinderService>().LookAtObject().Get(), &Player::Find("Switch/CashOut")) << x;
    }
    EXPECT_TRUE(CashOut());
}

// The bin stands a pace from the boss: a player who bins the bag at his side hears the next job there, without
// stepping away and back.
TEST_P(Tutorial, APlayerAlreadyAtTheBossesSideHearsTheNextJobWithoutSteppingAway) {
    Pickup& bag = TakeTheBag();
    ASSERT_TRUE(bag.CheckIsGrabbed());

    const Vec3 boss = Player::Find("Actors/Owner/Boss/Body").Position();
    SceneObject& mouth = Player::Find("Quests/Tutorial/Bin/Mouth");
    const Vec3 beside{boss.x + 0.05f, 0, boss.z - 1.0f};
    ASSERT_TRUE(player.WalkTo(beside, 0.1f));
    player.LookAt(mouth.Position() + Vec3(0, -0.1f, 0));
    player.Wait(0.3f);
    const auto away = [&] {
        return glm::length(Vec2(player.EyePosition().x - boss.x, player.EyePosition().z - boss.z));
    };
    ASSERT_LT(away(), 1.1f) << "in his area";
    player.Press(Verb::Throw);
    ASSERT_TRUE(player.WaitUntil([] { return !IsRunning("tutorial_trash"); }, 3)) << "the bag went into the bin";
    ASSERT_LT(away(), 1.1f) << "still in his area";
    CloseCard("NoThanks");
    EXPECT_TRUE(player.WaitUntil([] { return Said() == "Every clean spot pays."; }, 3)) << Said();
    EXPECT_TRUE(player.WaitUntil([] { return IsRunning("tutorial_cash_out"); }, 10));
}

TEST_P(Tutorial, CashingOutEndsTheTutorialOpensTheDoorAndTheBossHasHisLastWordOnce) {
    // A puddle was mopped tonight, so there is a night's pay to cash out.
    ReopenWith(R"("tutorial_mop", "tutorial_trash")", R"(, "IncomeCounts": {"1": 1})");
    EXPECT_FALSE(CashOut()) << "CASH OUT does not go down before its quest";
    EXPECT_EQ(Scenes::ActiveName(), "MainScene");
    FetchQuest("tutorial_cash_out");
    EXPECT_EQ(Panel(), "Cash out at the board");
    ASSERT_TRUE(CashOut());
    EXPECT_FALSE(Get<QuestSystem>().IsTutorialActive());
    EXPECT_TRUE(Get<SaveService>().IsDoorUnlocked("janitor"));
    CloseCard("NoThanks");
    // The night is over, but the door already lets the player through, wherever the player stood as it opened.
    ASSERT_TRUE(player.WalkTo({7, 0, -8.9f}));
    EXPECT_TRUE(player.WalkTo({7, 0, -7.2f})) << "through the door";
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "NextDayScene"; }));
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "MainScene"; }));
    player = Player(GetParam());

    // The next night: the bag and the bin are gone, guests may make a mess, the boss may be carried off, and he has his
    // last word when the player comes up to him.
    player.Wait(1);
    EXPECT_FALSE(Player::Find("Quests/Tutorial").IsActive());
    EXPECT_FALSE(Get<QuestSystem>().IsTutorial());
    EXPECT_EQ(Panel(), "");
    ASSERT_TRUE(player.WalkTo(BeforeTheBoss));
    EXPECT_TRUE(player.WaitUntil([] { return Said() == "Well done, rookie."; }, 3));
    EXPECT_TRUE(player.WaitUntil([] { return Saying("voices/boss#boss_complete_tutorial_1"); }, 1));
    Picture("tutorial_06_well_done");
    EXPECT_TRUE(player.WaitUntil([] { return Get<QuestSystem>().IsTutorialFullyComplete(); }, 10));

    // After that he says nothing, now or on another start; and once knocked out he may be carried off like anybody.
    ASSERT_TRUE(player.WalkTo(Start));
    ASSERT_TRUE(player.WalkTo(BeforeTheBoss));
    player.Wait(1);
    EXPECT_FALSE(Get<SpeechBubbleService>().IsAnimating());
    EXPECT_TRUE(Player::Find("Actors/Owner/Boss")
                    .Find("Ragdoll/HipsBody")
                    ->GetComponent<ActorBonePickableAdapter>()
                    ->IsEnabled());
    Restart();
    player = Open(GetParam());
    ASSERT_TRUE(player.WalkTo(BeforeTheBoss));
    player.Wait(1);
    EXPECT_FALSE(Get<SpeechBubbleService>().IsAnimating());
    ASSERT_TRUE(player.WalkTo({7, 0, -8.9f}));
    EXPECT_TRUE(player.WaitUntil([] { return Player::Find("Doors/Janitor").GetComponent<Door>()->IsOpened(); }, 0.5f));
}

// The board may be switched off and on while the club runs; CASH OUT must still go down for its quest after that.
TEST_P(Tutorial, CashOutGoesDownForItsQuestAfterTheBoardWasSwitchedOffAndOn) {
    ReopenWith(R"("tutorial_mop", "tutorial_trash")", R"(, "IncomeCounts": {"1": 1})");
    SceneObject& board = Player::Find("Progress/Board");
    board.SetActive(false);
    player.Wait(0.1f);
    board.SetActive(true);
    player.Wait(0.1f);
    EXPECT_FALSE(CashOut()) << "still held before its quest";
    FetchQuest("tutorial_cash_out");
    EXPECT_TRUE(CashOut());
    EXPECT_FALSE(Get<QuestSystem>().IsTutorialActive());
}

TEST_P(Tutorial, ReopenedAfterTheFirstQuestTheNextBeginsAfreshAndNothingIsPaidTwice) {
    FetchQuest("tutorial_mop");
    MopThePuddle();
    CloseCard("NoThanks");
    player.Wait(1.5f);
    const int money = Money();

    Restart();
    player = Open(GetParam());
    EXPECT_EQ(Money(), money);
    EXPECT_FALSE(Puddle().Owner().IsActive());
    EXPECT_FALSE(CashOut()) << "CASH OUT is still held";
    ASSERT_TRUE(player.WalkTo(BeforeTheBoss));
    EXPECT_TRUE(player.WaitUntil([] { return Said() == "See that trash bag?"; }, 3));
    ASSERT_TRUE(player.WaitUntil([] { return IsRunning("tutorial_trash"); }, 10));
    EXPECT_EQ(Panel(), "Pick up the trash bag");
    EXPECT_EQ(Money(), money);
}

// Whatever the player's eye falls on of the boss, his bubble and his marker are read whole: under the top of the
// picture and under the panel with the task at hand, from close by and from across the room.
// His badge gives way as the player comes within a couple of metres, and from there on he starts talking: a step
// short of him, with the badge gone, he used to say nothing, and a new janitor standing there waited in vain.
TEST_P(Tutorial, WhereTheBossesBadgeHasGivenWayHeTellsTheJob) {
    const Vec3 boss = Player::Find("Actors/Owner/Boss/Body").Position();
    ASSERT_TRUE(player.WaitUntil([] { return Marked(Giver()); }, 1));
    const auto badgeGone = [] {
        for (const Ref<HintTarget>& each : engine::FindComponents<HintTarget>()) {
            if (each->TargetTransform().Get() == &Giver()) return each->IsApproached();
        }
        return false;
    };
    // A player who walks up to him and stops as soon as the badge goes, however close that is.
    float away = FlatDistance(Start, boss);
    while (!badgeGone() && away > 1.2f) {
        away -= 0.04f;
        // A step this short may end a little past where it was meant to: it is where the player stopped that counts.
        static_cast<void>(player.WalkTo(boss + Normalized(Start - boss) * away, 0.03f));
        player.LookAt(boss + Vec3(0, 1.65f, 0));
        player.Wait(0.1f);
    }
    ASSERT_TRUE(badgeGone()) << "the badge has given way";
    EXPECT_TRUE(player.WaitUntil([] { return !Said().empty(); }, 3))
        << "he says nothing from " << FlatDistance(player.Position(), boss) << " m";
    player.Wait(1);
    Picture("tutorial_01b_where_the_badge_went");
}

TEST_P(Tutorial, TheBossesBubbleAndMarkerShowUnderTheTaskAtHandFromNearAndFar) {
    const Vec3 boss = Player::Find("Actors/Owner/Boss/Body").Position();
    const Vec3 face = boss + Vec3(0, 1.65f, 0);
    const Rect panel = Canvas::ScreenRectOf(Player::Find("Quests/Hud/Panel"));
    const float top = Camera::Main()->PixelSize().y;
    const auto marker = [] {
        for (const Ref<HintTarget>& each : engine::FindComponents<HintTarget>()) {
            if (each->TargetTransform().Get() == &Giver()) return each;
        }
        return Ref<HintTarget>();
    };
    const auto under = [&](const Rect& shown) {
        return shown.Max().y <= top &&
               (shown.Max().y <= panel.Min().y + 1 || shown.Min().x >= panel.Max().x || shown.Max().x <= panel.Min().x);
    };
    // While he is in the picture he is marked by the badge over him, never by an arrow at the top edge pointing up past
    // his face, however high over the picture the point above his head is; and it is never under the panel.
    for (const auto& [at, look] : {std::pair{Vec3(6.6f, 0, -9.6f), boss + Vec3(0, 0.6f, 0)}, std::pair{Start, face},
                                   std::pair{Vec3(6, 0, -11.8f), face}, std::pair{BeforeTheBoss, face},
                                   std::pair{BeforeTheBoss, boss + Vec3(0, 0.9f, 0)}}) {
        ASSERT_TRUE(player.WalkTo(at));
        player.LookAt(look);
        player.Wait(0.6f);
        const Ref<HintTarget> badge = marker();
        ASSERT_TRUE(badge) << at.x;
        EXPECT_TRUE(badge->IsInScreen()) << at.x << " looking at " << look.y;
        EXPECT_TRUE(under(badge->BadgeScreenRect())) << at.x << " looking at " << look.y;
    }
    // Turned away from him, it is the arrow.
    player.LookAt(Start + (Start - boss));
    player.Wait(0.6f);
    EXPECT_FALSE(marker()->IsInScreen());
    // Right up to him, as a walk up to him ends, the bubble comes down into the picture.
    ASSERT_TRUE(player.WalkTo(boss + Normalized(Start - boss) * 0.6f));
    player.LookAt(face);
    ASSERT_TRUE(player.WaitUntil([] { return Said() == "Welcome to Club Fernwick, rookie!"; }, 4));
    const Rect card = Canvas::ScreenRectOf(Player::Find("Quests/Bubble/Body/Canvas/Card"));
    EXPECT_TRUE(under(card)) << card.Max().y << " over " << panel.Min().y;
    EXPECT_GT(card.Min().y, 0);
}

// A player who stands beside the boss sees him at the side of the picture: his bubble moves in until the card is whole,
// rather than running off the edge with half his words, and keeps its near edge by him.
// Walking up to the boss from the board for his last job, the player comes into his area further off than his badge
// gives way at: while he tells the job, the badge over him gives way to his bubble, rather than covering its words.
TEST_P(Tutorial, TheBossesBadgeGivesWayToHisBubbleWhileHeTellsTheJob) {
    // The bag binned, with the boss on his way back to his post.
    TakeTheBag();
    const Vec3 mouth = Player::Find("Quests/Tutorial/Bin/Mouth").Position();
    player.LookAt(player.EyePosition() + Vec3(0, 5, 1));
    ASSERT_TRUE(player.WalkTo(Vec3(mouth.x - 0.64f, 0, mouth.z + 0.64f), 0.1f));
    player.LookAt(mouth);
    ASSERT_TRUE(player.WaitUntil([] { return !IsRunning("tutorial_trash"); }, 2));
    CloseCard("NoThanks");
    player.Wait(0.3f);
    player.Press(Verb::Grab);
    const auto marker = [] {
        for (const Ref<HintTarget>& each : engine::FindComponents<HintTarget>()) {
            if (each->TargetTransform().Get() == &Giver()) return each;
        }
        return Ref<HintTarget>();
    };
    ASSERT_TRUE(player.WaitUntil([] { return Marked(Giver()); }, 1));
    player.PlaceAt(BeforeTheBoard);
    int spoken = 0;
    for (int frame = 0; frame < 150 && !IsRunning("tutorial_cash_out"); ++frame) {
        const Vec3 boss = Player::Find("Actors/Owner/Boss/Body").Position();
        player.LookAt(boss + Vec3(0, 1.65f, 0));
        player.Steer(FlatDistance(player.Position(), boss) > 0.8f ? Vec2(0, 1) : Vec2(0, 0));
        player.Wait(0.03f);
        const Ref<HintTarget> badge = marker();
        if (Said().empty() || !badge || !badge->IsInScreen()) continue;
        ++spoken;
        const Rect card = Canvas::ScreenRectOf(Player::Find("Quests/Bubble/Body/Canvas/Card"));
        const Rect over = badge->BadgeScreenRect();
        const bool covers = over.Min().x < card.Max().x && over.Max().x > card.Min().x && over.Min().y < card.Max().y &&
                            over.Max().y > card.Min().y;
        EXPECT_FALSE(covers && !badge->IsApproached()) << "the badge over \"" << Said() << "\"";
        if (spoken == 12) Picture("tutorial_06b_the_badge_gives_way_to_his_words");
        if (covers && !badge->IsApproached()) break;
    }
    player.Steer({0, 0});
    EXPECT_GT(spoken, 0) << "he told the job with his badge in the picture";
    EXPECT_TRUE(player.WaitUntil([] { return IsRunning("tutorial_cash_out"); }, 10)) << "and the job began";
}

TEST_P(Tutorial, TheBossesBubbleAtTheSideOfThePictureIsWhole) {
    const Vec3 boss = Player::Find("Actors/Owner/Boss/Body").Position();
    const Vec3 face = boss + Vec3(0, 1.65f, 0);
    const float width = Camera::Main()->PixelSize().x;
    ASSERT_TRUE(player.WalkTo(BeforeTheBoss));
    ASSERT_TRUE(player.WaitUntil([] { return Said() == "Welcome to Club Fernwick, rookie!"; }, 4));
    // From a step off, and from right up to him, as the boss stands when he nags; turned 45 degrees his face is a few
    // fingers in from the edge of the picture.
    for (const float away : {1.4f, 0.6f}) {
        ASSERT_TRUE(player.WalkTo(boss + Normalized(Flat(BeforeTheBoss - boss)) * away, 0.1f));
        for (const float turn : {-45.0f, -40.0f, -30.0f, 30.0f, 40.0f, 45.0f}) {
            const Vec3 eyes = player.EyePosition();
            player.LookAt(eyes + AngleAxis(turn, Vector::Up) * (face - eyes));
            player.Wait(0.1f);
            const Rect card = Canvas::ScreenRectOf(Player::Find("Quests/Bubble/Body/Canvas/Card"));
            const float him = Camera::Main()->WorldToScreenPoint(face).x;
            const std::string where = fmt::format("{} m off, turned {}: {:.0f} to {:.0f}, him at {:.0f}", away, turn,
                                                  card.Min().x, card.Max().x, him);
            ASSERT_GT(him, 0) << where;
            ASSERT_LT(him, width) << where;
            EXPECT_GE(card.Min().x, 0) << where;
            EXPECT_LE(card.Max().x, width) << where;
        }
    }
}

// Nagging, he comes right up to the player's side, where his face is just out of the picture: his bubble comes in whole
// at that side, and no larger than it is from a step off, rather than twice the size with half his words off the edge.
// Its tail points out of the picture at his side, not down at whoever stands where the card hangs, who would seem to
// say it. The card is drawn square, not aslant and askew as a card turned to the eye is so near it and so far off the
// middle, and not under the buttons and counters at the picture's corners and sides, looking level or up.
TEST_P(Tutorial, TheBossesBubbleFromBesideThePictureComesInWholeAtHisSide) {
    const Vec3 boss = Player::Find("Actors/Owner/Boss/Body").Position();
    const Vec3 face = boss + Vec3(0, 1.65f, 0);
    const float width = Camera::Main()->PixelSize().x;
    const auto card = [] { return Canvas::ScreenRectOf(Player::Find("Quests/Bubble/Body/Canvas/Card")); };
    // Its corners on the screen: bottom left, bottom right, top left, top right.
    const auto corners = [] {
        const SceneObject& shown = Player::Find("Quests/Bubble/Body/Canvas/Card");
        const Rect local = RectTransform::RectOf(shown);
        std::array<Vec2, 4> seen;
        for (int corner = 0; corner < 4; ++corner) {
            seen[corner] = Canvas::LocalToScreen(shown, local.PointAt(Vec2(corner % 2, corner / 2)));
        }
        return seen;
    };
    // The buttons for the left thumb show only by touch.
    const std::array<std::string_view, 7> hud = {"Progress/Settings/Open",         "Progress/Day/Plate",
                                                 "Progress/Money/Counter",         "Player/Controls/Buttons/Hit",
                                                 "Player/Controls/Buttons/Use",    "Player/Controls/LeftButtons/Hit",
                                                 "Player/Controls/LeftButtons/Use"};
    const auto tail = [] {
        const Vec3 seen = Camera::Main()->WorldToScreenPoint(Player::Find("Quests/Bubble/Body/Canvas/Tail").Position());
        return Vec2(seen.x, seen.y);
    };
    // Read between its scaling in and out.
    const auto shownWhole = [&] {
        return player.WaitUntil([] { return Player::Find("Quests/Bubble/Body").LocalScale().x > 0.99f; }, 1);
    };
    ASSERT_TRUE(player.WalkTo(BeforeTheBoss));
    ASSERT_TRUE(player.WaitUntil([] { return Said() == "Welcome to Club Fernwick, rookie!"; }, 4));
    ASSERT_TRUE(player.WalkTo(boss + Normalized(Flat(BeforeTheBoss - boss)) * 1.4f, 0.1f));
    player.LookAt(Get<SpeechBubbleService>().Bubble().Owner().Position());
    ASSERT_TRUE(shownWhole());
    const float fromAStepOff = card().width;
    player.LookAt(face);
    player.Wait(0.1f);
    ASSERT_TRUE(shownWhole());
    EXPECT_LT(tail().y, card().Min().y + 0.1f * card().height) << "facing him, the tail hangs from the card's foot";
    EXPECT_NEAR(tail().x, card().Center().x, 0.1f * card().width) << "under its middle";

    ASSERT_TRUE(player.WalkTo(boss + Normalized(Flat(BeforeTheBoss - boss)) * 0.6f, 0.1f));
    for (const auto& [turn, up] : std::vector<std::pair<float, float>>{
             {-70.0f, 0.0f}, {-60.0f, 0.0f}, {60.0f, 0.0f}, {70.0f, 0.0f}, {-65.0f, 0.8f}, {65.0f, 0.8f}}) {
        const Vec3 eyes = player.EyePosition();
        player.LookAt(eyes + AngleAxis(turn, Vector::Up) * (face - eyes) + Vec3(0, up, 0));
        player.Wait(0.1f);
        ASSERT_TRUE(shownWhole()) << turn;
        const Rect shown = card();
        const float him = Camera::Main()->WorldToScreenPoint(face).x;
        const std::string where = fmt::format(
            "turned {}, looking up {}: {:.0f} to {:.0f}, {:.0f} to {:.0f} high, him at {:.0f}, {:.0f} wide "
            "from a step off",
            turn, up, shown.Min().x, shown.Max().x, shown.Min().y, shown.Max().y, him, fromAStepOff);
        const std::array<Vec2, 4> at = corners();
        EXPECT_NEAR(at[0].y, at[1].y, 0.02f * shown.height) << "its foot level: " << where;
        EXPECT_NEAR(at[2].y, at[3].y, 0.02f * shown.height) << "its top level: " << where;
        EXPECT_NEAR(at[0].x, at[2].x, 0.02f * shown.width) << "its left side upright: " << where;
        EXPECT_NEAR(at[1].x, at[3].x, 0.02f * shown.width) << "its right side upright: " << where;
        for (const std::string_view part : hud) {
            const SceneObject& control = Player::Find(part);
            if (!control.IsActive()) continue;
            EXPECT_FALSE(shown.Overlaps(Canvas::ScreenRectOf(control))) << part << ": " << where;
        }
        ASSERT_TRUE(him < 0 || him > width) << where;
        EXPECT_GE(shown.Min().x, 0) << where;
        EXPECT_LE(shown.Max().x, width) << where;
        // At the edge of the picture the card is seen a little aslant, and its box is the wider for it.
        EXPECT_LE(shown.width, 1.3f * fromAStepOff) << where;
        EXPECT_EQ(shown.Center().x > 0.5f * width, him > width) << "on his side: " << where;
        const Vec2 pointer = tail();
        const float out = (him > width ? 1.0f : -1.0f) * (pointer.x - shown.Center().x);
        EXPECT_GT(out, 0.4f * shown.width)
            << "the tail at the card's end on his side, at " << pointer.x << ": " << where;
        EXPECT_GT(pointer.y, shown.Min().y) << "not under the card: " << where;
        if (turn == 70.0f) {
            player.Wait(0.5f);
            Picture("tutorial_02c_his_bubble_from_beside");
        }
    }
}

// Walked up to without stopping, the boss is walked through, and the player stands inside him while he speaks: his
// bubble is then held out before the player, whole and no larger than from a step off, not drawn over the player's
// head, aslant, as wide as the picture and cut off at its top.
TEST_P(Tutorial, TheBossesBubbleFromInsideHimIsWholeBeforeThePlayer) {
    const Vec3 boss = Player::Find("Actors/Owner/Boss/Body").Position();
    const float width = Camera::Main()->PixelSize().x;
    const float height = Camera::Main()->PixelSize().y;
    const auto card = [] { return Canvas::ScreenRectOf(Player::Find("Quests/Bubble/Body/Canvas/Card")); };
    const auto shownWhole = [&] {
        return player.WaitUntil([] { return Player::Find("Quests/Bubble/Body").LocalScale().x > 0.99f; }, 1);
    };
    ASSERT_TRUE(player.WalkTo(BeforeTheBoss));
    ASSERT_TRUE(player.WaitUntil([] { return Said() == "Welcome to Club Fernwick, rookie!"; }, 4));
    ASSERT_TRUE(player.WalkTo(boss + Normalized(Flat(BeforeTheBoss - boss)) * 1.4f, 0.1f));
    player.LookAt(Get<SpeechBubbleService>().Bubble().Owner().Position());
    ASSERT_TRUE(shownWhole());
    const float fromAStepOff = card().width;

    const Vec3 towardsHim = Normalized(Flat(boss - BeforeTheBoss));
    for (const float past : {0.0f, 0.15f}) {
        player.PlaceAt(boss + towardsHim * past);
        for (const float turn : {0.0f, 90.0f, 180.0f, 270.0f}) {
            const Vec3 eyes = player.EyePosition();
            player.LookAt(eyes + AngleAxis(turn, Vector::Up) * towardsHim);
            player.Wait(0.1f);
            ASSERT_TRUE(shownWhole()) << turn;
            ASSERT_TRUE(Get<SpeechBubbleService>().Bubble().Owner().IsActive()) << "he still speaks";
            const Rect shown = card();
            const std::string where = fmt::format(
                "\"{}\" {} m past his middle, turned {}: {:.0f} to {:.0f}, {:.0f} to {:.0f} "
                "high, {:.0f} wide from a step off",
                Said(), past, turn, shown.Min().x, shown.Max().x, shown.Min().y, shown.Max().y, fromAStepOff);
            EXPECT_GE(shown.Min().x, 0) << where;
            EXPECT_LE(shown.Max().x, width) << where;
            EXPECT_GE(shown.Min().y, 0) << where;
            EXPECT_LE(shown.Max().y, height) << where;
            EXPECT_LE(shown.width, 1.3f * fromAStepOff) << where;
            if (past == 0 && turn == 0) Picture("tutorial_02d_his_bubble_from_inside_him");
        }
    }
}

// Held with the crosshair on the bin's mouth from a step off it, the bag goes in: it is held out at arm's length,
// hanging under the crosshair, not low at the side, where it would be let go in front of the bin.
TEST_P(Tutorial, TheBagHeldWithTheCrosshairOnTheBinFromAStepOffGoesIn) {
    Pickup& bag = TakeTheBag();
    ASSERT_TRUE(bag.CheckIsGrabbed());
    const Vec3 mouth = Player::Find("Quests/Tutorial/Bin/Mouth").Position();
    // Looking up on the way, so that the bag is held high over the bin's mouth until the player stands there: held out
    // low ahead, it would come into the mouth as the player walks up.
    player.LookAt(player.EyePosition() + Vec3(0, 5, 1));
    ASSERT_TRUE(player.WalkTo(Vec3(mouth.x - 0.64f, 0, mouth.z + 0.64f), 0.1f));
    ASSERT_TRUE(IsRunning("tutorial_trash")) << "not counted on the way";
    player.LookAt(mouth);
    player.Wait(0.5f);
    Picture("tutorial_05c_held_out_over_the_bin");
    player.Press(Verb::Grab);
    EXPECT_TRUE(player.WaitUntil([] { return !IsRunning("tutorial_trash"); }, 3)) << "the bag went into the bin";
}

// The bin stands before the shop's last niche. Whichever way the player comes at it with the bag, a look into its mouth
// is a look at the bin, not at the shop's button behind its lid, and the grab button lets the bag go rather than
// asks for the money for the hand vacuum.
TEST_P(Tutorial, ALookIntoTheBinsMouthIsNoLookAtTheShopBehindIt) {
    Pickup& bag = TakeTheBag();
    ASSERT_TRUE(bag.CheckIsGrabbed());

    const Vec3 mouth = Player::Find("Quests/Tutorial/Bin/Mouth").Position();
    const auto shop = [] {
        const Ref<SceneObject> looked = Get<ItemFinderService>().LookAtObject();
        return looked && looked->Path().starts_with("Shop/");
    };
    for (const Vec3& from : {Vec3(-0.64f, 0, 0.64f), Vec3(0, 0, 0.9f), Vec3(-1, 0, 0.9f), Vec3(0.5f, 0, 0.8f)}) {
        player.PlaceAt(Vec3(mouth.x, 0, mouth.z) + from);
        for (const float up : {-0.15f, 0.0f, 0.15f}) {
            player.LookAt(mouth + Vec3(0, up, 0));
            player.Wait(0.2f);
            EXPECT_FALSE(shop()) << from.x << ", " << from.z << " up " << up << ": "
                                 << Get<ItemFinderService>().LookAtObject()->Path();
        }
    }
    // Held into the mouth, the bag has counted; the card is put away, and the bag let go.
    ASSERT_TRUE(player.WaitUntil([] { return !IsRunning("tutorial_trash"); }, 1));
    CloseCard("NoThanks");
    player.Wait(0.5f);
    player.LookAt(mouth);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return !bag.CheckIsGrabbed(); }, 1));
    player.Wait(1);
    EXPECT_FALSE(Player::Find("Notices/NotEnoughMoney").IsActive());
    EXPECT_FALSE(Player::Find("Shop/HandVacuum/Offer").IsActive());
}

// The wash that marks the puddle lies on the puddle itself, not on the square of floor that its picture is drawn in.
TEST_P(Tutorial, ThePuddlesMarkWashesThePuddleNotTheSquareItLiesIn) {
    FetchQuest("tutorial_mop");
    const SceneObject& decal = *Puddle().Owner().Find("Decal");
    ASSERT_TRUE(player.WalkTo(Puddle().Owner().Position() + Vec3(0, 0, -1.3f)));
    player.LookAt(Puddle().Owner());
    player.Wait(1.5f);
    Ref<OutlineRenderer> mark;
    for (const Ref<OutlineRenderer>& outline : Puddle().Owner().GetComponents<OutlineRenderer>()) {
        if (outline->IsTintUsed() && outline->IsActive()) mark = outline;
    }
    ASSERT_TRUE(mark) << "the puddle is marked";
    // A blue wash at full strength shows plainly over the yellow puddle and the rug alike.
    mark->SetTintColor(Color(0, 0, 1, 1));
    const Bitmap marked = Player::TakePicture("tutorial_03b_the_puddle_marked");
    mark->Deactivate();
    const Bitmap plain = Player::TakePicture("tutorial_03c_the_puddle_unmarked");
    const auto change = [&](Vec3 point) {
        const Vec3 pixel = Camera::Main()->WorldToScreenPoint(point);
        return Length(marked.Pixel(int(pixel.x), int(pixel.y)).Rgb() - plain.Pixel(int(pixel.x), int(pixel.y)).Rgb());
    };
    for (const Vec2& inside : {Vec2(-0.15f, 0), Vec2(0.15f, 0.05f), Vec2(0, -0.15f)}) {
        EXPECT_GT(change(decal.TransformPoint({inside, 0})), 0.1f) << "on the puddle " << inside.x << ", " << inside.y;
    }
    for (const Vec2& corner : {Vec2(-0.46f, -0.46f), Vec2(0.46f, -0.46f), Vec2(-0.46f, 0.46f), Vec2(0.46f, 0.46f)}) {
        EXPECT_LT(change(decal.TransformPoint({corner, 0})), 0.02f) << "in the corner " << corner.x << ", " << corner.y;
    }
}

// Carried, the mop's head rides just under the crosshair, so that what it is pushed at is what the player looks at.
TEST_P(Tutorial, TheCarriedMopsHeadIsUnderTheCrosshair) {
    FetchQuest("tutorial_mop");
    ASSERT_TRUE(player.WalkTo(Puddle().Owner().Position() + Vec3(0, 0, -1.05f)));
    player.LookAt(Puddle().Owner());
    player.Hold(Verb::Use);
    player.Wait(0.4f);
    player.Release(Verb::Use);
    ASSERT_EQ(Player::HeldType(), "Mop");
    player.Turn({0, -player.Gaze().y});
    player.Wait(0.6f);
    Picture("tutorial_02b_the_mop_carried");
    const SceneObject& eye = Camera::Main()->Owner();
    const Vec3 foot = eye.WorldToLocal() * Vec4(Player::HeldItem()->Owner().Find("Shaft")->Position(), 1);
    // A few degrees below the line of sight, not off to the side.
    EXPECT_LT(Abs(foot.x) / foot.z, 0.05f) << foot.x;
    EXPECT_LT(-foot.y / foot.z, 0.1f) << foot.y;
    EXPECT_GT(-foot.y, 0) << "below, out of the crosshair's way";
}

// Come up to the bin's front corner, close enough to touch it, and looking steeply down at its near rim, the player
// holds the bag out over the mouth rather than under the chin, inside the body, in front of the bin: let go, it falls
// into the bin and lies inside it.
TEST_P(Tutorial, TheBagLetGoFromCloseByAtTheBinsCornerLookingDownAtItsRimGoesIn) {
    Pickup& bag = TakeTheBag();
    ASSERT_TRUE(bag.CheckIsGrabbed());
    const Vec3 mouth = Player::Find("Quests/Tutorial/Bin/Mouth").Position();
    const Vec3 towardsThePlayer = Normalized(Vec3(0.7f, 0, 1));
    // Looking up, the bag is held clear of the bin on the way in.
    player.LookAt(player.EyePosition() + Vec3(0, 5, 1));
    player.PlaceAt(Vec3(mouth.x, 0, mouth.z) + towardsThePlayer * 0.66f);
    player.Wait(0.3f);
    ASSERT_FALSE(!IsRunning("tutorial_trash")) << "not counted on the way";
    player.LookAt(Vec3(mouth.x, 0.88f, mouth.z) + towardsThePlayer * 0.4f);
    player.Wait(0.5f);
    ASSERT_LT(player.Gaze().y, -60) << "a steep look";
    const Vec3 held = bag.GetComponent<Collider>()->WorldBounds().center - player.EyePosition();
    EXPECT_GT(Length(Flat(held)), 0.45f) << "out in front of the body";
    // Held in its mouth, the bag counts; the card is put away, and the bag let go as the player looked.
    ASSERT_TRUE(player.WaitUntil([] { return !IsRunning("tutorial_trash"); }, 1)) << "held over the mouth";
    CloseCard("NoThanks");
    player.Wait(0.5f);
    Picture("tutorial_05d_held_out_over_the_bin_from_its_corner");
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return !bag.CheckIsGrabbed(); }, 1));
    player.Wait(1.5f);
    Picture("tutorial_05e_let_go_into_the_bin_from_its_corner");
    ExpectInTheBin(bag);
}

// Thrown from a step or two off with the crosshair in the bin's mouth, from before it or from its side, the bag goes in
// and lies inside the bin, below its rim, rather than sliding over the mouth and falling off beyond it.
TEST_P(Tutorial, TheBagThrownIntoTheBinsMouthFromAStepOrTwoOffLandsInside) {
    const Vec3 mouth = Player::Find("Quests/Tutorial/Bin/Mouth").Position();
    const Vec3 rim = Rim();
    const struct {
        const char* where;
        Vec3 from;
    } spots[] = {{"before it, a little left", {-0.3f, 0, 1.3f}},
                 {"two steps before it", {-0.3f, 0, 1.8f}},
                 {"from its side", {-1.4f, 0, 1.2f}},
                 {"before it, right", {0.6f, 0, 1.5f}}};
    for (const auto& spot : spots) {
        SCOPED_TRACE(spot.where);
        Pickup& bag = TakeTheBag();
        // Looking up on the way, the bag is held clear of the bin.
        player.LookAt(player.EyePosition() + Vec3(0, 5, 1));
        player.PlaceAt(Vec3(mouth.x, 0, mouth.z) + spot.from);
        player.LookAt(rim);
        player.Wait(0.4f);
        ASSERT_TRUE(IsRunning("tutorial_trash")) << "not counted before the throw";
        player.Press(Verb::Throw);
        ASSERT_TRUE(player.WaitUntil([] { return !IsRunning("tutorial_trash"); }, 2)) << "counted as it went in";
        CloseCard("NoThanks");
        player.Wait(2);
        if (spot.from.x == -1.4f) Picture("tutorial_05f_thrown_into_the_bin");
        ExpectInTheBin(bag);
    }
}

PLAY_BOTH_WAYS(Tutorial);

}  // namespace
}  // namespace fernwick::test
