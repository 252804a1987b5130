#include <fstream>
#include <limits>

#include "engine/physics/RigidBody.h"
#include "engine/platform/Files.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/draw/Sprite.h"
#include "game/actors/body/carry/ActorCarryService.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/aquarium/guests/SharkHeadZoneModule.h"
#include "game/aquarium/zone/AquariumZone.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/grab/sockets/Socketable.h"
#include "game/hud/taskitems/FullCleanOpenCondition.h"
#include "game/hud/taskitems/TaskItem.h"
#include "game/messes/dirt/Dirt.h"
#include "game/messes/toilets/Toilet.h"
#include "game/messes/toilets/ToiletActivatorOpenCondition.h"
#include "game/messes/toilets/UrinaToilet.h"
#include "game/minigames/billiards/balls/BilliardBall.h"
#include "game/minigames/billiards/game/BilliardEvent.h"
#include "game/minigames/billiards/table/BilliardLogic.h"
#include "game/minigames/bowling/BowlingAimArrow.h"
#include "game/minigames/bowling/BowlingEvent.h"
#include "game/minigames/boxing/BoxingEvent.h"
#include "game/minigames/drums/DrumsEvent.h"
#include "game/minigames/events/ScriptedEventCompletedOpenCondition.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/progress/save/SaveService.h"
#include "game/props/smoking/Cigarette.h"
#include "game/props/smoking/SmokeOpenCondition.h"
#include "game/publisher/Orsway.h"
#include "game/publisher/local/EventJournal.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/weapons/guns/Shotgun.h"
#include "game/weapons/harpoon/Harpoon.h"
#include "game/weapons/harpoon/HarpoonArrowPreview.h"
#include "game/weapons/money/MoneyPack.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"
#include "play/support/Playing.h"

namespace fernwick::test {
namespace {

constexpr std::string_view Card = "Quests/Reward/Dialog";

/// The cabinet in the janitor's room, on a save whose cases are all still shut, and the boxing machine whose case
/// holds the shotgun.
class RewardCases : public PlayTest {
protected:
    explicit RewardCases(Crowd crowd = Crowd::Away) : PlayTest(InputMode::Touch, crowd) {
        Quit();
        ShutTheCases();
        Reopen();
    }

    /// A save of the tutorial played and nothing else, but for the counts of the cases' goals given.
    void ShutTheCases(std::string_view counts = "") const {
        std::ofstream(DataFolder() / "save_data.json")
            << R"({"CompletedQuests": {"boss": ["tutorial_mop", "tutorial_trash", "tutorial_cash_out",)"
               R"( "__container_completion__"]}, "UnlockedDoors": ["janitor"], "ConditionCounts": {)"
            << counts << "}}";
    }
    void Reopen() {
        Restart();
        player = Open(InputMode::Touch);
        player.Wait(0.2f);
        reward = Case().Find("Reward")->GetComponent<Pickup>();
    }

    static SceneObject& Case() { return Player::Find("Cases/Boxing"); }
    static TaskItem& Item() { return *Case().GetComponent<TaskItem>(); }
    /// Once taken, it is no longer in the case.
    Pickup& Reward() const { return *reward; }
    static bool LabelShows() { return Case().Find("Label")->IsActive(); }
    static bool AdButtonShows() { return Case().Find("AdButton")->IsActive(); }
    static bool CardShows() { return Player::Find(Card).IsActive(); }
    static bool CardSays(std::string_view goal) { return CardShows() && CardText("Description") == goal; }
    static float Fill(std::string_view kind) {
        return Player::Find(fmt::format("Cases/{}/Label/Canvas/Plate/Bar/Fill", kind))
            .GetComponent<Image>()
            ->FillAmount();
    }
    static bool Earned(std::string_view kind) {
        return Player::Find(fmt::format("Cases/{}", kind)).GetComponent<TaskItem>()->IsEarned();
    }
    /// Looks at a mini game's stand until its advertisement has played and the game has begun.
    void StartAt(Vec3 stand, float heading, std::string_view button, const ScriptedEvent& event) {
        player.PlaceAt(stand, heading);
        player.Wait(0.2f);
        player.LookAt(Player::Find(button));
        ASSERT_TRUE(player.WaitUntil(Orsway::IsRewardedShowing, 6)) << "the house card";
        ASSERT_TRUE(player.WaitUntil([&] { return event.IsPlaying(); }, 8));
    }
    /// Leaves a running mini game by its exit button and the warning's yes.
    void Leave(std::string_view panel) {
        player.Tap(fmt::format("{}/Exit", panel));
        player.Wait(0.2f);
        player.Tap("ExitWarning/Card/Yes");
        player.Wait(0.3f);
    }
    static std::string CardText(std::string_view part) {
        return Player::Find(fmt::format("{}/Card/{}", Card, part)).GetComponent<Text>()->GetText();
    }
    static bool Shows(std::string_view button) {
        return Player::Find(fmt::format("{}/Card/{}", Card, button)).IsActive();
    }
    bool HoldsTheReward() const {
        const Ref<Pickup> held = FindComponent<HandsGrabber>()->GrabbedPickup();
        return held && held == reward;
    }

    void StandBeforeTheCase() {
        player.PlaceAt(Case().Position() + Vec3(1.35f, 0, 0), 270);
        player.Wait(0.3f);
    }

