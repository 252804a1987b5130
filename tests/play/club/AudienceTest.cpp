#include "game/actors/framework/ActorTempValues.h"
#include "game/club/dj/DJDesk.h"
#include "game/guests/commentary/ActorCommentaryDirector.h"
#include "game/guests/stage/ActorPlayerPerformanceReactionState.h"
#include "game/guests/stage/PlayerHandGeasturePerformance.h"
#include "game/guests/stage/PlayerPerformanceReactionLogic.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

using Logic = PlayerPerformanceReactionLogic;

class Audience : public PlayTest {
protected:
    Audience() : PlayTest(InputMode::Touch, Crowd::In) {}

    static std::vector<Ref<ActorPlayerPerformanceReactionState>> Reactions(const Logic& logic) {
        std::vector<Ref<ActorPlayerPerformanceReactionState>> found;
        for (const Logic::PerformedActor& record : logic.PerformedActors()) {
            found.push_back(record.actorPlayerPerformanceReactionState);
        }
        return found;
    }
    static int OnSpot(const Logic& logic) {
        int count = 0;
        for (const auto& reaction : Reactions(logic)) count += reaction->IsOnSpot();
        return count;
    }
    static std::string Describe(const Logic& logic) {
        std::string text;
        for (const auto& reaction : Reactions(logic)) {
            text += fmt::format("[spot {} last {} fan {:.2f} throw {}] ", reaction->IsOnSpot(),
                                int(reaction->LastPerformanceType()), reaction->FanAnimationDuration(),
                                reaction->IsThrowing());
        }
        return text;
    }
    /// Those on their places now.
    static std::vector<Ref<ActorPlayerPerformanceReactionState>> Present(const Logic& logic) {
        std::vector<Ref<ActorPlayerPerformanceReactionState>> present;
        for (const auto& reaction : Reactions(logic)) {
            if (reaction->IsOnSpot()) present.push_back(reaction);
        }
        return present;
    }
    /// Each of them answered the last act with this one.
    static bool AllTook(std::span<const Ref<ActorPlayerPerformanceReactionState>> present, PerformanceType type) {
        return !present.empty() && std::ranges::all_of(present, [&](const auto& reaction) {
            return reaction->LastPerformanceType() == type;
        });
    }
};

