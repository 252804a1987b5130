/*
 * Puts one AnimatorModule through its paces on a two-layer controller that the fixture builds from
 * JSON. The module wraps an Animator: the tests ask it about states, or order fades, weights and
 * waits from it, and then compare its answers with what the animator itself reports. Fades, glides
 * and waits move on only as frames run, so a test gives an order, steps frames or seconds, and
 * then looks. The pause, by contrast, acts inside the call, with no frame between.
 */
#include "engine/animation/Animator.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/ActorStateAnimationBase.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/ActorsTest.h"

namespace fernwick {
namespace {

// States are addressed by the hash of their name, so these strings must match the state keys in
// the controller below.
constexpr int Idle = NameHash("Idle");
constexpr int Wave = NameHash("Wave");
constexpr int Scratch = NameHash("Scratch");

class AnimatorModuleTest : public ActorsTest {
protected:
    AnimatorModuleTest() {
        // Layer 1 lists a state that layer 0 has too: the first layer that lists a state is its own.
        actor = &NewActor(R"("Actor": {})", R"({"Body": {"model": "models/people/mannequin", "components": {
            "Animator": {"controller": {"layers": {
                "Base": {"states": {"Idle": "clips/people/idles#Idle", "Wave": "clips/people/gestures#IdleLookAround"}},
                "Arms": {"weight": 0, "states": {"Empty": {}, "Scratch": "clips/people/gestures#IdleScratch",
                                                 "Wave": "clips/people/gestures#IdleLookAround"}}}}},
            "AnimatorModule": {"animator": "."}}}})");
        module = actor->GetModule<AnimatorModule>();
        animator = module->Animator();
        // Recorded from before the first frame on, so the pause test's exact {false, true} also
        // shows that starting up switches nothing.
        module->OnAnimatorEnabledChanged.Add([this](bool on) { switches.push_back(on); });
        RunFrames();
    }

    Actor* actor = nullptr;
    Ref<AnimatorModule> module;
    Ref<Animator> animator;
    std::vector<bool> switches;
};

TEST_F(AnimatorModuleTest, KnowsEachStatesLayerAndLengthFromTheController) {
    const float look = animator->Controller()->layers[0].states[1].length;
    ASSERT_GT(look, 0.5f);
    // The answer is the state's length less the given time. It is not clamped: asking for 0.1 s
    // more than the length gives -0.1. A state that the controller or the named layer does not
    // list gives 0.
    EXPECT_FLOAT_EQ(module->GetStateDuration(Wave, 0.2f), look - 0.2f);
    EXPECT_NEAR(module->GetStateDuration(Wave, look + 0.1f), -0.1f, 1e-5f);
    EXPECT_EQ(module->GetStateDuration(NameHash("Nowhere"), 0.2f), 0);
    EXPECT_EQ(module->GetStateDuration(Scratch, 0, 0), 0) << "not on that layer";
    EXPECT_EQ(module->GetLayerByState(Wave), 0);
    EXPECT_EQ(module->GetLayerByState(Scratch), 1);
    // An unknown state gives layer 0 as well, so a 0 from here does not prove that the state
    // exists.
    EXPECT_EQ(module->GetLayerByState(NameHash("Nowhere")), 0);
    EXPECT_TRUE(module->IsStateLooping(Idle));
    EXPECT_FALSE(module->IsStateLooping(Scratch, 0));
}

TEST_F(AnimatorModuleTest, ACrossFadeLeavesAStateThatPlaysAloneUnlessItMayReplay) {
    // Idle already plays alone on layer 0, so this order is dropped. With true as the last
    // argument the same order fades Idle into itself.
    module->CrossFadeInFixedTime(Idle, 0.2f);
    EXPECT_FALSE(animator->IsInTransition(0));
    module->CrossFadeInFixedTime(Idle, 0.2f, true);
    EXPECT_TRUE(animator->IsInTransition(0));

    // No layer is given, so the module finds layer 1 by the state. One frame into the 0.2 s fade
    // that layer still counts as being in Empty; after another 0.3 s the fade is over. IsState
    // looks at both layers, which is why Idle and Scratch can each be found.
    module->CrossFadeInFixedTime(Scratch, 0.2f);
    RunFrames();
    EXPECT_TRUE(module->IsState(Idle));
    EXPECT_FALSE(module->IsState(Scratch)) << "the fade has not ended";
    EXPECT_TRUE(module->IsLayerState(1, std::array{Wave, NameHash("Empty")}));
    RunSeconds(0.3f);
    EXPECT_TRUE(module->IsState(std::array{Wave, Scratch}));

    module->Play(NameHash("Nowhere"));  // Layer 0, which the animator is left to deal with.
    // Play does not fade, so a single frame is enough for Wave to be the current state.
    module->Play(Wave, false, 0);
    RunFrames();
    EXPECT_TRUE(module->IsLayerState(0, Wave));
}

