/*
 * Drives a StateMachineModule on an actor whose child objects carry small scripted states, and
 * checks the order in which states end, start and tick, and which changes listeners are told of.
 * The fixture's Make turns a compact string into those children and hooks two recorders onto the
 * machine's events. The states write marks into one shared journal, which a test reads and empties
 * before it looks at the next step. Make alone enters no state: the first one is entered when
 * frames run, so a test that needs a current state calls RunFrames first.
 */
#include <ranges>

#include "game/actors/framework/ActorsTest.h"
#include "game/actors/states/IIdleState.h"
#include "game/actors/states/StateMachineModule.h"

namespace fernwick {
namespace {

// Shared at file scope because the states are built by name from JSON and get no pointer to the
// fixture. A further mark, "!Name", comes from a step routine that lives on into its second step.
std::string journal;  // "+Name" for a start, "-Name" for an end, "~" for a tick.

/// A state that can refuse to be entered and can hand over to another, as it starts or in its first step.
struct FrameworkTestState : StateBase, IIdleState {
    // The names given here are the keys that a settings string in Make may use; a key left out
    // keeps the member's default.
    static void Describe(Schema<FrameworkTestState>& schema) {
        schema.Extends<StateBase>()
            .Field("id", &FrameworkTestState::id)
            .Field("canEnter", &FrameworkTestState::canEnter)
            .Field("step", &FrameworkTestState::step)
            .Field("onStart", &FrameworkTestState::onStart)
            .Field("inStep", &FrameworkTestState::inStep);
    }
    ActorStates StateID() const override { return id; }
    bool CanEnter() const override { return canEnter; }
    bool UseStepByStep() const override { return step; }
    // The mark is written before the hand-over, so a chain reads in its true order: "+A" stands
    // before the "-A+B" that its own ChangeState causes.
    void OnStartState() override {
        journal += "+" + Owner().Name();
        if (onStart >= 0) StateMachine()->ChangeState(onStart);
    }
    void OnEndState() override { journal += "-" + Owner().Name(); }
    void OnUpdateState(float) override { journal += "~"; }
    // The part before co_await runs as the state is entered, the part after it a frame later. A
    // state that is ended in between has its routine stopped and never writes its "!".
    Routine StepByStep() override {
        if (inStep >= 0) StateMachine()->ChangeState(inStep);
        co_await NextFrame();
        journal += "!" + Owner().Name();
    }

    ActorStates id = ActorStates::None;
    bool canEnter = true;
    bool step = false;
    // A state id as a number, or -1 for no hand-over; 0 and above count as a target.
    int onStart = -1;
    int inStep = -1;
};

/// A state that is no idle state.
struct FrameworkBusyState : StateBase {
    static void Describe(Schema<FrameworkBusyState>& schema) { schema.Extends<StateBase>(); }
    // An id of its own, which QuestionsAboutTheCurrentState hands to ChangeIdleState to pick a
    // state that exists but lacks IIdleState.
    ActorStates StateID() const override { return ActorStates::Interact; }
    void OnStartState() override {}
};

class StateMachineTest : public ActorsTest {
protected:
    // The journal outlives each fixture, so marks left by an earlier test have to go first.
    StateMachineTest() { journal.clear(); }

