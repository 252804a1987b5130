/*
 * Drives the quest system from the offer of a quest through its speech bubble to its launch,
 * completion and reward. The fixture spawns the services first, resolves them, then spawns a
 * tutorial giver and registers it. Tests then move time forward by hand, and a quest is launched
 * when its dialog has played out, so they wait for that before finishing its task. The money, the
 * save and the bubble are shared by both quests, which is how the tests see payment, order and
 * overlap.
 */
#include "QuestsTest.h"
#include "game/progress/money/MoneySystem.h"
#include "game/quests/bubble/QuestBubble.h"
#include "game/quests/bubble/SpeechBubbleService.h"
#include "game/quests/core/QuestSystem.h"

namespace fernwick {
namespace {

// Puts the scene's MoneySystem into the service container, so that the fixture can resolve it and
// read the balance. The path "." in the description points at the object that carries the
// installer itself.
class MoneyInstaller final : public Installer {
public:
    static void Describe(Schema<MoneyInstaller>& schema) { schema.Required("money", &MoneyInstaller::_money); }

private:
    void InstallBindings(Container& services) override { services.Bind(_money); }
    Ref<MoneySystem> _money;
};

/// The quest system, its bubble typing a character every 0.1 s, and a giver of two quests of one task each.
class QuestSystemTest : public QuestsTest {
protected:
    QuestSystemTest() {
        Spawn(R"({"components": {"MoneySystem": {}, "MoneyInstaller": {"money": "."},
            "SpeechBubbleService": {"bubble": "Bubble"}, "SpeechBubbleInstaller": {"speechBubbleService": "."},
            "QuestSystem": {}, "QuestSystemInstaller": {"questSystem": "."}},
            "children": {"Bubble": {"components": {"QuestBubble": {"bubbleTextGlyph": "Body/Text", "scaleBody": "Body",
                "timePerChar": 0.1}}, "children": {"Body": {"children": {"Text": {"components": {"Text": {}}}}}}}}})");
        system = Scenes::Services().Resolve<QuestSystem>();
        bubble = Scenes::Services().Resolve<SpeechBubbleService>();
        money = Scenes::Services().Resolve<MoneySystem>();
        // The <br> splits the first description into two spoken parts, "Hi" and "Mop". The rewards
        // differ, so a balance of 20 or 50 tells which quests were paid.
        SceneObject& giverObject = Spawn(R"({"components": {"TestGiver": {"tutorial": true}}, "children": {
            "First": {"components": {"Quest": {"questData": {"questId": "first", "questDescription": "Hi<br>Mop",
                "moneyReward": 20}}}, "children": {"A": {"components": {"StepTask": {}}}}},
            "Second": {"components": {"Quest": {"questData": {"questId": "second", "questDescription": "Bin",
                "moneyReward": 30}}}, "children": {"A": {"components": {"StepTask": {}}}}}}})");
        giver = giverObject.GetComponent<TestGiver>();
        first = giverObject.Find("First")->GetComponent<Quest>();
        second = giverObject.Find("Second")->GetComponent<Quest>();
        RunFrames();
        system->RegisterTutorialContainer(*giver);
    }

    std::string Shown() const { return std::string(bubble->Bubble().ShownText()); }
    // Names no quest: the system picks one of the giver's, First to begin with and Second once
    // First is done.
    void Offer() { system->ShowQuestDialogFor(*giver); }
    // Completing the front task is enough, as both quests have a single one.
    static void Finish(Quest& quest) { quest.QuestTasks().front()->CompleteTask(); }

    Ref<QuestSystem> system;
    Ref<SpeechBubbleService> bubble;
    Ref<MoneySystem> money;
    Ref<TestGiver> giver;
    Ref<Quest> first;
    Ref<Quest> second;
};

TEST_F(QuestSystemTest, TheDialogPlaysEachPartInTurnAndLaunchesTheQuestAtItsEnd) {
    EXPECT_TRUE(system->IsTutorialActive());
    Offer();
    EXPECT_TRUE(bubble->IsAnimating());
    // Each part: a quarter second to pop up, a tenth for each letter, the hold, and a quarter to shrink.
    RunSeconds(0.25f + 0.15f);
    EXPECT_EQ(Shown(), "H");
    RunSeconds(0.1f);
    EXPECT_EQ(Shown(), "Hi");
    EXPECT_FALSE(first->IsActive());
    // From 0.5 s to 2.2 s. "Hi" holds until 1.2 s and shrinks until 1.45 s, "Mop" pops up until
    // 1.7 s and has its last letter at 2.0 s. Its hold and shrinking end near 3.0 s, within the
    // 1.5 s allowed below.
    RunSeconds(0.75f + 0.25f + 0.25f + 0.45f);
    EXPECT_EQ(Shown(), "Mop");
    EXPECT_FALSE(first->IsActive());
    ASSERT_TRUE(RunUntil([&] { return first->IsActive(); }, 1.5f));
    EXPECT_FALSE(bubble->IsAnimating());
    EXPECT_EQ(&*system->CurrentQuest(), &*first);
}