    /// A go on the boxing machine with three punches in the middle of the zone, to its end.
    void PunchAThousand() {
        BoxingEvent& event = *Player::Find("Boxing/Event").GetComponent<BoxingEvent>();
        player.PlaceAt({-10.6f, 0, 9.5f}, 180);
        player.Wait(0.2f);
        PunchThreeInTheMiddle(player, event);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(player.WaitUntil([&] { return !event.IsPlaying(); }, 8));
    }

    void TapOnCard(std::string_view button) {
        player.Wait(0.5f);
        player.Tap(Player::Find(fmt::format("{}/Card/{}", Card, button)));
    }

    Ref<Pickup> reward;
};

TEST_F(RewardCases, ALockedCaseShowsItsGoalWhileLookedAtAndAMetOneNone) {
    // From the middle of the room, where the touch layout's buttons cover none of the twelve cases.
    player.PlaceAt({6.7f, 0, -11.05f}, 270);
    player.LookAt({3.3f, 0.75f, -11.05f});
    player.Wait(0.5f);
    Player::TakePicture("rewards-cabinet");
    StandBeforeTheCase();
    EXPECT_FALSE(Reward().IsGrabbable());
    player.LookAt(Case().Position() + Vec3(0, 0.33f, 0));
    player.Wait(0.5f);
    ASSERT_TRUE(LabelShows());
    EXPECT_EQ(Case().Find("Label/Canvas/Plate/Text")->GetComponent<Text>()->GetText(),
              "Punch 100 on the boxing machine");
    EXPECT_EQ(Case().Find("Label/Canvas/Plate/Bar/Fill")->GetComponent<Image>()->FillAmount(), 0);
    Player::TakePicture("rewards-label");
    player.LookAt(Case().Position() + Vec3(0, 1.5f, 2));
    player.Wait(0.5f);
    EXPECT_FALSE(LabelShows());
    // Grabbing at it through its barrier takes nothing.
    player.LookAt(Case().Position() + Vec3(0, 0.33f, 0));
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    EXPECT_FALSE(HoldsTheReward());

    PunchAThousand();
    ASSERT_TRUE(player.WaitUntil(CardShows, 3));
    TapOnCard("NoThanks");
    StandBeforeTheCase();
    player.LookAt(Case().Position() + Vec3(0, 0.33f, 0));
    player.Wait(0.5f);
    EXPECT_FALSE(LabelShows()) << "an earned case has nothing left to say";
}

TEST_F(RewardCases, MeetingTheGoalBringsOneCardWhoseAdvertisementPutsTheRewardInTheHand) {
    PunchAThousand();
    ASSERT_TRUE(player.WaitUntil(CardShows, 3));
    EXPECT_EQ(CardText("Title"), "Task completed");
    EXPECT_EQ(CardText("Description"), "Punch 100 on the boxing machine");
    EXPECT_TRUE(Shows("Unlock"));
    EXPECT_TRUE(Shows("NoThanks"));
    EXPECT_FALSE(Shows("Collect"));
    EXPECT_FALSE(Shows("Amount"));
    EXPECT_TRUE(Item().IsEarned());
    EXPECT_FALSE(Case().Find("Barrier")->IsActive());
    player.Wait(0.6f);
    Player::TakePicture("rewards-card");

    TapOnCard("Unlock");
    ASSERT_TRUE(player.WaitUntil(Orsway::IsRewardedShowing, 2));
    ASSERT_TRUE(player.WaitUntil([] { return !CardShows(); }, 8));
    EXPECT_TRUE(Item().IsCompleted());
    EXPECT_TRUE(HoldsTheReward());
    EXPECT_FALSE(AdButtonShows());
    // The popup over the cabinet names what was unlocked, and its lock springs open.
    const SceneObject& popup = Player::Find("Cases/Popup");
    EXPECT_TRUE(popup.IsActive());
    EXPECT_EQ(popup.Find("Canvas/Plate/Title")->GetComponent<Text>()->GetText(), "Shotgun unlocked");
    EXPECT_TRUE(popup.Find("Canvas/Plate/Locks/Lock")->IsActive());
    player.Wait(1);
    EXPECT_TRUE(popup.Find("Canvas/Plate/Locks/Open")->IsActive());
    EXPECT_FALSE(popup.Find("Canvas/Plate/Locks/Lock")->IsActive());
    const std::string journal = Files::Read(EventJournal::File()).value_or("");
    EXPECT_NE(journal.find(R"("RewardedItem")"), std::string::npos);
    EXPECT_NE(journal.find(Reward().PickupType().Name()), std::string::npos);

    Reopen();
    EXPECT_TRUE(Item().IsCompleted());
    EXPECT_TRUE(Reward().IsGrabbable());
    EXPECT_FALSE(Case().Find("Barrier")->IsActive());
    player.Wait(1);
    EXPECT_FALSE(CardShows()) << "what was had is not news";
}

TEST_F(RewardCases, EachToiletAndUrinalFlushedFillsTheToiletsCaseOnceAndTheLastOpensIt) {
    SceneObject& toilets = Player::Find("Cases/Toilets");
    const TaskItem& item = *toilets.GetComponent<TaskItem>();
    const ToiletActivatorOpenCondition& condition = *toilets.GetComponent<ToiletActivatorOpenCondition>();
    const auto fill = [&] { return toilets.Find("Label/Canvas/Plate/Bar/Fill")->GetComponent<Image>()->FillAmount(); };
    const auto lookAtTheCase = [&] {
        player.PlaceAt(toilets.Position() + Vec3(1.35f, 0, 0), 270);
        player.Wait(0.3f);
        player.LookAt(toilets.Position() + Vec3(0, 0.33f, 0));
        player.Wait(0.5f);
    };
    lookAtTheCase();
    ASSERT_TRUE(toilets.Find("Label")->IsActive());
    EXPECT_EQ(toilets.Find("Label/Canvas/Plate/Text")->GetComponent<Text>()->GetText(),
              "Flush every toilet and urinal");
    EXPECT_EQ(fill(), 0);

    // Three cabins, each stood in, and three urinals, each stood before; the first cabin flushed twice.
    std::vector<std::pair<std::string, Vec3>> flushes;
    for (int n = 1; n <= 3; ++n) flushes.emplace_back(fmt::format("Toilet{}", n), Vec3(0, 0, 1.05f));
    flushes.emplace_back("Toilet1", Vec3(0, 0, 1.05f));
    for (int n = 1; n <= 3; ++n) flushes.emplace_back(fmt::format("Urinal{}", n), Vec3(0, 0, 0.9f));
    int toiletFlushes = 0;
    for (const Ref<Toilet>& toilet : FindComponents<Toilet>()) toilet->OnFlush.Add([&] { ++toiletFlushes; });
    for (const Ref<UrinaToilet>& urinal : FindComponents<UrinaToilet>())
        urinal->OnFlush.Add([&](UrinaToilet&) { ++toiletFlushes; });
    float before = 0;
    for (size_t n = 0; n < flushes.size(); ++n) {
        const SceneObject& fixture = Player::Find(fmt::format("Club/Restroom/{}", flushes[n].first));
        player.PlaceAt(fixture.Position() + flushes[n].second);
        player.Wait(0.2f);
        player.LookAt(*fixture.Find("Button"));
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.4f);
        ASSERT_EQ(toiletFlushes, int(n) + 1) << flushes[n].first << " was flushed by the press";
        const float now = condition.Progress();
        if (n == 3) {
            EXPECT_EQ(now, before) << "the same cabin twice counts once";
        } else if (n + 1 < flushes.size()) {
            EXPECT_GT(now, before) << flushes[n].first;
            EXPECT_FALSE(CardShows());
        }
        before = now;
    }
    ASSERT_TRUE(player.WaitUntil(CardShows, 3)) << "the last one brings the card";
    EXPECT_EQ(CardText("Description"), "Flush every toilet and urinal");
    EXPECT_TRUE(item.IsEarned());
    EXPECT_FALSE(toilets.Find("Barrier")->IsActive());
    TapOnCard("NoThanks");
    lookAtTheCase();
    Player::TakePicture("rewards-toilets_case_earned");
    EXPECT_FALSE(toilets.Find("Label")->IsActive()) << "an earned case has nothing left to say";
}

TEST_F(RewardCases, NoThanksLeavesTheCaseEarnedWithItsOwnButtonWhichHandsTheRewardOver) {
    PunchAThousand();
    ASSERT_TRUE(player.WaitUntil(CardShows, 3));
    TapOnCard("NoThanks");
    ASSERT_TRUE(player.WaitUntil([] { return !CardShows(); }, 3));
    EXPECT_TRUE(Item().IsEarned());
    EXPECT_FALSE(Item().IsCompleted());
    EXPECT_TRUE(AdButtonShows());

    // It holds after a restart too.
    Reopen();
    EXPECT_TRUE(Item().IsEarned());
    EXPECT_FALSE(Item().IsCompleted());
    EXPECT_TRUE(AdButtonShows());
    StandBeforeTheCase();
    player.Hold(Verb::Grab);
    player.LookAt(*Case().Find("AdButton"));
    player.Wait(0.6f);
    Player::TakePicture("rewards-ad-button");
    ASSERT_TRUE(player.WaitUntil(Orsway::IsRewardedShowing, 5));
    ASSERT_TRUE(player.WaitUntil([&] { return HoldsTheReward(); }, 8));
    player.LookAt(Player::Find("Cases/Popup"));
    player.Wait(0.3f);
    Player::TakePicture("rewards-unlocked-popup");
    EXPECT_TRUE(Item().IsCompleted());
    EXPECT_FALSE(AdButtonShows());
    EXPECT_TRUE(Get<SaveService>().IsTaskItemCompleted("case_boxing"));
}

TEST_F(RewardCases, WithoutAdvertisementsAMetGoalOpensTheCaseAndTheCardsCollectHandsTheRewardOver) {
    WriteContent("config/publisher/game_config.json", R"({
        "ad_internals": {"rewarded_id": "house_rewarded", "interstitial_id": "", "banner_id": ""},
        "game_config": {"unlockTaskItemsWithAd": false}})");
    Reopen();
    PunchAThousand();
    ASSERT_TRUE(player.WaitUntil(CardShows, 3));
    EXPECT_TRUE(Item().IsCompleted());
    EXPECT_TRUE(Shows("Collect"));
    EXPECT_FALSE(Shows("Unlock"));
    EXPECT_FALSE(Shows("NoThanks"));
    EXPECT_FALSE(AdButtonShows());
    TapOnCard("Collect");
    EXPECT_TRUE(player.WaitUntil([&] { return HoldsTheReward(); }, 2));
    for (const SceneObject* shown : Player::Find("Cases").Children()) {
        if (const Ref<SceneObject> ad = shown->Find("AdButton")) {
            EXPECT_FALSE(ad->IsActive()) << shown->Name();
        }
    }
}