    /// States named by their objects, each written as the test state's settings.
    void Make(std::string_view states, std::string_view machine = R"("firstState": "Idle:FrameworkTestState")") {
        std::string children;
        for (const auto& line : std::views::split(states, ';')) {
            std::string_view entry(line.begin(), line.end());
            // Entries may start on a new line of the raw string, so leading blanks are cut to keep
            // them out of the object's name. Each entry must hold more than blanks, so the list
            // cannot end in a semicolon.
            entry.remove_prefix(entry.find_first_not_of(" \n"));
            // The first colon parts name from settings, as the settings have colons of their own:
            // Walk:"id": "Walk" gives the object Walk and the setting "id": "Walk".
            const size_t colon = entry.find(':');
            if (!children.empty()) children += ", ";
            children += fmt::format(R"("{}": {{"components": {{"FrameworkTestState": {{{}}}}}}})",
                                    entry.substr(0, colon), entry.substr(colon + 1));
        }
        actor = &NewActor(fmt::format(R"("Actor": {{}}, "StateMachineModule": {{{}}})", machine), "{" + children + "}");
        machine_ = actor->GetModule<StateMachineModule>();
        // Added before any frame has run, and so in time to record the entry of the first state as
        // (-1, 1).
        machine_->StateChanged.Add([this](int from, int to) { changes.emplace_back(from, to); });
        machine_->BeforeStateChanged.Add([this] { ++befores; });
    }
    StateMachineModule& Machine() const { return *machine_; }
    // The name must be one that was given to Make, as the object found is used without a check.
    StateBase& State(std::string_view name) const {
        return *actor->Owner().Find(name)->GetComponent<FrameworkTestState>();
    }
    // Reading empties the journal, so an expectation sees just the marks made since the last read.
    std::string Journal() { return std::exchange(journal, {}); }

