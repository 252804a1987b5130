#include "../GuestsTest.h"
#include "engine/scene/Scenes.h"
#include "game/actors/body/health/FightTarget.h"
#include "game/actors/body/health/IFightState.h"
#include "game/guests/events/EventCollector.h"
#include "game/guests/fights/FightCreator.h"
#include "game/progress/activity/MinigameActivityService.h"

namespace fernwick {

/// What the club's own service installer gives the fights.
struct FightsTestServicesInstaller final : Installer {
    static void Describe(Schema<FightsTestServicesInstaller>& schema) { schema.NoSettings(); }
    void InstallBindings(Container& services) override { services.BindNew<MinigameActivityService>().OnRequest(); }
};

/// A fight that only remembers whom it was sent at.
struct FightsTestFightState final : StateBase, IFightState, IFightTargetProvider {
    // Declares the base state's settings as well, so the prefab can give this state whatever a
    // `StateBase` takes.
    static void Describe(Schema<FightsTestFightState>& schema) { schema.Extends<StateBase>(); }
    ActorStates StateID() const override { return ActorStates::ActorFight; }
    bool IsHighPriority() const override { return true; }
    // Does nothing and never ends the state, so a guest sent to fight stays in it until a test or
    // the code under test moves it.
    void OnStartState() override {}
    // The type is written with its namespace because the member function `FightTarget` hides the
    // class of that name inside this struct.
    void UpdateFightTarget(Ref<fernwick::FightTarget> target) override { _target = target; }
    Ref<fernwick::FightTarget> FightTarget() const override { return _target; }

    // Open to the tests, which read it through `TargetOf` and in one case write it to see whether
    // the guard changes its mind.
    Ref<fernwick::FightTarget> _target;
};

/// A second way of fighting, as a shot is.
struct FightsTestShotState final : StateBase {
    static void Describe(Schema<FightsTestShotState>& schema) { schema.Extends<StateBase>(); }
    ActorStates StateID() const override { return ActorStates::Shot; }
    bool IsHighPriority() const override { return true; }
    void OnStartState() override {}
};

namespace {

class FightCreatorTest : public GuestTest {
protected:
    FightCreatorTest() {
        Spawn(R"({"components": {"FightsTestServicesInstaller": {}}})");
        // Written before any guest is spawned. A test that needs another kind of fighter writes to
        // the same path before it calls `NewClub`.
        WriteContent("prefabs/fighter.json", R"({"components": {"ObjectContext": {}, "Actor": {},
            "StateMachineModule": {"firstState": "States/Idle:BodyTestIdleState",
                                   "fightStates": ["States/Fight:FightsTestFightState"]},
            "FightTarget": {"head": "Head", "body": "."}},
          "children": {"Head": {"position": [0, 1.6, 0]}, "States": {"children": {
            "Idle": {"components": {"BodyTestIdleState": {}}},
            "Back": {"components": {"BodyTestBusyState": {"id": "ReturnToFirstState"}}},
            "Fight": {"components": {"FightsTestFightState": {}}}}}}})");
    }

    /// Guests at these places, in the container's order, and the fight creator.
    void NewClub(std::vector<Vec3> places) {
        // Names the guests G0, G1 and so on, with a comma before all but the first. Places {0, 0,
        // 0} and {1, 0, 0} give a "G0" at [0, 0, 0] and a "G1" at [1, 0, 0]; the height passed in
        // is ignored and 0 is written.
        std::string children;
        for (size_t i = 0; i < places.size(); ++i)
            children += fmt::format(R"({}"G{}": {{"prefab": "prefabs/fighter", "position": [{}, 0, {}]}})",
                                    i ? ", " : "", i, places[i].x, places[i].z);
        // Doubled braces are how the formatter writes a single one, so the triple braces around
        // the children are a literal brace, the text and a literal brace.
        Spawn(fmt::format(R"({{"name": "Actors", "components": {{"ActorsContainer": {{}},
            "ActorsContainerInstaller": {{"actorsContainer": "."}}}}, "children": {{{}}}}})",
                          children));
        SceneObject& object = Spawn(R"({"components": {
            "FightCreator": {"playerFightTarget": "Player:FightTarget"},
            "FightCreatorInstaller": {"fightCreator": "."}},
            "children": {"Player": {"components": {"FightTarget": {}}}}})");
        RunFrames();
        creator = object.GetComponent<FightCreator>();
        // The tests address guests by the index of their place, so this relies on the creator
        // listing them in the container's order. The list is added to and not cleared, so call
        // this once in a test.
        for (const auto& [actor, target] : creator->ActorFightTargets()) guests.push_back(actor);
    }

    static int StateOf(const Ref<Actor>& actor) { return actor->GetModule<StateMachineModule>()->CurrentStateID(); }
    static Ref<FightTarget> TargetOf(const Ref<Actor>& actor) {
        return actor->GetModule<StateMachineModule>()->FightState().As<FightsTestFightState>()->_target;
    }

    Ref<FightCreator> creator;
    std::vector<Ref<Actor>> guests;
};

