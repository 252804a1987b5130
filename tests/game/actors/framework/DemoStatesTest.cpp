/*
 * Runs whole guests whose idle and standup states are swapped for the demonstration ones, and
 * follows them through the state machine. A test changes the state by hand, then lets time pass
 * until the standup state hands over to idle by itself. On the way it looks at what the states do
 * to the animator and to the guest's attention.
 */
#include "engine/animation/Animator.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/GuestTest.h"
#include "game/actors/states/StateMachineModule.h"

namespace fernwick {
namespace {

class DemoStatesTest : public GuestTest {
protected:
    /// A guest of the club on the demonstration states in place of its own.
    static Actor& NewDemoGuestOf(std::string_view who, std::string_view standup) {
        // Doubled braces come out of fmt::format as single ones. The one plain pair takes
        // `standup`, which must be a JSON object itself, such as {}.
        return NewGuestOf(who, fmt::format(R"("components": {{"StateMachineModule": {{
            "firstState": "States/Idle:ActorDemoIdleState", "idleState": "States/Idle:ActorDemoIdleState"}}}},
            "children": {{"States": {{"children": {{
            "Idle": {{"components": {{"ActorIdleState": null, "ActorDemoIdleState": {{}}}}}},
            "Standup": {{"components": {{"ActorStandupState": null, "ActorDemoStandupState": {}}}}}}}}}}})",
                                           standup));
    }

    Actor& guest = NewDemoGuestOf("punk", "{}");
    StateMachineModule& machine = *guest.GetModule<StateMachineModule>();
};

TEST_F(DemoStatesTest, AFallenGuestGetsUpAndStandsAgainAfterTwoSeconds) {
    RunFrames();
    ASSERT_TRUE(machine.IsState(ActorStates::Idle));
    machine.ChangeState(ActorStates::Standup);
    const float start = Time::Now();
    ASSERT_TRUE(RunUntil([&] { return machine.IsState(ActorStates::Idle); }, 5));
    EXPECT_NEAR(Time::Now() - start, 2.2f, 0.05f);

    const Ref<Animator> animator = guest.Owner().Find("Body")->GetComponent<Animator>();
    // RunUntil stops as soon as idle is entered, while its fade is still under way, so the strafe
    // state is the next one and not yet the current one.
    EXPECT_EQ(animator->NextState(0).hash, ActorAnimatorFields::States::STRAFE);
}

TEST_F(DemoStatesTest, TheGuestLooksAboutOnlyWhileStandingOrWalking) {
    RunFrames();
    const Ref<AttentionModule> attention = guest.GetModule<AttentionModule>();
    // Switched off by hand first, so that only the change to walking can account for its being on.
    attention->SetEnabled(false);
    machine.ChangeState(ActorStates::Walk);
    EXPECT_TRUE(attention->IsEnabled());
    machine.ChangeState(ActorStates::Idle);
    EXPECT_TRUE(attention->IsEnabled()) << "from walking to standing it keeps looking";
    machine.ChangeState(ActorStates::Standup);
    EXPECT_FALSE(attention->IsEnabled()) << "getting up, it looks nowhere in particular";
    ASSERT_TRUE(RunUntil([&] { return machine.IsState(ActorStates::Idle); }, 5));
    EXPECT_TRUE(attention->IsEnabled());
}

TEST_F(DemoStatesTest, WithoutItsStepsTheGuestStaysDown) {
    Actor& other = NewDemoGuestOf("goth", R"({"useStepByStep": false})");
    RunFrames();
    StateMachineModule& its = *other.GetModule<StateMachineModule>();
    its.ChangeState(ActorStates::Standup);
    // Longer than the 2.2 s that getting up takes with its steps, so the guest is not merely late.
    RunSeconds(3);
    EXPECT_TRUE(its.IsState(ActorStates::Standup));
}

}  // namespace
}  // namespace fernwick