TEST_F(RewardCases, ABowlingGamePastThirtyOpensItsCaseOnlyOnceItEnds) {
    BowlingEvent& event = *Player::Find("Bowling/Event").GetComponent<BowlingEvent>();
    const BowlingAimArrow& arrow = *Player::Find("Bowling/Event").GetComponent<BowlingAimArrow>();
    StartAt({-10.4f, 0, 14.4f}, 315, "Bowling/Button/Plate", event);
    // Hard balls, each let go a finger's lag before the arrow points down the lane, until thirty pins are down.
    for (int ball = 0; ball < 8 && event.SessionScore() < 30; ++ball) {
        const int scored = event.SessionScore();
        ASSERT_TRUE(player.WaitUntil([&] { return event.IsWaitingForThrow() && arrow.IsSweeping(); }, 14));
        float last = arrow.Angle();
        ASSERT_TRUE(player.WaitUntil(
            [&] {
                const float now = arrow.Angle();
                return std::abs(now + (now - std::exchange(last, now))) < 1.5f;
            },
            4));
        player.HoldFinger(Player::Find("Bowling/Event/Panel/Throw"));
        ASSERT_TRUE(player.WaitUntil([&] { return event.Charge() >= 0.8f; }, 3));
        player.LiftFinger();
        ASSERT_TRUE(player.WaitUntil([&] { return !event.IsWaitingForThrow(); }, 2));
        ASSERT_TRUE(player.WaitUntil([&] { return event.IsWaitingForThrow() || !event.IsPlaying(); }, 14));
        EXPECT_GT(event.SessionScore(), scored) << "ball " << ball + 1;
    }
    ASSERT_GE(event.SessionScore(), 30);
    EXPECT_NEAR(Fill("Bowling"), 1, 1e-5f);
    player.Wait(1);
    EXPECT_FALSE(Earned("Bowling")) << "the goal passed midway opens nothing while the game runs";
    Leave("Bowling/Event/Panel");
    ASSERT_FALSE(event.IsPlaying());
    ASSERT_TRUE(player.WaitUntil([] { return CardSays("Score 30 at bowling"); }, 3));
    EXPECT_TRUE(Earned("Bowling"));
}

