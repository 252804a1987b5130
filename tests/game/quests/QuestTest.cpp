/*
 * Checks how a quest walks through its tasks: launch starts the first, a completed task hands over
 * to the next, and the last one ends the quest. StepTask lets a test complete or undo a step at
 * will and logs the calls the quest makes on it. The tests compare those logs and the quest's
 * events with exact lists, so an extra or misplaced call fails as well as a lacking one.
 */
#include "QuestsTest.h"

namespace fernwick {
namespace {

TEST_F(QuestsTest, TasksRunInOrderAndTheLastReleasesAllBeforeTheQuestIsDone) {
    Quest& quest = NewQuest(3);
    std::vector<std::string> events;
    // Handlers are added before Launch, because the focus on the first task is raised during it.
    quest.OnFocusTask.Add(&quest, [&](QuestTask& task) { events.push_back("focus " + task.Owner().Name()); });
    quest.OnComplete.Add(&quest, [&] { events.push_back("done"); });
    quest.Launch();
    Task(quest, 'A').CompleteTask();
    Task(quest, 'B').CompleteTask();
    Task(quest, 'C').CompleteTask();

    EXPECT_EQ(events, (std::vector<std::string>{"focus A", "focus B", "focus C", "done"}));
    // A was done long before C, yet its release comes last in its log and no hide precedes it:
    // finished tasks are kept until the quest ends.
    EXPECT_EQ(Task(quest, 'A').calls, (std::vector<std::string>{"initialize", "start", "release"}));
    EXPECT_EQ(Task(quest, 'C').calls, (std::vector<std::string>{"initialize", "start", "release"}));
    EXPECT_TRUE(quest.IsComplete());
    EXPECT_FALSE(quest.IsActive());
}

TEST_F(QuestsTest, ATaskThatFallsBackHidesThoseAfterItAndIsShownAgain) {
    Quest& quest = NewQuest(3);
    quest.Launch();
    Task(quest, 'A').CompleteTask();
    Task(quest, 'B').CompleteTask();
    // B is already complete and C is running, so this takes the quest a step back.
    Task(quest, 'B').Undo();
    EXPECT_EQ(quest.ActiveTask()->Owner().Name(), "B");
    EXPECT_TRUE(Task(quest, 'C').IsHided());
    EXPECT_EQ(Task(quest, 'C').calls.back(), "hide");
    EXPECT_EQ(Task(quest, 'B').calls.back(), "show");

    Task(quest, 'B').CompleteTask();
    // C was started before it was hidden, so on the second visit it is shown and not initialized
    // or started again.
    EXPECT_EQ(Task(quest, 'C').calls, (std::vector<std::string>{"initialize", "start", "hide", "show"}));
}

TEST_F(QuestsTest, NothingAtOrBeforeACompletedBoundaryFallsBack) {
    // B is the boundary of A, B, C, D. Once it is complete, undoing A before it or B itself must
    // leave C active.
    Quest& quest = NewQuest(4, "B");
    quest.Launch();
    Task(quest, 'A').CompleteTask();
    Task(quest, 'B').CompleteTask();
    Task(quest, 'A').Undo();
    Task(quest, 'B').Undo();
    EXPECT_TRUE(Task(quest, 'A').IsCompleted() && Task(quest, 'B').IsCompleted());
    EXPECT_EQ(quest.ActiveTask()->Owner().Name(), "C");
}

TEST_F(QuestsTest, ATaskDoneWithinItsOwnStartIsNeverFocused) {
    Quest& quest = NewQuest(2);
    // Must be set before Launch, which starts A. The completion then reaches the quest while it is
    // still inside that start, and focus goes straight to B.
    Task(quest, 'A').completeOnStart = true;
    std::vector<std::string> focused;
    quest.OnFocusTask.Add(&quest, [&](QuestTask& task) { focused.push_back(task.Owner().Name()); });
    quest.Launch();
    EXPECT_EQ(focused, std::vector<std::string>{"B"});
    EXPECT_EQ(quest.ActiveTask()->Owner().Name(), "B");
}

TEST_F(QuestsTest, AReportFromAQuestThatIsNotRunningChangesNothing) {
    Quest& quest = NewQuest(1);
    bool done = false;
    quest.OnComplete.Add(&quest, [&] { done = true; });
    // Reported before Launch, so the quest ignores it. The same report after Launch must still
    // count, which shows that the early one did not use the task up.
    Task(quest, 'A').CompleteTask();
    EXPECT_FALSE(done);
    EXPECT_FALSE(quest.IsComplete());

    quest.Launch();
    Task(quest, 'A').CompleteTask();
    EXPECT_TRUE(done);
}

TEST_F(QuestsTest, AQuestReplayedStartsFromItsFirstTaskAndStartedRaisesOnce) {
    Quest& quest = NewQuest(2);
    int started = 0;
    Task(quest, 'A').OnStarted.Add(&quest, [&](QuestTask&) { ++started; });
    quest.Launch();
    // A is started already, so setting it again must not raise OnStarted. The count of 2 below is
    // one for either launch.
    Task(quest, 'A').SetStarted(true);
    Task(quest, 'A').CompleteTask();
    quest.DebugResetForReplay();
    EXPECT_FALSE(Task(quest, 'A').IsStarted() || Task(quest, 'A').IsCompleted() || Task(quest, 'B').IsStarted());
    quest.Launch();
    EXPECT_EQ(started, 2);
    EXPECT_EQ(quest.ActiveTask()->Owner().Name(), "A");
}

TEST_F(QuestsTest, TheSavedStateDecidesWhetherAQuestIsDoneAtItsStart) {
    // Must come before NewQuest, which runs frames in which the quest takes its state from the
    // save. "giver" is TestGiver's default id and "q1" the id NewQuest writes.
    Save().MarkQuestComplete("giver", "q1");
    Quest& quest = NewQuest(1);
    EXPECT_TRUE(quest.IsComplete());
    EXPECT_TRUE(quest.IsRewardGetted());
}

TEST_F(QuestsTest, AnEmptySelectionMatchesEveryType) {
    const PickupTypes mop = PickupTypes::Named("Mop");
    const PickupTypes bag = PickupTypes::Named("TrashBag");
    // No types chosen means no restriction, whereas a list with one type accepts that type and
    // refuses the others.
    EXPECT_TRUE(QuestTask::MatchesSelectedType({}, mop));
    const std::vector<PickupTypes> bags{bag};
    EXPECT_TRUE(QuestTask::MatchesSelectedType(bags, bag));
    EXPECT_FALSE(QuestTask::MatchesSelectedType(bags, mop));
}

}  // namespace
}  // namespace fernwick