TEST_F(Audience, TheNearestGuestsGatherToCheerBooAndWaveAndDriftBackWhenThePlayerStepsOff) {
    Logic& logic = Get<Logic>();
    DJDesk& desk = Get<DJDesk>();
    std::vector<PerformanceType> passedOn;
    logic.OnPlayerPerform.Add([&](PerformanceType type) { passedOn.push_back(type); });
    // The audience faces the player and keeps its eyes on the player, so the hall may pick one of them to pass a
    // remark on the show, which takes him out of the audience for the two seconds of it; on evening 28 Bruno began
    // one in the last frame on the boards. This test is about the audience alone: nobody passes remarks here.
    Get<ActorCommentaryDirector>().SetEnabled(false);
    player.PlaceAt({-5, 0, 1}, 0);
    player.Wait(2);
    EXPECT_FALSE(logic.IsActorsCalled()) << "nobody is called while the player stays off the stage";

    // Up onto the boards, clear of the microphone: up to five of the nearest standing guests come.
    player.PlaceAt({1.8f, 0.4f, 6.8f}, 190);
    ASSERT_TRUE(player.WaitUntil([&] { return logic.IsActorsCalled(); }, 2));
    const size_t called = logic.PerformedActors().size();
    EXPECT_GE(called, 2u);
    EXPECT_LE(called, 5u);
    for (const Logic::PerformedActor& record : logic.PerformedActors()) {
        EXPECT_EQ(Machine(*record.actor).CurrentStateID(), int(ActorStates::PlayerPerformanceReaction));
        EXPECT_FALSE(record.actor->GetTemp(ActorTempValues::IsSeated)) << record.actor->Owner().Name();
    }
    // What the player does in the first three seconds goes unanswered.
    passedOn.clear();
    desk.OnStopSoundPressed();
    desk.OnPlaySoundPressed();
    EXPECT_TRUE(passedOn.empty());
    ASSERT_TRUE(player.WaitUntil([&] { return OnSpot(logic) >= 2; }, 20));
    player.Wait(1);
    player.LookAt({0, 0.9f, 3});
    player.Wait(0.2f);
    player.TakePicture("stage_audience_gathered");

    // Stop: they boo, or throw a cup.
    auto present = Present(logic);
    desk.OnStopSoundPressed();
    EXPECT_EQ(passedOn.back(), PerformanceType::Negative);
    EXPECT_TRUE(player.WaitUntil([&] { return AllTook(present, PerformanceType::Negative); }, 2)) << Describe(logic);
    // Play again once the boos have run out: they cheer.
    player.Wait(7);
    // A guest with a cup in the air lets the act go by.
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            return std::ranges::none_of(Reactions(logic), [](const auto& reaction) { return reaction->IsThrowing(); });
        },
        10));
    present = Present(logic);
    desk.OnPlaySoundPressed();
    EXPECT_TRUE(player.WaitUntil([&] { return AllTook(present, PerformanceType::Positive); }, 8)) << Describe(logic);

    // Walking about the boards is not a wave; holding Use waves, and after a second of it they wave along.
    const size_t before = passedOn.size();
    for (const Vec2& direction : {Vec2(-1, 0), Vec2(1, 0), Vec2(1, 0), Vec2(-1, 0)}) {
        player.Steer(direction);
        player.Wait(0.4f);
    }
    player.Steer({0, 0});
    EXPECT_TRUE(logic.IsPlayerOnStage());
    EXPECT_EQ(std::ranges::count(passedOn, PerformanceType::HandShaking), 0);
    EXPECT_EQ(passedOn.size(), before) << int(passedOn.back());
    player.Wait(6);
    player.LookAt({0, 1.2f, 3});
    player.Hold(Verb::Use);
    player.Wait(0.5f);
    EXPECT_EQ(std::ranges::count(passedOn, PerformanceType::HandShaking), 0) << "half a second is not yet a wave";
    EXPECT_TRUE(player.WaitUntil([&] { return std::ranges::count(passedOn, PerformanceType::HandShaking) > 0; }, 3));
    present = Present(logic);
    // Each answers after its own pause of up to a second and a half.
    EXPECT_TRUE(player.WaitUntil([&] { return AllTook(present, PerformanceType::HandShaking); }, 2)) << Describe(logic);
    player.Wait(0.5f);
    player.TakePicture("stage_audience_waving");
    player.Release(Verb::Use);
    // The five seconds of waving stored drain away at three quarters of a second per second.
    EXPECT_TRUE(player.WaitUntil([&] { return passedOn.back() == PerformanceType::Default; }, 6.5f));

    // Off the stage: one more reaction, and each goes back 2 to 4 s later.
    std::vector<Ref<Actor>> audience;
    for (const Logic::PerformedActor& record : logic.PerformedActors()) audience.push_back(record.actor);
    passedOn.clear();
    player.PlaceAt({-5, 0, 1}, 0);
    player.Wait(0.2f);
    ASSERT_EQ(passedOn.size(), 1u) << int(passedOn.back());
    EXPECT_EQ(passedOn[0], PerformanceType::Positive) << "after a wave they leave cheering";
    player.Wait(1.7f);
    for (const Ref<Actor>& guest : audience) {
        EXPECT_EQ(Machine(*guest).CurrentStateID(), int(ActorStates::PlayerPerformanceReaction))
            << guest->Owner().Name() << " stays nearly 2 s at least";
    }
    player.Wait(2.4f);
    for (const Ref<Actor>& guest : audience) {
        EXPECT_NE(Machine(*guest).CurrentStateID(), int(ActorStates::PlayerPerformanceReaction))
            << guest->Owner().Name() << " goes back within 4 s and a frame or two";
    }
    EXPECT_TRUE(player.WaitUntil([&] { return logic.PerformedActors().empty(); }, 30)) << "and gets there";
    for (const Ref<Actor>& guest : audience) {
        EXPECT_NE(Machine(*guest).CurrentStateID(), int(ActorStates::PlayerAfterPerformance)) << guest->Owner().Name();
    }
}

}  // namespace
}  // namespace fernwick::test