TEST_F(FightCreatorTest, SendsAGuestAtThePlayerUnlessASetPieceRuns) {
    NewClub({{0, 0, 0}, {1, 0, 0}});
    creator->FightWithPlayer(*guests[0]);
    EXPECT_EQ(StateOf(guests[0]), int(ActorStates::ActorFight));
    EXPECT_EQ(TargetOf(guests[0]), creator->PlayerFightTarget());

    Scenes::Services().Resolve<MinigameActivityService>()->Enter();
    creator->FightWithPlayer(*guests[1]);
    // With the activity entered, the guest is sent to its return state instead of into the fight;
    // it does not simply stay idle.
    EXPECT_EQ(StateOf(guests[1]), int(ActorStates::ReturnToFirstState));
    // And a set piece that starts sends back whoever fights the player.
    creator->StopAllFightsAgainstPlayer();
    EXPECT_EQ(StateOf(guests[0]), int(ActorStates::ReturnToFirstState));
}

TEST_F(FightCreatorTest, ACrowdFightTakesTheFirstThreeNearTheVictimInOrder) {
    // The victim, one far off, one being attacked itself, and four near.
    NewClub({{0, 0, 0}, {6, 0, 0}, {1, 0, 0}, {3.5f, 0, 0}, {0, 0, 2}, {0, 0, -1}, {0.5f, 0, 0.5f}});
    // Has to come before the crowd is called, since it is what makes the creator pass over this
    // guest, who is only 1 m away.
    guests[2]->Owner().GetComponent<FightTarget>()->SetIsFighting(true);
    creator->MassFightActor(*guests[0]);
    // Distances from the victim are 6, 1, 3.5, 2, 1 and about 0.7 m for guests 1 to 6. Guest 1 is
    // too far and guest 2 is under attack, so 3, 4 and 5 are taken. Guest 6 is nearer than any of
    // them and still left out: the list's order decides, not the distance.
    const std::vector<int> expected = {int(ActorStates::Idle),       int(ActorStates::Idle),
                                       int(ActorStates::Idle),       int(ActorStates::ActorFight),
                                       int(ActorStates::ActorFight), int(ActorStates::ActorFight),
                                       int(ActorStates::Idle)};
    for (size_t i = 0; i < guests.size(); ++i) EXPECT_EQ(StateOf(guests[i]), expected[i]) << i;
    EXPECT_EQ(TargetOf(guests[3]), guests[0]->Owner().GetComponent<FightTarget>());

    // One attacker already out of it is left alone when the crowd is called off.
    guests[4]->GetModule<StateMachineModule>()->ChangeState(ActorStates::Idle);
    // Only those still fighting are sent back. Guest 4 was put into Idle above and must not be
    // pulled out of it.
    creator->StopMassFightActor(*guests[0]);
    EXPECT_EQ(StateOf(guests[3]), int(ActorStates::ReturnToFirstState));
    EXPECT_EQ(StateOf(guests[4]), int(ActorStates::Idle));
    EXPECT_EQ(StateOf(guests[5]), int(ActorStates::ReturnToFirstState));
}

/// A guard at the origin, who hears of the fights of the guests of `NewClub`.
class GuardTest : public FightCreatorTest {
protected:
    void NewClubWithGuard(std::vector<Vec3> places) {
        // The collector comes before the guard, whose detector is expected to hear the events
        // raised on it.
        events = Spawn(R"({"components": {"EventCollector": {}, "EventCollectorInstaller": {"eventCollector": "."}}})")
                     .GetComponent<EventCollector>();
        NewClub(std::move(places));
        // The ordinary fighter with a detector added. It has no position, so it stands at the
        // origin, from which the tests measure, and it is spawned after `guests` was filled and so
        // is not among them.
        guard = Spawn(R"({"prefab": "prefabs/fighter", "components": {"SecurityFightDetectorModule": {}}})")
                    .GetComponent<Actor>();
        RunFrames();
    }
    // Raises the collector's event by hand, so a test can report something of a guest that never
    // happened to it.
    void Tell(const Ref<Actor>& actor, ActorEventType type) const { events->OnActorEvent(*actor, type); }

    Ref<EventCollector> events;
    Ref<Actor> guard;
};

TEST_F(GuardTest, GoesForThePlayerWhoProvokesAGuestWithinEightMetresUnlessBusier) {
    NewClubWithGuard({{7.9f, 0, 0}, {0, 0, 8.1f}});
    // The guest at 8.1 m speaks first, while the guard is idle. The other way round, the guard
    // would already be fighting and the limit would not be tested.
    Tell(guests[1], ActorEventType::ActorReacted);
    EXPECT_EQ(StateOf(guard), int(ActorStates::Idle));
    Tell(guests[0], ActorEventType::ActorReacted);
    EXPECT_EQ(StateOf(guard), int(ActorStates::ActorFight));
    EXPECT_EQ(TargetOf(guard), creator->PlayerFightTarget());

    // Already in a fight, which nothing may cut short, it keeps its target.
    const Ref<FightTarget> other = guests[1]->Owner().GetComponent<FightTarget>();
    // Puts in a target the guard would not have chosen; had the next event retargeted it, the
    // player would be back in this place.
    guard->GetModule<StateMachineModule>()->FightState().As<FightsTestFightState>()->_target = other;
    Tell(guests[0], ActorEventType::ActorReacted);
    EXPECT_EQ(TargetOf(guard), other);
}

