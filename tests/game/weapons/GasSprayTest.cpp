/*
 * Sprays gas at a guest and counts how often it starts to choke. The guest has two bare states,
 * one to stand in and one that counts its own starts in a static, which the fixture clears for
 * each test. The test moves the guest out of the cloud and back with the button down and then with
 * it up, and sets the machine to Idle by hand so that a new choke would be a new start.
 */
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/weapons/WeaponsTest.h"
#include "game/weapons/gas/GassSpray.h"

namespace fernwick {
namespace {

using namespace engine::test;

/// Chokes, which is all that these tests need of it.
class ChokingState final : public StateBase {
public:
    static void Describe(Schema<ChokingState>& schema) { schema.Extends<StateBase>(); }
    ActorStates StateID() const override { return ActorStates::GassReaction; }

private:
    void OnStartState() override { ++times; }

public:
    // Static, so the test can read it without looking up the state object that the scene builds.
    // It outlives a test, which is why the fixture has to reset it.
    inline static int times = 0;
};

class StandingAbout final : public StateBase {
public:
    static void Describe(Schema<StandingAbout>& schema) { schema.Extends<StateBase>(); }
    ActorStates StateID() const override { return ActorStates::Idle; }

private:
    void OnStartState() override {}
};

class GasSprayTest : public WeaponsTest {
protected:
    GasSprayTest() {
        spray = Spawn(R"({"position": [0, 1, 0], "components": {"GassSpray": {
            "actorsCheckArea": "Nozzle/Cloud:DistanceCheckArea", "actorAgentType": "Actor", "firePoint": "Nozzle"}},
            "children": {"Nozzle": {"children": {"Cloud": {"position": [0, 0, 1.5], "scale": [1, 2, 2],
                "components": {"DistanceCheckArea": {"areaFormType": "Box"}}}}}}})")
                    .GetComponent<GassSpray>();
        // The body ends up at (0, 1, 1.5), the very centre of the cloud, so the guest is already
        // inside when the button is first pressed.
        guest =
            Spawn(
                R"({"position": [0, 0, 1.5], "components": {"ObjectContext": {}, "Actor": {"moveableTransform": "Body"},
            "StateMachineModule": {"firstState": "States:StandingAbout"}},
            "children": {"States": {"components": {"StandingAbout": {}, "ChokingState": {}}},
                         "Body": {"position": [0, 1, 0], "components": {"DistanceCheckAgent": {"agentType": "Actor"}}}}})")
                .GetComponent<Actor>();
        ChokingState::times = 0;
        RunSeconds(0.3f);
    }
    StateMachineModule& Machine() const { return *guest->GetModule<StateMachineModule>(); }

    Ref<GassSpray> spray;
    Ref<Actor> guest;
};

TEST_F(GasSprayTest, AGuestInTheCloudChokesOnceForEachTimeItStepsIn) {
    RunSeconds(0.5f);
    EXPECT_EQ(ChokingState::times, 0) << "not until the spray sprays";
    spray->OnPressed();
    RunSeconds(0.2f);
    EXPECT_EQ(ChokingState::times, 1);
    Machine().ChangeState(ActorStates::Idle);
    RunSeconds(0.5f);
    EXPECT_EQ(ChokingState::times, 1) << "one that stays in the cloud is not gassed again";

    // The wait between the two moves gives the area time to see the guest outside. Without it the
    // guest could be back before its leaving was noticed, and that would not count as a new entry.
    guest->MoveableTransform().SetPosition({0, 1, 8});
    RunSeconds(0.3f);
    guest->MoveableTransform().SetPosition({0, 1, 1.5f});
    RunSeconds(0.3f);
    EXPECT_EQ(ChokingState::times, 2) << "back in, it is";
    spray->OnUnpressed();
    Machine().ChangeState(ActorStates::Idle);
    // The same way out and back as above, so the button is what makes the difference.
    guest->MoveableTransform().SetPosition({0, 1, 8});
    RunSeconds(0.3f);
    guest->MoveableTransform().SetPosition({0, 1, 1.5f});
    RunSeconds(0.3f);
    EXPECT_EQ(ChokingState::times, 2) << "nothing while the button is up";
}

}  // namespace
}  // namespace fernwick