TEST_F(RewardCases, FiveBallsDownInOneGameOfBilliardsOpenItsCaseWhenTheGameIsLeft) {
    BilliardEvent& event = *Player::Find("Billiards/Event").GetComponent<BilliardEvent>();
    const BilliardLogic& table = Get<BilliardLogic>();
    StartAt({-2.4f, 0, 9.9f}, 170, "Billiards/Button/Plate", event);
    player.Wait(1.5f);
    // Four balls into the south-west corner's pit, one into the west side's.
    const Vec3 table0 = Player::Find("Billiards/Table").Position();
    for (int n = 0; n < 5; ++n) {
        const Vec3 pit = n < 4 ? Vec3(-0.73f + (n % 2 ? 0.045f : -0.045f), 0, -1.335f + (n / 2 ? 0.045f : -0.045f))
                               : Vec3(-0.73f, 0, 0);
        table.ScoreableBalls()[size_t(n)]->Rigidbody()->Teleport({table0 + pit + Vec3(0, 0.81f, 0), IdentityRotation});
    }
    ASSERT_TRUE(player.WaitUntil([&] { return table.PocketedTotal() == 5; }, 3));
    EXPECT_NEAR(Fill("Billiards"), 1, 1e-5f);
    player.Wait(0.5f);
    EXPECT_FALSE(Earned("Billiards"));
    Leave("Billiards/Event/Panel");
    ASSERT_TRUE(player.WaitUntil([] { return CardSays("Pot five balls in one game"); }, 3));
    EXPECT_TRUE(Earned("Billiards"));
}

TEST_F(RewardCases, TheFifthDrumsGamePlayedToItsEndOpensTheDrumsCase) {
    Quit();
    ShutTheCases(R"("case_drums": 4)");
    Reopen();
    EXPECT_NEAR(Fill("Drums"), 0, 1e-5f) << "the fill is set while the case is looked at";
    EXPECT_NEAR(Player::Find("Cases/Drums").GetComponent<ScriptedEventCompletedOpenCondition>()->Progress(), 0.8f,
                1e-5f);
    DrumsEvent& event = *Player::Find("Stage/Drums/Event").GetComponent<DrumsEvent>();
    StartAt({-3.0f, 0.4f, 4.3f}, 0, "Stage/Drums/Button/Plate", event);
    // Every note let go by ends the game.
    ASSERT_TRUE(player.WaitUntil([&] { return !event.IsPlaying(); }, 40));
    ASSERT_TRUE(player.WaitUntil([] { return CardSays("Play the drums five times"); }, 3));
    EXPECT_EQ(Get<SaveService>().GetConditionCount("case_drums"), 5);
}