TEST_F(AnimatorModuleTest, WaitsForAStateToComeAndThenToGo) {
    // The wait has two halves: first the state must come, then it must go. Ending as soon as
    // Scratch is absent would finish it in the first three frames. Each 0.3 s below outlasts its
    // 0.1 s fade.
    const RoutineHandle wait = actor->StartRoutine(module->WaitUntilState({Scratch}));
    RunFrames(3);
    EXPECT_TRUE(wait.IsRunning());
    module->CrossFadeInFixedTime(Scratch, 0.1f);
    RunSeconds(0.3f);
    EXPECT_TRUE(wait.IsRunning()) << "it plays";
    module->CrossFadeInFixedTime(NameHash("Empty"), 0.1f);
    RunSeconds(0.3f);
    EXPECT_FALSE(wait.IsRunning());
}

TEST_F(AnimatorModuleTest, ALayerGlidesToItsWeightAndLandsOnItExactly) {
    using Layers = ActorAnimatorFields::Layers;
    module->SetLayerWeight(Layers::UPPER_BODY, 0);
    RunFrames();
    EXPECT_EQ(module->GetCurrentLayerWeight(1), 0);

    module->SetLayerWeight(Layers::UPPER_BODY, 1);
    RunFrames();
    // One frame moves the weight by 2 * DeltaTime, a rate of 2 per second, so the whole way from 0
    // to 1 takes about half a second. The comparison with 1 further down is exact, so the last
    // step has to stop on the target and not pass it.
    EXPECT_NEAR(module->GetCurrentLayerWeight(1), 2 * Time::DeltaTime(), 1e-5f);
    EXPECT_EQ(animator->LayerWeight(1), module->GetCurrentLayerWeight(1));
    EXPECT_TRUE(RunUntil([&] { return module->GetCurrentLayerWeight(1) == 1; }, 30));

    module->SetLayerWeight(1, 0);
    RunFrames(5);
    // An immediate weight also ends the glide towards 0 that is under way; otherwise the five
    // frames that follow would carry the weight away from 0.25.
    module->SetLayerWeightImmediate(1, 0.25f);
    RunFrames(5);
    EXPECT_EQ(module->GetCurrentLayerWeight(1), 0.25f);
    EXPECT_EQ(animator->LayerWeight(1), 0.25f);
    EXPECT_THROW(module->SetLayerWeightImmediate(7, 1), std::out_of_range);
    EXPECT_THROW(module->SetLayerWeight(7, 1), std::out_of_range);
}

TEST_F(AnimatorModuleTest, ThePauseStopsTheAnimatorUnlessTheModuleIsOff) {
    auto& pause = *Scenes::Services().Resolve<GamePauseService>();
    pause.Request("test");
    EXPECT_FALSE(module->IsAnimatorEnabled());
    pause.Release("test");
    EXPECT_TRUE(module->IsAnimatorEnabled());
    EXPECT_EQ(switches, (std::vector{false, true}));

    // As culling does it.
    module->SetEnabled(false);
    // With the module off, neither the request nor the release touches the animator. Were the
    // release still heard, it would switch on an animator that something else had switched off.
    module->SetAnimatorEnabled(false);
    pause.Request("test");
    pause.Release("test");
    EXPECT_FALSE(module->IsAnimatorEnabled());
}

TEST_F(AnimatorModuleTest, RelaysRootMotionAndNamedEvents) {
    int moves = 0;
    std::vector<std::string> events;
    module->OnAnimatorMoveAction.Add([&] { ++moves; });
    module->OnAnimationEventAction.Add([&](const std::string& name) { events.push_back(name); });
    const Vec3 start = module->Root().Position();
    RunFrames(3);
    EXPECT_EQ(moves, 3);
    EXPECT_EQ(module->Root().Position(), start) << "the listener moves the body, not the animator";
    module->OnAnimationEvent("Drink");
    EXPECT_EQ(events, std::vector<std::string>{"Drink"});
}

TEST_F(AnimatorModuleTest, NearActorsAnimateEveryFrame) {
    module->ProcessLOD(Time::DeltaTime());
    EXPECT_TRUE(module->IsAnimatorEnabled());
    EXPECT_EQ(animator->Speed(), 1);
    EXPECT_EQ(module->CurrentAnimatorLOD(), 0);
    EXPECT_EQ(module->CurrentUpdateInterval(), 0);
}

// Overrides nothing but the state's name, so SetRandomState and StepByStep run as inherited.
struct FrameworkWavePack final : ActorStateAnimation {
    std::string_view State() const override { return "Wave"; }
};

TEST_F(AnimatorModuleTest, APackOfOneStateNamesItAndHasNoStepsOfItsOwn) {
    EXPECT_FALSE(ActorStateAnimationBase::UseState("NONE"));
    EXPECT_FALSE(ActorStateAnimationBase::UseState(""));
    EXPECT_TRUE(ActorStateAnimationBase::UseState("Wave"));

    FrameworkWavePack pack;
    pack.SetRandomState();
    EXPECT_EQ(pack.State(), "Wave");
    // With no steps to take, the routine is over as soon as it starts, before any frame runs.
    const RoutineHandle step = actor->StartRoutine(pack.StepByStep(module, {1, 2}, {1, 3}, 0.2f));
    EXPECT_FALSE(step.IsRunning());
}

}  // namespace
}  // namespace fernwick