TEST_F(GuardTest, StopsAFightAmongGuestsAtWhoeverStartedItAndGoesBackWhenItEnds) {
    NewClubWithGuard({{2, 0, 0}, {3, 0, 0}});
    Tell(guests[0], ActorEventType::FightStarted);
    EXPECT_EQ(StateOf(guard), int(ActorStates::ActorFight));
    EXPECT_EQ(TargetOf(guard), guests[0]->Owner().GetComponent<FightTarget>());

    // This guest is not the one the guard is after, so the end of its fight must not call the
    // guard off.
    Tell(guests[1], ActorEventType::FightEnded);
    EXPECT_EQ(StateOf(guard), int(ActorStates::ActorFight));
    Tell(guests[0], ActorEventType::FightEnded);
    EXPECT_EQ(StateOf(guard), int(ActorStates::ReturnToFirstState));
}

TEST_F(GuardTest, SidesAgainstThePlayerWhoIsFightingAlready) {
    NewClubWithGuard({{2, 0, 0}});
    // Set before the event, because the guard picks its target when it hears of the fight. Without
    // it the guard would go for the guest, as in the test above.
    creator->PlayerFightTarget()->SetIsFighting(true);
    Tell(guests[0], ActorEventType::FightStarted);
    EXPECT_EQ(StateOf(guard), int(ActorStates::ActorFight));
    EXPECT_EQ(TargetOf(guard), creator->PlayerFightTarget());
}

TEST_F(FightCreatorTest, AGuestKnockedOutFightsItsOwnWayOnceAndThenAsBefore) {
    // Replaces the fixture's prefab before the guest is spawned, adding an escalated fight state
    // and the Knockout state that brings it on.
    WriteContent("prefabs/fighter.json", R"({"components": {"ObjectContext": {}, "Actor": {},
        "StateMachineModule": {"firstState": "States/Idle:BodyTestIdleState",
                               "fightStates": ["States/Fight:FightsTestFightState"]},
        "FightEscalationModule": {"escalatedFightState": "States/Grudge:FightsTestShotState"},
        "FightTarget": {}},
      "children": {"States": {"children": {
        "Idle": {"components": {"BodyTestIdleState": {}}},
        "Out": {"components": {"BodyTestBusyState": {"id": "Knockout"}}},
        "Fight": {"components": {"FightsTestFightState": {}}},
        "Grudge": {"components": {"FightsTestShotState": {}}}}}}})");
    NewClub({{0, 0, 0}});
    StateMachineModule& machine = *guests[0]->GetModule<StateMachineModule>();
    // Asks the machine afresh at each call, since the fight state is exactly what gets exchanged.
    const auto fightsWith = [&] { return machine.FightState()->StateID(); };
    EXPECT_EQ(fightsWith(), ActorStates::ActorFight);

    machine.ChangeState(ActorStates::Knockout);
    EXPECT_EQ(fightsWith(), ActorStates::Shot);
    // Getting up does not use up the grudge; only a fight fought that way does.
    machine.ChangeState(ActorStates::Idle);
    EXPECT_EQ(fightsWith(), ActorStates::Shot);
    machine.ChangeState(ActorStates::Shot);
    // Knocked out in the middle of the escalated fight, the guest keeps the grudge for the next
    // one.
    machine.ChangeState(ActorStates::Knockout);
    EXPECT_EQ(fightsWith(), ActorStates::Shot);
    machine.ChangeState(ActorStates::Shot);
    // This time the escalated fight ends in Idle and not in a knockout, so the usual fight state
    // comes back.
    machine.ChangeState(ActorStates::Idle);
    EXPECT_EQ(fightsWith(), ActorStates::ActorFight);
}

TEST_F(FightCreatorTest, AGuestWithoutAFightStateStartsNoFight) {
    // The machine is given no `fightStates` at all, so there is nothing to send the guest into and
    // it must be left as it is.
    WriteContent("prefabs/fighter.json", R"({"components": {"ObjectContext": {}, "Actor": {},
        "StateMachineModule": {"firstState": "States/Idle:BodyTestIdleState"}, "FightTarget": {}},
      "children": {"States": {"children": {"Idle": {"components": {"BodyTestIdleState": {}}}}}}})");
    NewClub({{0, 0, 0}});
    creator->FightWithPlayer(*guests[0]);
    EXPECT_EQ(StateOf(guests[0]), int(ActorStates::Idle));
}

}  // namespace
}  // namespace fernwick