TEST_F(RewardCases, BillsSlidOffAMoneyPackCountTowardsTheMoneyCaseAcrossEveningsAndTheHundredthOpensIt) {
    Quit();
    ShutTheCases(R"("case_money": 97)");
    Reopen();
    player.PlaceAt({6.4f, 0, -2.15f}, 90);
    player.Wait(0.1f);
    player.LookAt("Props/Hall/MoneyPack1");
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
    ASSERT_TRUE(held && held->Owner().GetComponent<MoneyPack>());
    int slid = 0;
    held->Owner().GetComponent<MoneyPack>()->OnMoneySlide.Add([&] { ++slid; });
    player.LookAt(Vec3{8, 1.2f, -2.15f});
    player.Hold(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([&] { return slid == 2; }, 2));
    player.Release(Verb::Use);
    player.Wait(0.5f);
    EXPECT_EQ(Get<SaveService>().GetConditionCount("case_money"), 99);
    EXPECT_FALSE(CardShows());
    player.Hold(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([] { return CardSays("Slide 100 bills off a money pack"); }, 3));
    player.Release(Verb::Use);
    EXPECT_TRUE(Earned("Money"));
    EXPECT_EQ(Get<SaveService>().GetConditionCount("case_money"), 100);
}

TEST_F(RewardCases, ACigaretteSmokedHalfOpensTheSmokingCaseAndAVapeAfterARestartTheRest) {
    SceneObject& pack = Player::Find("Props/Smoking/Pack1");
    player.PlaceAt({pack.Position().x, 0, pack.Position().z - 0.8f}, 0);
    player.LookAt(pack.Position() + Vec3(0, 0.03f, 0));
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.6f);
    player.Press(Verb::Use);
    player.Wait(0.8f);
    const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
    ASSERT_TRUE(held && held->GetComponent<Cigarette>()) << "a cigarette out of the pack";
    int puffs = 0;
    held->GetComponent<Cigarette>()->OnAfterPuff.Add([&](Cigarette&, float) { ++puffs; });
    player.Hold(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([&] { return puffs == 1; }, 4)) << "a puff at the lips";
    player.Release(Verb::Use);
    player.Wait(0.3f);
    EXPECT_TRUE(Get<SaveService>().IsConditionCompleted("case_smoke_cig"));
    EXPECT_NEAR(Player::Find("Cases/Smoke").GetComponent<SmokeOpenCondition>()->Progress(), 0.5f, 1e-5f);
    EXPECT_FALSE(Earned("Smoke"));
    EXPECT_FALSE(CardShows());

    Reopen();
    SceneObject& vape = Player::Find("Props/Smoking/Vape1");
    player.PlaceAt({vape.Position().x + 0.75f, 0, vape.Position().z}, 270);
    player.LookAt(vape);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.6f);
    player.Hold(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([] { return CardSays("Smoke a cigarette and a vape"); }, 3)) << "one draw is enough";
    player.Release(Verb::Use);
    EXPECT_TRUE(Earned("Smoke"));
}

/// With the crowd in, whose knockouts the pole dancer's case hears of.
class RewardCasesInTheCrowd : public RewardCases {
protected:
    RewardCasesInTheCrowd() : RewardCases(Crowd::In) {}
};

TEST_F(RewardCasesInTheCrowd, APistolShotThatKnocksThePoleDancerOutOpensTheShockersCase) {
    player.PlaceAt({9.8f, 0, -11.44f}, 90);
    player.LookAt("Props/Janitor/Pistol1");
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    Actor& dancer = Guest("Show/PoleDancer");
    player.PlaceAt(Feet(dancer) + Vec3(0, 0, -3), 0);
    player.Wait(0.3f);
    const auto head = [&] { return dancer.Owner().Find("Body/**/Head")->Position() + Vec3(0, 0.05f, 0); };
    player.LookAt(head());
    player.Wait(0.1f);
    player.LookAt(head());
    player.Press(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([&] { return Machine(dancer).CurrentStateID() == int(ActorStates::Knockout); }, 1))
        << "folded";
    ASSERT_TRUE(player.WaitUntil([] { return CardSays("Knock out the pole dancer"); }, 3));
    EXPECT_TRUE(Earned("DancerKnockout"));
}

