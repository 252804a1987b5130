#include "../GuestsTest.h"
#include "engine/scene/Scenes.h"
#include "game/messes/trash/TrashThrowSystem.h"
#include "support/ExpectedError.h"

namespace fernwick {
namespace {

using engine::test::ExpectedError;

/// A bin, and the count of dropped trash with room for more.
class MakeTrashTest : public GuestsTest {
protected:
    MakeTrashTest() {
        SceneObject& bin = Spawn(R"({"name": "Bin", "position": [5, 0, 5], "components": {"Animator": {},
                "TrashCan": {"doorAnimator": ".", "trashArea": "Inside:DistanceCheckArea"},
                "TrashThrowSystem": {"trashCan": "."}},
            "children": {"Inside": {"components": {"DistanceCheckArea": {"areaFormType": "Box"}}}}})");
        Scenes::Services().Bind(bin.GetComponent<TrashThrowSystem>());
        RunFrames();
    }
};

TEST_F(MakeTrashTest, AGuestWithNoKindsOfTrashNamesItselfOnceAndNeverStartsLittering) {
    const ExpectedError error("punk/Activities/Trash makes trash of no kind");
    Actor& guest = NewClubber({0, 0, 0}, R"({"activityStates": ["MakeTrash", "IdleStanding"]})",
                              R"({"Trash": {"components": {"ActorMakeTrashState": {
                "trashPoint": "../../Body/**/RightUpright", "trashTypes": []}}},
            "Stand": {"components": {"IdleStandingState": {"idleDurationLimits": [1, 1]}}}})");
    EXPECT_EQ(error.Count(), 1);
    // Its first activity, which is begun without asking, hands over at once.
    EXPECT_EQ(StateOf(guest), int(ActorStates::IdleStanding));
    ASSERT_FALSE(Machine(guest).CanChangeTo(ActorStates::MakeTrash));
    // Its round of activities passes the littering by, again and again.
    for (int round = 0; round < 3; ++round) {
        Machine(guest).CurrentActicityState();
        EXPECT_EQ(StateOf(guest), int(ActorStates::IdleStanding));
        RunSeconds(1.2f);
        EXPECT_NE(StateOf(guest), int(ActorStates::MakeTrash));
    }
    EXPECT_EQ(error.Count(), 1);
}

}  // namespace
}  // namespace fernwick
