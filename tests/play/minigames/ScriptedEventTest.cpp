/*
 * Drives a one-second scripted event through play, stop, replay and the leave prompt, and checks
 * what other services see meanwhile. The event writes its steps, hook and signals into one string,
 * so a single comparison shows both what happened and in which order. Hints, breaks and minigame
 * activity are read alongside, since they must change back however the event ends. The second
 * fixture ties the same event to a task item, where only runs that reach their end count towards
 * opening it.
 */
#include "game/hud/TaskItemParts.h"
#include "game/hud/ads/InterstitialService.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/hud/taskitems/TaskItem.h"
#include "game/minigames/events/ScriptedEvent.h"
#include "game/minigames/events/ScriptedEventCompletedOpenCondition.h"
#include "game/progress/activity/MinigameActivityService.h"
#include "game/progress/save/SaveService.h"
#include "game/publisher/OrswayConfig.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// A set piece that plays for a second and says what happens to it.
class Rehearsal final : public ScriptedEvent {
public:
    static void Describe(Schema<Rehearsal>& schema) { schema.Extends<ScriptedEvent>(); }

    std::string_view EventName() const override { return "Darts"; }
    void AskToLeave() { RequestStop(); }

    std::string log;

private:
    Routine OnPlay() override {
        // Written inside Play itself, since the routine runs up to its first wait at once. The
        // text after the wait needs the full second, so a stopped run never logs it.
        log += "step ";
        co_await Seconds(1);
        log += "restore ";
    }
    void OnStop() override { log += "stop "; }
};

class ScriptedEvents : public PlayTest {
protected:
    ScriptedEvents() { event = Stage(R"({"components": {"Rehearsal": {}}})"); }

    static Ref<Rehearsal> Stage(std::string_view description) {
        Ref<Rehearsal> staged = Spawn(description).GetComponent<Rehearsal>();
        // The handlers append to the same string as the routine, so signals and steps interleave:
        // a full run reads "started step restore completed ", a stopped one "started step stop
        // stopped ". The trailing blanks are part of the expected text.
        staged->OnStarted.Add([staged] { staged->log += "started "; });
        staged->OnCompleted.Add([staged] { staged->log += "completed "; });
        staged->OnStopped.Add([staged] { staged->log += "stopped "; });
        return staged;
    }

    static bool Active() { return Get<MinigameActivityService>().IsAnyMinigameActive(); }
    static bool HintsHidden() { return Get<HintTargeter>().AreHintsSuppressed(); }
    static bool BreaksAllowed() { return Get<InterstitialService>().Enabled(); }

    Ref<Rehearsal> event;
};

TEST_F(ScriptedEvents, APlayHoldsBackHintsAndBreaksUntilItsRoutineEnds) {
    std::vector<bool> changes;
    Get<MinigameActivityService>().ActiveStateChanged.Add([&](bool active) { changes.push_back(active); });
    ASSERT_TRUE(BreaksAllowed());
    event->Play();
    EXPECT_EQ(event->log, "started step ") << "started before its routine's first step, inside the call";
    EXPECT_TRUE(event->IsPlaying());
    EXPECT_TRUE(Active());
    EXPECT_TRUE(HintsHidden());
    EXPECT_FALSE(BreaksAllowed());

    event->Play();
    player.Wait(0.5f);
    EXPECT_EQ(event->log, "started step ") << "a second play while it plays is ignored";
    // 0.5 s and 0.6 s make 1.1 s from the first play, just past the routine's one second.
    player.Wait(0.6f);
    EXPECT_EQ(event->log, "started step restore completed ");
    EXPECT_FALSE(event->IsPlaying());
    EXPECT_FALSE(Active());
    EXPECT_FALSE(HintsHidden());
    EXPECT_TRUE(BreaksAllowed());
    EXPECT_EQ(changes, (std::vector{true, false}));
}

TEST_F(ScriptedEvents, AStopCutsTheRoutineShortAndRestoresOnlyARunningEvent) {
    event->Stop();
    EXPECT_EQ(event->log, "") << "nothing to stop";
    event->Play();
    player.Wait(0.5f);
    event->Stop();
    EXPECT_EQ(event->log, "started step stop stopped ");
    EXPECT_FALSE(Active());
    EXPECT_FALSE(HintsHidden());
    EXPECT_TRUE(BreaksAllowed());
    // Brings the time since the play to 1.5 s, beyond the moment at which the routine would have
    // resumed.
    player.Wait(1);
    EXPECT_EQ(event->log, "started step stop stopped ") << "the routine never resumes";
    event->Stop();
    EXPECT_EQ(event->log, "started step stop stopped ");
}