// With twenty-four guests thrown in on earlier evenings, as the save kept the count, the sailor, out cold, carried to
// the tank and thrown over its glass makes twenty-five.
TEST_F(RewardCasesInTheCrowd, AGuestThrownIntoTheAquariumCountsTowardsTheHarpoonsCase) {
    Quit();
    ShutTheCases(R"("case_aquarium": 24)");
    Reopen();
    Actor& sailor = Guest("Sailor");
    Machine(sailor).ChangeState(ActorStates::Knockout);
    player.Wait(1.5f);
    const SceneObject& hips = *sailor.Owner().Find("Ragdoll/**/HipsBody");
    player.PlaceAt({hips.Position().x - 0.9f, 0, hips.Position().z}, 90);
    player.LookAt(hips);
    player.Wait(0.1f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(Get<ActorCarryService>().IsCarrying());
    player.PlaceAt({-9.0f, 0, -2.4f}, 270);
    player.Wait(0.5f);
    player.LookAt(Vec3{-10.6f, 5.2f, -2.4f});
    player.Wait(0.3f);
    player.Press(Verb::Throw);
    ASSERT_TRUE(player.WaitUntil([] { return CardSays("Throw 25 guests into the aquarium"); }, 4));
    EXPECT_EQ(Get<SaveService>().GetConditionCount("case_aquarium"), 25);
    EXPECT_TRUE(Earned("Aquarium"));
}

// Three guests out cold in the tank, one carried up the keeper's step and pushed through the hatch, two more laid in
// the water as the shark is done with the one before: it bites one after another, the frog's bar fills by a third at
// each, and the third brings the card. Who was bitten is not kept in the save, only the case's opening.
TEST_F(RewardCases, ThreeGuestsFedToTheSharkInOneEveningOpenTheFrogsCase) {
    // Some evenings a guest's litter lies in the nook under the body's hand, and the hand takes a wrapper instead.
    Player::Find("Messes/Trash/Aquarium/Heap1").SetActive(false);
    player.PlaceAt({-11.5f, 0, 2.85f}, 180);
    const auto bitten = [&](Actor& guest) {
        return player.WaitUntil([&] { return guest.GetModule<SharkHeadZoneModule>()->IsBiteActive(); }, 30);
    };

    Actor& first = KnockedOutPunkAt(player, {-11.4f, 0.35f, 2.3f});
    player.Wait(1);
    player.LookAt(*first.Owner().Find("Ragdoll/**/RightHandBody"));
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return Get<ActorCarryService>().IsCarrying(); }, 1));
    player.LookAt(Vec3(-11.5f, 2.0f, 0.6f));
    player.Steer({0, 1});
    const DistanceCheckAgent& agent = *first.MoveableTransform().GetComponent<DistanceCheckAgent>();
    const AquariumZone& water = *Player::Find("Aquarium/Water").GetComponent<AquariumZone>();
    // His hips past the glass, or he falls back out of the hatch into the nook when let go.
    const RigidBody& hips = *first.GetModule<RagdollModule>()->Bones().front()->RigidBody();
    const bool in = player.WaitUntil([&] { return water.Contains(agent) && hips.Position().z < 1.3f; }, 3);
    player.Steer({});
    ASSERT_TRUE(in) << "through the hatch";
    player.Press(Verb::Grab);
    player.Steer({0, -1});
    player.Wait(0.5f);
    player.Steer({});
    ASSERT_TRUE(bitten(first));
    EXPECT_NEAR(Fill("Shark"), 1.0f / 3, 1e-4f);

    player.PlaceAt({-8.6f, 0, -0.9f}, 270);
    ASSERT_TRUE(player.WaitUntil([&] { return !first.GetModule<SharkHeadZoneModule>()->IsBiteActive(); }, 3));
    // Fed, each is taken away: some evenings one floats back into the water, and the shark, going for the guest who
    // came into its water last, keeps to him and leaves the next one be.
    first.Owner().SetActive(false);
    player.Wait(4.5f);
    Actor& second = KnockedOutPunkAt(player, {-11.3f, 1.45f, -1.6f});
    ASSERT_TRUE(bitten(second));
    EXPECT_NEAR(Fill("Shark"), 2.0f / 3, 1e-4f);
    EXPECT_FALSE(Earned("Shark"));
    EXPECT_FALSE(CardShows());
    ASSERT_TRUE(player.WaitUntil([&] { return !second.GetModule<SharkHeadZoneModule>()->IsBiteActive(); }, 3));
    second.Owner().SetActive(false);
    player.Wait(4.5f);
    ASSERT_TRUE(bitten(KnockedOutPunkAt(player, {-11.3f, 1.45f, -0.6f})));
    ASSERT_TRUE(player.WaitUntil([] { return CardSays("Feed three guests to the shark"); }, 3));
    player.Wait(0.6f);
    Player::TakePicture("rewards-shark-card");
    EXPECT_TRUE(Earned("Shark"));
    EXPECT_EQ(Get<SaveService>().GetConditionCount("case_shark"), 0) << "nothing but the opening is kept";
}

// Every kind of cleaning but the sick paid already tonight, as the save kept it: mopping the sick by the door makes
// fourteen, and the full clean's case opens. The tutorial's quests would hold it back, and so would a cash-out.
TEST_F(RewardCases, TheLastKindOfCleaningOfTheNightOpensTheFullCleansCase) {
    Quit();
    std::string counts;
    for (const int kind : {0, 1, 2, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29})
        counts += fmt::format(R"({}"{}": 1)", counts.empty() ? "" : ", ", kind);
    std::ofstream(DataFolder() / "save_data.json")
        << R"({"CompletedQuests": {"boss": ["tutorial_mop", "tutorial_trash", "tutorial_cash_out",)"
           R"( "__container_completion__"]}, "UnlockedDoors": ["janitor"], "IncomeCounts": {)"
        << counts << "}}";
    Reopen();
    player.Wait(0.3f);
    EXPECT_NEAR(Player::Find("Cases/FullClean").GetComponent<FullCleanOpenCondition>()->Progress(), 13.0f / 14, 1e-5f);
    EXPECT_FALSE(Earned("FullClean"));
    Dirt& sick = *Player::Find("Messes/Dirt/JanitorRoom/Vomit1").GetComponent<Dirt>();
    player.PlaceToMop(sick);
    player.Mop(sick);
    ASSERT_TRUE(sick.IsCleared());
    ASSERT_TRUE(player.WaitUntil([] { return CardSays("Clean every kind of mess in one night"); }, 3));
    EXPECT_TRUE(Earned("FullClean"));
}