TEST_F(QuestSystemTest, ADoneQuestIsSavedBeforeItIsPaidAndPaidOnce) {
    Offer();
    ASSERT_TRUE(RunUntil([&] { return first->IsActive(); }));
    std::vector<std::string> order;
    // The save is read inside the handler, so "true" proves that the quest was already stored when
    // the event was raised.
    system->OnQuestLevelCompleted.Add(&*system, [&](int count, const std::string& id) {
        order.push_back(fmt::format("saved {} {} {}", id, count, Save().IsQuestComplete("giver", id)));
    });
    system->OnQuestRewardGranted.Add(&*system,
                                     [&](Quest&) { order.push_back(fmt::format("paid {}", money->CurrentMoney())); });
    system->OnQuestComplete.Add(&*system, [&](Quest& quest) { order.push_back("complete " + quest.QuestId()); });
    system->OnFocusTask.Add(&*system, [&](QuestTask* task) { order.push_back(task ? "focus" : "no focus"); });
    Finish(*first);
    // The whole list is compared, so a second payment or a changed order fails. "no focus" is the
    // event raised with a null task once nothing is left to do.
    EXPECT_EQ(order, (std::vector<std::string>{"saved first 1 true", "paid 20", "complete first", "no focus"}));
    // The tutorial lasts until the giver's second quest is done too.
    EXPECT_TRUE(system->IsTutorialActive());
    EXPECT_EQ(system->CurrentQuest(), nullptr);

    EXPECT_TRUE(first->IsRewardGetted());
}

TEST_F(QuestSystemTest, NoOfferIsTakenWhileTheBubbleSpeaksOrAQuestRuns) {
    Offer();
    RunSeconds(0.5f);
    // At 0.5 s the first part is still on show, so this offer must be dropped and not queued.
    Offer();
    ASSERT_TRUE(RunUntil([&] { return first->IsActive(); }));
    Offer();
    RunFrames();
    // Had the offer made during the running quest been taken, the bubble would be speaking again.
    EXPECT_FALSE(bubble->IsAnimating());
    EXPECT_TRUE(first->IsActive());
    Finish(*first);
    Offer();
    ASSERT_TRUE(RunUntil([&] { return second->IsActive(); }));
    Finish(*second);
    EXPECT_FALSE(system->IsTutorialActive());
    // 20 for the first quest and 30 for the second: the refused offers paid nothing extra.
    EXPECT_EQ(money->CurrentMoney(), 50);
    EXPECT_EQ(system->CompletedQuestCount(), 2);
}

TEST_F(QuestSystemTest, ANewTextCutsTheOldShortAndCallsItsEndOnce) {
    int firstEnds = 0;
    int firstHidden = 0;
    int secondEnds = 0;
    bubble->Show({giver->Owner(), Vec3(0), "One", 0.75f, [&] { ++firstEnds; }, [&] { ++firstHidden; }});
    RunSeconds(0.4f);
    bubble->Show({giver->Owner(), Vec3(0), "Two", 0.75f, [&] { ++secondEnds; }, {}});
    // Checked before another frame runs: the new Show itself calls the end of the text it
    // replaces.
    EXPECT_EQ(firstEnds, 1);
    ASSERT_TRUE(RunUntil([&] { return !bubble->IsAnimating(); }));
    EXPECT_EQ(firstEnds, 1);
    // The last callback belongs to a text that plays out, so cutting one short calls its end and
    // leaves this one alone.
    EXPECT_EQ(firstHidden, 0);
    EXPECT_EQ(secondEnds, 1);
}

TEST_F(QuestSystemTest, AnEmptyPartStillPopsUpAndHolds) {
    bool ended = false;
    bubble->Show({giver->Owner(), Vec3(0), "<br>", 0.5f, [&] { ended = true; }, {}});
    // Two empty parts of a quarter, a half and a quarter second each.
    RunSeconds(1.9f);
    // Both parts take 0.25 + 0.5 + 0.25 = 1 s, so the end is due at 2.0 s, between the checks at
    // 1.9 s and 2.1 s.
    EXPECT_FALSE(ended);
    RunSeconds(0.2f);
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace fernwick
