/*
 * Checks how guests find, take, use and leave sofa seats. The guests share one set of state
 * components, and the activity list of each decides its way through them. worldPoints records who
 * holds which seat, while the temp values of the guest carry over whether it is seated, how it sat
 * down and where it should stand up. Sitting down writes these values and getting up depends on
 * them, so the tests of getting up first let a guest sit down.
 */
#include "../GuestsTest.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/sitting/SitStateType.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;

/// Two sofa seats side by side, each with its seated pose 0.45 m behind the spot before it, and a VIP sofa.
class SeatsTest : public GuestsTest {
protected:
    // Bare is listed as a sofa seat but has no SitPoint, so a guest can pick it and still has
    // nothing to sit on. Near and Far are turned by 180 degrees, which puts their End at z = +0.45
    // in the world; Vip is not turned, and its End lies at z = 3 - 0.45 = 2.55.
    SeatsTest()
        : GuestsTest(
              R"({"typePointsPack": [{"pointType": "SofaSit", "points": ["Near", "Far", "Bare"]},
                                            {"pointType": "VipSofa", "points": ["Vip"]}]})",
              R"({"Near": {"position": [2, 0, 0], "rotation": [0, 180, 0], "components": {"SitPoint": {"sitEndPoint": "End"}},
                         "children": {"End": {"position": [0, 0, -0.45]}}},
                "Far": {"position": [4, 0, 0], "rotation": [0, 180, 0], "components": {"SitPoint": {"sitEndPoint": "End"}},
                         "children": {"End": {"position": [0, 0, -0.45]}}},
                "Bare": {"position": [6, 0, 0]},
                "Vip": {"position": [-2, 0, 3], "components": {"SitPoint": {"sitEndPoint": "End"}},
                         "children": {"End": {"position": [0, 0, -0.45]}}}})") {}

    // A guest needs components for states outside its list as well: ReturnToFirstState is in none
    // of the lists, yet a guest without a seat goes there.
    static constexpr std::string_view Seated = R"({
        "Sit": {"components": {"ActorSitdownToSofaSideState": {}}},
        "Vip": {"components": {"ActorSitdownToVipSofaState": {}}},
        "Seated": {"components": {"IdleSittingState": {}}},
        "Up": {"components": {"ActorStandUpFromSofaSideSitState": {}}},
        "UpFront": {"components": {"ActorStandUpFromSitState": {}}},
        "Stand": {"components": {"IdleStandingState": {"idleDurationLimits": [30, 30]}}},
        "Home": {"components": {"ReturnToFirstState": {}}}})";

    Actor& NewSitter(Vec3 at, std::string_view activities = R"(["SitdownSideToSofa", "IdleSitting"])") {
        return NewClubber(at, fmt::format(R"({{"activityStates": {}}})", activities), Seated);
    }

    Ref<SceneObject> Point(std::string_view name) const { return worldPoints->Owner().Find(name); }
    // Reads the flag kept by the states and not the pose, so it is still false when the sit-down
    // clip starts.
    static bool IsSeated(Actor& guest) { return guest.GetTemp<bool>(ActorTempValues::IsSeated); }
    static bool Plays(Actor& guest, int state) { return guest.GetModule<AnimatorModule>()->IsState(state); }
};

TEST_F(SeatsTest, AGuestTakesTheNearestFreeSeatSitsDownOntoItAndHoldsItWhileSeated) {
    // Far is 0.4 m to the side of x = 3.6 and Near is 1.6 m, so Far wins although the pack lists
    // it second. The seat is already held and the temp values are set before the guest gets there.
    Actor& guest = NewSitter({3.6f, 0, 2});
    EXPECT_EQ(StateOf(guest), int(ActorStates::SitdownSideToSofa));
    EXPECT_EQ(worldPoints->HeldPoint(guest), Point("Far"));
    EXPECT_EQ(guest.GetTemp<Ref<SceneObject>>(ActorTempValues::StandupPoint), Point("Far"));
    EXPECT_EQ(guest.GetTemp<SitStateType>(ActorTempValues::SitType), SitStateType::SideSit);
    ASSERT_TRUE(RunUntil([&] { return Plays(guest, States::STAND_TO_SIT_LEFT1); }, 20));
    EXPECT_FALSE(IsSeated(guest));
    // The clip starts at the spot before the seat, and 0.3 m is allowed for where the walk ends.
    // Once seated, the body has to match End to within 2 cm and one degree.
    EXPECT_LT(FlatDistance(BodyOf(guest), Point("Far")->Position()), 0.3f);
    ASSERT_TRUE(RunUntil([&] { return StateOf(guest) == int(ActorStates::IdleSitting); }, 5));
    EXPECT_TRUE(IsSeated(guest));
    const Ref<SceneObject> end = Point("Far")->Find("End");
    EXPECT_LT(Distance(BodyOf(guest), end->Position()), 0.02f);
    EXPECT_LT(Angle(guest.MoveableTransform().Rotation(), end->Rotation()), 1);
    // The seat stays taken through the change from sitting down to sitting.
    EXPECT_EQ(worldPoints->HeldPoint(guest), Point("Far"));
    // The pose must also hold over time, with no drift or sliding back to the spot before the
    // seat.
    RunSeconds(5);
    EXPECT_LT(Distance(BodyOf(guest), end->Position()), 0.02f);
}