TEST_F(RewardCases, ASaveFromBeforeTheAdvertisementsOpensItsMetCasesSilentlyAndOnce) {
    Quit();
    std::ofstream(DataFolder() / "save_data.json")
        << R"({"CompletedQuests": {"boss": ["tutorial_mop", "tutorial_trash", "tutorial_cash_out",)"
           R"( "__container_completion__"]}, "UnlockedDoors": ["janitor"], "CompletedConditions": ["case_boxing"]})";
    Reopen();
    EXPECT_TRUE(Item().IsCompleted());
    EXPECT_TRUE(Get<SaveService>().IsTaskItemAdMigrationDone());
    EXPECT_TRUE(Get<SaveService>().IsTaskItemCompleted("case_boxing"));
    player.Wait(1);
    EXPECT_FALSE(CardShows());
}

TEST_F(RewardCases, TheOwnersLeverBreaksEveryToolsGlassForGoodAndOpensEveryCaseForTheNight) {
    player.PlaceAt({9.3f, 0, -12.02f}, 90);
    player.Wait(0.3f);
    player.LookAt("Cases/Unlocker/Handle");
    player.Press(Verb::Grab);
    player.Wait(1.5f);
    Player::TakePicture("rewards-lever");
    int cases = 0;
    for (const SceneObject* shown : Player::Find("Cases").Children()) {
        if (const Ref<TaskItem> item = shown->GetComponent<TaskItem>()) {
            ++cases;
            EXPECT_TRUE(item->IsCompleted()) << shown->Name();
            EXPECT_TRUE(item->GetPickup()->IsGrabbable()) << shown->Name();
        }
    }
    EXPECT_GE(cases, 11);
    EXPECT_TRUE(Get<SaveService>().IsToolUnlocked("sponge"));
    EXPECT_FALSE(Get<SaveService>().IsTaskItemCompleted("case_boxing"));

    Reopen();
    EXPECT_TRUE(Get<SaveService>().IsToolUnlocked("extinguisher"));
    EXPECT_FALSE(Item().IsEarned()) << "the cases are shut again";
    EXPECT_TRUE(Case().Find("Barrier")->IsActive());
}

// On a save whose cases are all open, as in most of the club's tests.
class OpenCases : public PlayTest {};

// The harpoon is longer than its case is high: it lies there at three quarters of its size, from a low back corner
// towards the high front one, and grows to its own as the hand takes it; grown, it shoots as the other one does.
TEST_F(OpenCases, TheHarpoonFitsInsideItsCaseAndGrowsToItsSizeInTheHand) {
    SceneObject& harpoon = Player::Find("Cases/Aquarium/Reward");
    const SceneObject& box = Player::Find("Cases/Aquarium");
    for (const std::string_view end : {"Muzzle", "Reel"}) {
        const Vec3 local = box.InverseTransformPoint(harpoon.Find(end)->Position());
        EXPECT_LT(std::abs(local.x), 0.225f) << end;
        EXPECT_GT(local.y, 0) << end;
        EXPECT_LT(local.y, 0.6f) << end;
    }
    EXPECT_NEAR(harpoon.LocalScale().x, 0.75f, 1e-4f);
    player.PlaceAt(harpoon.Position() + Vec3(1.35f, -harpoon.Position().y, 0), 270);
    player.LookAt(harpoon);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(1);
    const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
    ASSERT_TRUE(held && &held->Owner() == &harpoon);
    EXPECT_NEAR(harpoon.LocalScale().x, 1, 1e-4f) << "grown in the hand";
    Player::TakePicture("rewards-harpoon-held");

    const HarpoonArrowPreview& arrow = harpoon.GetComponent<Harpoon>()->Arrow();
    player.Turn({180, 0});
    player.LookAt(Vec3{9, 1.2f, -10.5f});
    player.Wait(0.2f);
    player.Press(Verb::Hit);
    EXPECT_TRUE(player.WaitUntil([&] { return arrow.State() != TrajectorySimulatedBulletState::None; }, 0.5f))
        << "the spear leaves the gun";
}

// The lower row's cases stand under the upper row's, whose floor is at the height of a player's chest: a gadget in
// one is taken by looking down into it from a step before the case, as from further off, also while the case over it
// is still shut and its barrier catches the looks that pass into it.
TEST_F(RewardCases, EveryGadgetOfTheLowerRowIsTakenFromAStepBeforeItsCaseAsFromFurtherOff) {
    Quit();
    std::ofstream(DataFolder() / "save_data.json")
        << R"({"CompletedQuests": {"boss": ["tutorial_mop", "tutorial_trash", "tutorial_cash_out",)"
           R"( "__container_completion__"]}, "UnlockedDoors": ["janitor"], "CompletedTaskItems": ["case_shark",)"
           R"( "case_drums", "case_bowling", "case_boxing", "case_darts", "case_billiards"]})";
    Reopen();
    for (const std::string_view kind : {"Shark", "Drums", "Bowling", "Boxing", "Darts", "Billiards"}) {
        for (const float off : {0.5f, 1.0f}) {
            const SceneObject& shown = Player::Find(fmt::format("Cases/{}", kind));
            ASSERT_TRUE(shown.GetComponent<TaskItem>()->IsCompleted()) << kind;
            const Ref<SceneObject> gadget = shown.Find("Reward");
            ASSERT_TRUE(gadget) << kind;
            // The case's front faces east.
            player.PlaceAt({shown.Position().x + 0.21f + off, 0, shown.Position().z}, 270);
            player.LookAt(*gadget);
            player.Wait(0.2f);
            if (off == 0.5f) Player::TakePicture(fmt::format("rewards-lower-row-{}", kind));
            player.Press(Verb::Grab);
            EXPECT_TRUE(player.WaitUntil(
                [&] { return FindComponent<HandsGrabber>()->GrabbedPickup() == gadget->GetComponent<Pickup>(); }, 1))
                << kind << " from " << off << " m before its case";
            // Back in its case for the next stand, as every evening.
            Quit();
            Reopen();
        }
    }
}

