/*
 * Checks the events that animation clips raise by name and the upper-body gestures that come and
 * go while a guest or guard walks to watch something. The clip test looks up listener methods by
 * name and counts what reaches the subscribers. The gesture tests give the actor a small walking
 * state that announces its start and end, switch the state machine into and out of it, and sample
 * an animator layer's weight over time. The guard's tests also need a pool with a single pipe,
 * taken before the guard exists.
 */
#include "engine/animation/Animator.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/ActorWalkAnimationCombiner.h"
#include "game/actors/animation/AnimatorEventListener.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/ActorsTest.h"
#include "game/actors/framework/GuestTest.h"
#include "game/actors/holding/ActorSecurityAnimationCombiner.h"
#include "game/actors/states/IStateNotifier.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/pool/PickupPooling.h"

namespace fernwick {
namespace {

/// A walk to a watching point that tells when it starts and ends.
struct FrameworkObserveWalk final : StateBase, IStateNotifier {
    static void Describe(Schema<FrameworkObserveWalk>& schema) { schema.Extends<StateBase>(); }
    ActorStates StateID() const override { return ActorStates::GoToObservePoint; }
    // Entering and leaving the state only raise events, so the walk lasts until the test changes
    // the state and never ends by arriving somewhere.
    void OnStartState() override { started(); }
    void OnEndState() override { ended(); }
    Event<>& OnStateStart() override { return started; }
    Event<>& OnStateEnd() override { return ended; }

    Event<> started;
    Event<> ended;
};

class AnimationEvents : public ActorsTest {};

TEST_F(AnimationEvents, ClipsCallTheListenerByTheNamesTheyCarry) {
    AnimatorEventListener& listener =
        *Spawn(R"({"components": {"AnimatorEventListener": {}}})").GetComponent<AnimatorEventListener>();
    std::vector<int> puke;
    int puffs = 0;
    int balls = 0;
    listener.OnUpdatePuke.Add([&](int state) { puke.push_back(state); });
    listener.OnSmokePuff.Add([&] { ++puffs; });
    listener.OnThrowBowlingBall.Add([&] { ++balls; });
    // Finds the method by its name, binds the argument and then calls it on the listener, so the
    // string itself is under test and not just the C++ method.
    const auto call = [&](std::string_view name, const Data& argument = {}) {
        listener.Type()->FindMethod(name)->bind(argument)(listener, nullptr);
    };
    call("UpdatePuke", Data::Parse("1"));
    call("UpdatePuke", Data::Parse("0"));
    call("SmokePuff");
    call("ThrowBowlingBall");
    call("ThrowDartsDrotic");  // Nobody listens.
    EXPECT_EQ(puke, (std::vector{1, 0}));
    EXPECT_EQ(puffs, 1);
    EXPECT_EQ(balls, 1);
    // These are only looked up, not called: a clip carrying one of these names must find a method.
    for (const char* name : {"Smoke", "ThrowMoneyStart", "ThrowMoneyEnd", "BilliardBallHit"}) {
        EXPECT_NE(listener.Type()->FindMethod(name), nullptr) << name;
    }
}

class WalkCombinerTest : public GuestTest {
protected:
    WalkCombinerTest() {
        actor = NewGuestOf("punk", R"("components": {"ActorWalkAnimationCombiner": {}},
            "children": {"States": {"children": {"Observe": {"components": {"FrameworkObserveWalk": {}}}}}})");
        RunSeconds(0.6f);
        machine = actor->GetModule<StateMachineModule>();
        animator = actor->GetModule<AnimatorModule>();
    }
    float GestureWeight() const { return animator->GetCurrentLayerWeight(ActorAnimatorFields::Layers::UPPER_BODY); }

