/*
 * Sends a guest through the Gyphno state with one of its eye points gone, and brings a guest into
 * a club with two frogs. The first test looks at the eye worn on the remaining point, from the
 * trance's start until the guest has left it. The second checks only that the double binding is
 * reported.
 */
#include "../GuestsTest.h"
#include "game/actors/framework/ActorTempValues.h"

namespace fernwick {
namespace {

class TranceTest : public GuestsTest {
protected:
    TranceTest()
        : GuestsTest("{}", "{}",
                     R"({"templates": [{"prefab": "prefabs/actors/face/gyphno_eye", "components": {"PickupPoolingItem":
                            {"poolingItemCount": {"countOfEachItem": 2, "maxCountOfEachItem": 2}}}}]})") {}

    /// What is worn over that eye, if its point is still there.
    static Ref<SceneObject> EyeOn(Actor& guest, std::string_view side) {
        // Null stands both for a point that is gone and for one with nothing on it.
        const Ref<SceneObject> point = guest.Owner().Find(fmt::format("GassEyes/{}/Point", side));
        return !point || point->Children().empty() ? nullptr : point->Children()[0];
    }
};

TEST_F(TranceTest, AGuestWithoutOneOfHisEyePointsSwaysWithTheOtherEyeOnAndThrowsUpAsAnyOther) {
    Actor& guest = NewClubber({0, 0, 0}, R"({"activityStates": ["IdleStanding"]})",
                              R"({"Stand": {"components": {"IdleStandingState": {}}}})");
    // A frame passes after Destroy, so that the point is gone before the state looks for it.
    guest.Owner().Find("GassEyes/Left/Point")->Destroy();
    RunFrames();
    // Set before the state is entered; clearing it further down is what asks the trance to end.
    guest.SetTemp(ActorTempValues::Gyphno, true);
    Machine(guest).ChangeState(ActorStates::Gyphno);
    RunSeconds(1.5f);
    EXPECT_EQ(StateOf(guest), int(ActorStates::Gyphno));
    const Ref<SceneObject> right = EyeOn(guest, "Right");
    ASSERT_TRUE(right) << "the eye that has its point is put on";
    EXPECT_TRUE(right->IsActive());
    guest.SetTemp(ActorTempValues::Gyphno, false);
    ASSERT_TRUE(RunUntil([&] { return StateOf(guest) != int(ActorStates::Gyphno); }, 12));
    EXPECT_EQ(StateOf(guest), int(ActorStates::Knockout)) << "the trance ends as it does for anybody";
    EXPECT_FALSE(right->IsActive()) << "and the eye goes back";
}

// Each frog comes with its own installer, so the second binds GyphnoFrog again.
TEST_F(TranceTest, TwoFrogsInTheClubAreToldOfAsAGuestComesIn) {
    // The entranced look into the eyes of the club's one frog: a second one leaves them none to choose.
    for (const int x : {3, 5}) {
        Spawn(fmt::format(R"({{"position": [{}, 0.5, 0], "components": {{
            "GyphnoFrog": {{"actorsCheckArea": "Area:DistanceCheckArea", "firePoint": "."}},
            "GyphnoFrogInstaller": {{"gyphnoFrog": "."}}}},
            "children": {{"Area": {{"components": {{"DistanceCheckArea": {{}}}}}}}}}})",
                          x));
    }
    // Created after both frogs and before the guest: the report is due when the guest comes in,
    // not when the second frog is spawned.
    const engine::test::ExpectedError told("GyphnoFrog is bound twice");
    NewClubber({0, 0, 0}, R"({"activityStates": ["IdleStanding"]})",
               R"({"Stand": {"components": {"IdleStandingState": {}}}})");
}

}  // namespace
}  // namespace fernwick