/// The room inside a case, in the case's own space (its model's inner faces): over its floor and under the light in its
/// top, from before its back wall to its open front, and between its side walls, which stand a wall's thickness in
/// from the ends of its model: 0.45 m across for most, wider for the long guns.
constexpr Vec3 CaseInsideLow{0, 0.08f, -0.19f};
constexpr Vec3 CaseInsideHigh{0, 0.574f, 0.212f};
constexpr float CaseWall = 0.016f;

float InsideHalfWidth(const SceneObject& box) {
    const Ref<Renderer> model = box.GetComponent<Renderer>();
    return model && model->BoundsMesh() ? model->BoundsMesh()->LocalBounds().Max().x - CaseWall : 0;
}

/// The box in the case's space round every vertex of the meshes drawn for what it shows.
Bounds InCase(const SceneObject& shown, const SceneObject& box) {
    Vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const auto& renderer : shown.GetComponentsInChildren<Renderer>()) {
        const Mesh* mesh = renderer->BoundsMesh();
        if (!mesh) continue;
        const Mat4& place = renderer->Owner().LocalToWorld();
        for (const Vec3& vertex : mesh->Contents().Positions()) {
            const Vec3 local = box.InverseTransformPoint(TransformPoint(place, vertex));
            low = Min(low, local);
            high = Max(high, local);
        }
    }
    return Bounds::FromMinMax(low, high);
}

// A reward on show lies wholly inside its own case, as in a glass case in a shop: none of it through a side wall into
// the next case, through the back, the floor or the top, nor out of the open front. The shotgun (93 cm) and the bow
// (80 cm) lie along cases of their own, a metre and 90 cm wide.
TEST_F(OpenCases, EveryRewardLiesWhollyInsideItsOwnCase) {
    int cases = 0;
    for (const SceneObject* box : Player::Find("Cases").Children()) {
        if (!box->GetComponent<TaskItem>()) continue;
        ++cases;
        const Ref<SceneObject> shown = box->Find("Reward");
        ASSERT_TRUE(shown) << box->Name();
        const float half = InsideHalfWidth(*box);
        ASSERT_GT(half, 0.2f) << box->Name() << ": its model";
        const Vec3 low{-half, CaseInsideLow.y, CaseInsideLow.z}, high{half, CaseInsideHigh.y, CaseInsideHigh.z};
        const Bounds bounds = InCase(*shown, *box);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(bounds.Min()[axis], low[axis]) << box->Name() << ", axis " << axis;
            EXPECT_LE(bounds.Max()[axis], high[axis]) << box->Name() << ", axis " << axis;
        }
    }
    EXPECT_EQ(cases, 12);

    // The whole cabinet open, as a player sees it from the middle of the room.
    const Vec3 middle = Player::Find("Cases/Base").Position();
    player.PlaceAt({5.6f, 0, middle.z}, 270);
    player.LookAt(middle + Vec3(0, 0.66f, 0));
    player.Wait(0.3f);
    Player::TakePicture("rewards-cabinet-open");
}

// Each case's card shows a picture taken of its own gadget as the club opened: the gadget alone and whole, skinned
// parts too, filling a good part of it, on nothing. The lever's case has no card.
TEST_F(OpenCases, EveryCasesCardShowsAPictureOfItsOwnGadgetAlone) {
    int cases = 0;
    for (const SceneObject* shown : Player::Find("Cases").Children()) {
        const Ref<TaskItem> item = shown->GetComponent<TaskItem>();
        if (!item) continue;
        ++cases;
        ASSERT_TRUE(item->Icon() && item->Icon()->GetTexture()) << shown->Name();
        const auto* picture = dynamic_cast<const RenderTexture*>(item->Icon()->GetTexture().get());
        ASSERT_TRUE(picture) << shown->Name() << ": a pictogram";
        const Bitmap pixels = picture->Read();
        int opaque = 0, edge = 0;
        for (int y = 0; y < pixels.height; ++y) {
            for (int x = 0; x < pixels.width; ++x) {
                const bool solid = pixels.Pixel(x, y).a > 0.5f;
                opaque += solid;
                edge += solid && (x == 0 || y == 0 || x == pixels.width - 1 || y == pixels.height - 1);
            }
        }
        const float share = float(opaque) / float(pixels.width * pixels.height);
        // The bow, long and slender along its wide case, fills the least of them: some 1.4 %.
        EXPECT_GT(share, 0.01f) << shown->Name() << ": the gadget is there";
        EXPECT_LT(share, 0.6f) << shown->Name() << ": and nothing behind it";
        EXPECT_EQ(edge, 0) << shown->Name() << ": the whole of it, none cut off at the edge";
        if (const char* folder = std::getenv("FERNWICK_PICTURES"))
            pixels.SavePng(std::filesystem::path(folder) / fmt::format("rewards-icon-{}.png", shown->Name()));
    }
    EXPECT_GE(cases, 11);
}

}  // namespace
}  // namespace fernwick::test