    Actor* actor = nullptr;
    Ref<StateMachineModule> machine_;
    std::vector<std::pair<int, int>> changes;
    int befores = 0;
};

using Changes = std::vector<std::pair<int, int>>;

TEST_F(StateMachineTest, EntersTheFirstStateThenEndsOneBeforeStartingTheNext) {
    Make(R"(Idle:"id": "Idle";Walk:"id": "Walk")");
    RunFrames();
    EXPECT_EQ(Machine().CurrentStateID(), 1);
    // -1 stands for no state, and 1 is the id of Idle.
    EXPECT_EQ(changes, (Changes{{-1, 1}}));
    EXPECT_EQ(befores, 0);

    // Throws away the marks of the first entry, so that the next read starts with the change to
    // Walk.
    Journal();
    Machine().ChangeState(ActorStates::Walk);
    EXPECT_EQ(Journal(), "-Idle+Walk");
    EXPECT_EQ(Machine().PreviousStateID(), 1);
    Machine().ChangeState(ActorStates::Walk);
    EXPECT_EQ(Journal(), "-Walk+Walk") << "the current state starts again";
    EXPECT_EQ(changes, (Changes{{-1, 1}, {1, 4}, {4, 4}}));
    // Two for the two calls of ChangeState; entering the first state was not announced beforehand.
    EXPECT_EQ(befores, 2);

    RunFrames(2);
    EXPECT_EQ(Journal(), "~~");
}

TEST_F(StateMachineTest, ALockedOrSwitchedOffMachineIgnoresChangesAndTicks) {
    Make(R"(Idle:"id": "Idle";Walk:"id": "Walk")");
    RunFrames();
    Machine().LockState();
    Machine().ChangeState(ActorStates::Walk);
    RunFrames();
    EXPECT_TRUE(Machine().IsState(ActorStates::Idle));
    // Still -1: a change that is ignored leaves no trace in the history either.
    EXPECT_EQ(Machine().PreviousStateID(), -1);
    EXPECT_EQ(changes.size(), 1u);

    // Unlocked first, so that the inactive object is the one reason left for the next change to be
    // ignored.
    Machine().UnlockState();
    actor->Owner().SetActive(false);
    Machine().ChangeState(ActorStates::Walk);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(StateMachineTest, AnUnknownIdLeavesTheActorInNoState) {
    Make(R"(Idle:"id": "Idle")");
    RunFrames();
    Journal();
    {
        test::ExpectedError error("StateMachine There is no such stateID: 77");
        Machine().ChangeState(77);
    }
    EXPECT_EQ(Journal(), "-Idle");
    // The old state is ended and listeners are told, although there is nothing to enter in its
    // place.
    EXPECT_EQ(changes.back(), std::pair(1, -1));
    EXPECT_EQ(Machine().CurrentState(), nullptr);
    RunFrames(2);
    EXPECT_EQ(Journal(), "");

    test::ExpectedError error("Make state Stray a child of StateMachineModule.");
    // Spawned without a parent, so it does not lie under the machine's actor.
    SceneObject& stray = Spawn(R"({"name": "Stray", "components": {"FrameworkTestState": {"id": "Walk"}}})");
    Machine().ChangeState(*stray.GetComponent<FrameworkTestState>());
    EXPECT_FALSE(Machine().CanChangeTo(ActorStates::Walk)) << "another actor's state does not count";
}

TEST_F(StateMachineTest, AStateThatHandsOverAsItStartsIsToldOfOnce) {
    // From Walk: A starts and hands over to B at once; B, in its first step, to C.
    Make(R"(Idle:"id": "Idle";A:"id": "Knockout", "onStart": 3;B:"id": "Standup", "step": true, "inStep": 10;
            C:"id": "GoToObservePoint", "step": true)");
    RunFrames();
    Journal();
    Machine().ChangeState(ActorStates::Knockout);
    EXPECT_EQ(Journal(), "-Idle+A-A+B-B+C");
    // The ids went 1 to 2, 2 to 3 and 3 to 10, but listeners hear of the last step alone.
    EXPECT_EQ(changes, (Changes{{-1, 1}, {3, 10}}));
    RunFrames();
    EXPECT_EQ(Journal(), "~!C") << "B's routine was stopped with B";
}

TEST_F(StateMachineTest, ARingOfStatesThatHandOverAtOnceGoesRoundOncePerFrame) {
    Make(R"(Idle:"id": "Idle", "step": true, "inStep": 2;A:"id": "Knockout", "step": true, "inStep": 3;
            B:"id": "Standup", "step": true, "inStep": 1;W:"id": "Walk")");
    RunFrames();
    EXPECT_EQ(Journal(), "+Idle-Idle+A-A+B~") << "B's hand-over to Idle waits, as Idle is still starting";
    EXPECT_TRUE(Machine().IsState(ActorStates::Standup));
    EXPECT_EQ(changes, (Changes{{2, 3}}));
    RunFrames();
    // B is still current at the start of the frame, so it ticks and its routine goes on to "!B".
    // Then the waiting hand-over to Idle is carried out and the ring runs round to B, where it has
    // to wait again.
    EXPECT_EQ(Journal(), "~!B-B+Idle-Idle+A-A+B");
    EXPECT_EQ(changes, (Changes{{2, 3}, {2, 3}}));

    // Anything else that comes in the meantime wins over the hand-over that was put off.
    Machine().ChangeState(ActorStates::Walk);
    RunFrames(2);
    // No "+Idle" follows: the waiting hand-over was dropped, not just delayed.
    EXPECT_EQ(Journal(), "-B+W~~");
}

TEST_F(StateMachineTest, TheActivityListTriesEachOtherEntryOnceInTurn) {
    Make(R"(Idle:"id": "Idle";A:"id": "IdleDance";B:"id": "IdleTalk", "canEnter": false;
            C:"id": "IdlePhone";D:"id": "IdleSmoker", "canEnter": false)");
    RunFrames();
    auto& list = Machine().ActiveStates();
    // Positions are what the index counts: A is 0, B 1, C 2 and D 3.
    list = {State("A"), State("B"), State("C"), State("D")};

    // From 2: D refuses, A is taken.
    Machine().SetActivityStateIndex(2);
    Machine().NextActicityState();
    EXPECT_TRUE(Machine().IsState(ActorStates::IdleDance));
    EXPECT_EQ(Machine().ActivityStateIndex(), 0);

    // Every other one loses its roll: round to A again, which is entered once more.
    for (const ActorStates id : {ActorStates::IdleTalk, ActorStates::IdlePhone, ActorStates::IdleSmoker}) {
        // A chance of 0 loses every roll, while A has no override and can still be entered.
        Machine().StateChancesOverride()[id] = 0;
    }
    Journal();
    Machine().NextActicityState();
    EXPECT_EQ(Journal(), "-A+A");
    EXPECT_EQ(Machine().ActivityStateIndex(), 0);

    // The current entry refuses: the next that will have it.
    Machine().SetActivityStateIndex(1);
    // Without this, C would still have its chance of 0 and could not be the one that takes over
    // from B.
    Machine().StateChancesOverride().clear();
    Machine().CurrentActicityState();
    EXPECT_TRUE(Machine().IsState(ActorStates::IdlePhone));

    // The index was last set to 1 or moved beyond it, past the end of a list of one, so the step
    // has to come back into range and find C.
    list = {State("C")};
    Journal();
    Machine().NextActicityState();
    EXPECT_EQ(Journal(), "-C+C");
}

TEST_F(StateMachineTest, AnActivityIsEnteredByItsStateId) {
    Make(R"(Idle:"id": "Idle";A:"id": "IdleDance";B:"id": "IdleTalk", "canEnter": false;C:"id": "IdlePhone")");
    RunFrames();
    Machine().ActiveStates() = {State("A"), State("B"), State("C")};

    EXPECT_TRUE(Machine().EnterActivityOf(ActorStates::IdlePhone));
    EXPECT_TRUE(Machine().IsState(ActorStates::IdlePhone));
    EXPECT_EQ(Machine().ActivityStateIndex(), 2);

    // One that refuses is passed on from, as the list is walked.
    EXPECT_TRUE(Machine().EnterActivityOf(ActorStates::IdleTalk));
    EXPECT_FALSE(Machine().IsState(ActorStates::IdleTalk));

    // Not in the list: nothing moves.
    const int index = Machine().ActivityStateIndex();
    const int current = Machine().CurrentStateID();
    EXPECT_FALSE(Machine().EnterActivityOf(ActorStates::IdleSmoker));
    EXPECT_EQ(Machine().ActivityStateIndex(), index);
    EXPECT_EQ(Machine().CurrentStateID(), current);
}

TEST_F(StateMachineTest, AChanceIsAShareOfRolls) {
    Make(R"(Idle:"id": "Idle")");
    Machine().StateChancesOverride()[ActorStates::IdleDance] = 0.25f;
    int won = 0;
    // No state is needed to roll. Of 4000 rolls at 0.25, 1000 should win with a standard deviation
    // of about 27, so a margin of 100 rarely fails by chance.
    for (int i = 0; i < 4000; ++i) won += Machine().RollStateChance(ActorStates::IdleDance);
    EXPECT_NEAR(won, 1000, 100);
    EXPECT_TRUE(Machine().RollStateChance(ActorStates::IdleTalk));
}

TEST_F(StateMachineTest, QuestionsAboutTheCurrentState) {
    Make(R"(Idle:"id": "Idle";Fight:"id": "ActorFight")",
         R"("firstState": "Idle:FrameworkTestState", "fightStates": ["Fight:FrameworkTestState"])");
    // Hung under the actor before the first frame, so the machine can find it among its states.
    Spawn(R"({"name": "Busy", "components": {"FrameworkBusyState": {}}})", &actor->Owner());
    RunFrames();
    EXPECT_FALSE(Machine().CanChangeTo(ActorStates::Walk));
    EXPECT_TRUE(Machine().IsState(std::array{ActorStates::Walk, ActorStates::Idle}));
    EXPECT_FALSE(Machine().IsState(std::span<const ActorStates>()));
    EXPECT_EQ(Machine().FightState(), &State("Fight"));

    EXPECT_FALSE(Machine().IsInAggroState());
    Machine().ChangeState(ActorStates::ActorFight);
    EXPECT_TRUE(Machine().IsInAggroState());

    Machine().ChangeIdleState(static_cast<int>(ActorStates::Interact));
    // A state that is found but is no idle state clears the setting, whereas the unknown id 99
    // below leaves the earlier one in place.
    EXPECT_EQ(Machine().IdleState(), nullptr) << "no idle state";
    Machine().ChangeIdleState(1);
    EXPECT_EQ(Machine().IdleState(), &State("Idle"));
    Machine().ChangeIdleState(99);
    EXPECT_EQ(Machine().IdleState(), &State("Idle"));
}

TEST_F(StateMachineTest, TwoStatesOfOneIdAreRefused) {
    // Declared before Make, so it covers both the building of the actor and its first frame.
    test::ExpectedError error("has two states of the id 1");
    Make(R"(Idle:"id": "Idle";Other:"id": "Idle")");
    RunFrames();
}

}  // namespace
}  // namespace fernwick