TEST_F(SeatsTest, WithNoSeatFreeOrNoSeatToSitOnTheGuestGoesBackToItsFirstActivity) {
    // The order of creation matters: the first guest takes Near, the second takes Far, and Bare is
    // what remains.
    Actor& first = NewSitter({2, 0, 2});
    Actor& second = NewSitter({4, 0, 2});
    EXPECT_EQ(worldPoints->HeldPoint(second), Point("Far"));
    // The third finds only the spot that is no seat, which it lets go at once.
    Actor& third = NewSitter({6, 0, 2}, R"(["IdleStanding", "SitdownSideToSofa", "IdleSitting"])");
    // Index 1 is SitdownSideToSofa in this list. Setting it keeps the place in the list in step
    // with the state entered by hand on the next line.
    Machine(third).SetActivityStateIndex(1);
    Machine(third).ChangeState(ActorStates::SitdownSideToSofa);
    RunFrames(2);
    EXPECT_EQ(StateOf(third), int(ActorStates::ReturnToFirstState));
    EXPECT_EQ(worldPoints->HeldPoint(third), nullptr);
    EXPECT_FALSE(IsSeated(third));
    // The failed try of the third guest must not disturb the other two, which still reach the
    // seats they hold.
    ASSERT_TRUE(RunUntil([&] { return IsSeated(first) && IsSeated(second); }, 20));
    EXPECT_EQ(worldPoints->HeldPoint(first), Point("Near"));
}

TEST_F(SeatsTest, ASeatedGuestGetsUpOntoTheSpotBeforeItsSeatAndAStandingOneNeverDoes) {
    Actor& guest =
        NewSitter({2, 0, 2}, R"(["SitdownSideToSofa", "IdleSitting", "StandUpFromSofaSideSit", "IdleStanding"])");
    ASSERT_TRUE(RunUntil([&] { return StateOf(guest) == int(ActorStates::IdleSitting); }, 20));
    Machine(guest).NextActicityState();
    EXPECT_EQ(StateOf(guest), int(ActorStates::StandUpFromSofaSideSit));
    EXPECT_TRUE(RunUntil([&] { return Plays(guest, States::SIT_TO_STAND_LEFT1); }, 0.5f));
    ASSERT_TRUE(RunUntil([&] { return StateOf(guest) == int(ActorStates::IdleStanding); }, 5));
    EXPECT_FALSE(IsSeated(guest));
    // This is the spot before the seat, not End 0.45 m behind it, so the guest has been moved back
    // while getting up.
    EXPECT_LT(Distance(BodyOf(guest), Point("Near")->Position()), 0.02f);

    // Standing, it skips both ways of getting up.
    Actor& other =
        NewSitter({-3, 0, 0}, R"(["IdleStanding", "StandUpFromSofaSideSit", "StandUpFromSit", "IdleSitting"])");
    // A single call has to skip two entries and land on the fourth.
    Machine(other).NextActicityState();
    EXPECT_EQ(StateOf(other), int(ActorStates::IdleSitting));
}

TEST_F(SeatsTest, TheVipSofaSeatsFacingForwardAndAGuestWithoutAStandUpPointGetsUpWhereItSits) {
    Actor& guest = NewClubber(
        {-2, 0, 5}, R"({"activityStates": ["SitdownToVipSofa", "IdleSitting", "StandUpFromSit", "IdleStanding"]})",
        Seated);
    ASSERT_TRUE(RunUntil([&] { return StateOf(guest) == int(ActorStates::IdleSitting); }, 20));
    EXPECT_EQ(guest.GetTemp<SitStateType>(ActorTempValues::SitType), SitStateType::DefaultSit);
    const Vec3 seated = BodyOf(guest);
    EXPECT_LT(Distance(seated, Point("Vip")->Find("End")->Position()), 0.02f);
    // Takes away the place to stand up that sitting down has stored. The guest then has to end
    // where it sat, within 5 cm, and a warning has to tell of it.
    guest.SetTemp(ActorTempValues::StandupPoint, Ref<SceneObject>());
    std::vector<std::string> warnings;
    // Made after the guest is seated, so the count covers the getting up alone. A warning from any
    // source counts, and exactly one is allowed. The listener writes to the vector by reference,
    // so the vector is declared first and outlives it.
    const LogListener listener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    Machine(guest).NextActicityState();
    ASSERT_TRUE(RunUntil([&] { return StateOf(guest) == int(ActorStates::IdleStanding); }, 5));
    EXPECT_LT(Distance(BodyOf(guest), seated), 0.05f);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].starts_with("[ActorStandUpFromSitState] ")) << warnings[0];
}

}  // namespace
}  // namespace fernwick