    Ref<Actor> actor;
    Ref<StateMachineModule> machine;
    Ref<AnimatorModule> animator;
};

TEST_F(WalkCombinerTest, GesturesComeAndGoOnlyWhileTheGuestWalksToWatch) {
    // Long enough for a gesture to show if standing idle could start one.
    RunSeconds(12);
    EXPECT_EQ(GestureWeight(), 0) << "standing idle";

    machine->ChangeState(ActorStates::GoToObservePoint);
    int gestures = 0;
    bool raised = false;
    for (float time = 0; time < 40; time += 0.1f) {
        RunSeconds(0.1f);
        const bool up = GestureWeight() > 0.3f;
        // Counts only the step from lowered to raised, so a gesture held over many samples counts
        // once. Samples of 0.1, 0.5, 0.9, 0.2 and 0.6 give two gestures.
        gestures += up && !raised;
        raised = up;
    }
    EXPECT_GE(gestures, 2);  // how many depends on the draws that the guest's other modules make too

    // Waits for a gesture that is well up before ending the walk. Otherwise the low weight
    // afterwards might only mean that none was under way.
    ASSERT_TRUE(RunUntil([&] { return GestureWeight() > 0.5f; }, 20));
    machine->ChangeState(ActorStates::Idle);
    RunSeconds(4);
    EXPECT_LT(GestureWeight(), 0.01f) << "the end of the walk lowers the gesture";
    // The first wait lets the gesture sink; this longer one shows that no new gesture follows once
    // the walk is over.
    RunSeconds(15);
    EXPECT_LT(GestureWeight(), 0.01f);
}

class SecurityCombinerTest : public GuestTest {
protected:
    // The only pipe is taken, and nobody may take it back.
    SecurityCombinerTest()
        : GuestTest(R"({"poolingItemCount": {"countOfEachItem": 1, "maxCountOfEachItem": 1},
                        "templates": [{"components": {"RigidBody": {"kinematic": true},
                            "CapsuleCollider": {"radius": 0.03, "height": 0.5}, "Pickup": {}, "GripFixed": {},
                            "PickupPoolingItem": {"itemType": "Bottle", "canForceReuse": false}}}]})") {
        // The order matters: the pool gets a frame to run, the test takes its only pipe, and only
        // then is the guard made, so the guard finds none left.
        pipes = Scenes::Services().Resolve<PickupPooling>();
        RunFrames();
        taken = pipes->TryGet(PickupTypes::Named("Bottle"));
        // A guard taps its pipe in place of a guest's gestures.
        actor = &NewGuestOf("punk",
                            R"("components": {"ActorWalkAnimationCombiner": null, "ActorSecurityAnimationCombiner": {
                "pipePoint": "Body/**/RightHold", "pipeType": "Bottle"}},
            "children": {"States": {"children": {"Observe": {"components": {"FrameworkObserveWalk": {}}}}}})");
        RunSeconds(0.6f);
        animator = actor->GetModule<AnimatorModule>();
    }
    // Samples the layer every tenth of a second and remembers any rise above 0.3. It does not stop
    // at the first one, so the full time passes whatever the result, which the tests count on when
    // they let the walk go on.
    bool Gestured(float seconds) {
        bool raised = false;
        for (float time = 0; time < seconds; time += 0.1f) {
            RunSeconds(0.1f);
            raised |= animator->GetCurrentLayerWeight(1) > 0.3f;
        }
        return raised;
    }

    Ref<PickupPooling> pipes;
    Ref<PickupPoolingItem> taken;
    Actor* actor = nullptr;
    Ref<AnimatorModule> animator;
};

TEST_F(SecurityCombinerTest, AGuardWithoutItsPipeWalksWithoutTapping) {
    StateMachineModule& machine = *actor->GetModule<StateMachineModule>();
    machine.ChangeState(ActorStates::GoToObservePoint);
    // The guard is walking by now, so the missing pipe is what keeps the layer down.
    EXPECT_FALSE(Gestured(12));

    taken->Owner().SetActive(false);  // Back in the pool.
    // The state is not changed here: the guard must fetch the returned pipe in the middle of the
    // same walk.
    RunSeconds(1.2f);
    EXPECT_TRUE(taken->IsInUse() || taken->Owner().IsActive()) << "the guard has it now";
    EXPECT_TRUE(Gestured(12));

    // Starting again while it taps leaves the tapping alone; the end of the walk lowers it.
    static_cast<ActorAnimationCombiner&>(*actor->Owner().GetComponent<ActorSecurityAnimationCombiner>()).OnStartWalk();
    machine.ChangeState(ActorStates::Idle);
    // A gesture still sinking could be above 0.3 at the first sample, so it gets four seconds to
    // settle before the check for new ones.
    RunSeconds(4);
    EXPECT_FALSE(Gestured(12));
}

}  // namespace
}  // namespace fernwick