TEST_F(ScriptedEvents, APlayOnceEventPlaysAgainAfterAStopButNotAfterItsEnd) {
    const Ref<Rehearsal> once = Stage(R"({"components": {"Rehearsal": {"playOnce": true}}})");
    once->Play();
    player.Wait(0.5f);
    // Halfway through, so this run does not reach its end and must leave the one allowed play
    // unspent.
    once->Stop();
    once->Play();
    player.Wait(1.1f);
    EXPECT_EQ(once->log, "started step stop stopped started step restore completed ");
    once->Play();
    player.Wait(0.1f);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_EQ(once->log, "started step stop stopped started step restore completed ");
}

TEST_F(ScriptedEvents, TheRemoteListLetsBreaksRunInANamedEventAnyCase) {
    // Differs from "Darts" in the case of every letter, so only a comparison that ignores case can
    // match.
    OrswayConfig::RemoteConfig().interstitialInEvent = {"dARTS"};
    event->Play();
    EXPECT_TRUE(BreaksAllowed());
    EXPECT_TRUE(HintsHidden());
    EXPECT_TRUE(Active());
    // Emptied by hand because the list is reached through a static call and not owned by the
    // fixture; a leftover name could let breaks run in other tests.
    OrswayConfig::RemoteConfig().interstitialInEvent = {};
}

TEST_F(ScriptedEvents, LeavingAsksFirstAndStopsOnlyOnYes) {
    event->Play();
    event->AskToLeave();
    // The four waits make 0.8 s, less than the routine's second. Had it run out anyway, the log
    // would end in "restore completed " instead of "stop stopped ".
    player.Wait(0.2f);
    player.Tap("ExitWarning/Card/No");
    player.Wait(0.2f);
    EXPECT_TRUE(event->IsPlaying());
    event->AskToLeave();
    player.Wait(0.2f);
    player.Tap("ExitWarning/Card/Yes");
    player.Wait(0.2f);
    EXPECT_FALSE(event->IsPlaying());
    EXPECT_EQ(event->log, "started step stop stopped ");
}

}  // namespace
}  // namespace fernwick::test

namespace fernwick::test {
namespace {

/// A case whose item opens once the rehearsal has been played to its end twice.
class EventCondition : public PlayTest {
protected:
    EventCondition() {
        // The condition's paths start from its own object, so "../Show:Rehearsal" means the
        // Rehearsal component on its sibling Show. Renaming that child means changing the path and
        // the Find call below.
        SceneObject& cabinet = Spawn(R"({"components": {"TaskItemLogic": {}}, "children": {
            "Show": {"components": {"Rehearsal": {}}},)" +
                                     TaskItemParts("sticks", "item_rehearsal") + R"(,
            "Condition": {"components": {"ScriptedEventCompletedOpenCondition": {"taskItemToOpen": "../Item",
                "scriptedEvent": "../Show:Rehearsal", "requiredCount": 2, "conditionDescription": "Play it through twice",
                "saveId": "case_rehearsal"}}}}})");
        event = cabinet.Find("Show")->GetComponent<Rehearsal>();
        condition = cabinet.Find("Condition")->GetComponent<ScriptedEventCompletedOpenCondition>();
        item = cabinet.Find("Item")->GetComponent<TaskItem>();
        player.Wait(0.1f);
    }

    Ref<Rehearsal> event;
    Ref<ScriptedEventCompletedOpenCondition> condition;
    Ref<TaskItem> item;
};

TEST_F(EventCondition, OnlyRunsPlayedToTheirEndCountAndTheCountIsSavedUntilTheCaseOpens) {
    event->Play();
    player.Wait(0.2f);
    event->Stop();
    EXPECT_EQ(condition->CurrentCount(), 0) << "a run cut short";
    event->Play();
    ASSERT_TRUE(player.WaitUntil([&] { return !event->IsPlaying(); }, 3));
    EXPECT_EQ(condition->CurrentCount(), 1);
    EXPECT_NEAR(condition->Progress(), 0.5f, 1e-5f);
    EXPECT_EQ(Get<SaveService>().GetConditionCount("case_rehearsal"), 1);
    EXPECT_FALSE(item->IsEarned());
    // The second full run makes 2 of 2 and reaches requiredCount. Had the stopped run counted, the
    // item would have opened one run earlier.
    event->Play();
    ASSERT_TRUE(player.WaitUntil([&] { return !event->IsPlaying(); }, 3));
    EXPECT_TRUE(item->IsEarned());
}

}  // namespace
}  // namespace fernwick::test
