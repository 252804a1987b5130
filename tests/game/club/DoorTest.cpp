/*
 * Walks agents into and out of a door's area and checks when it opens, which of its child objects
 * show, and where its left leaf comes to rest. The fixture spawns the door and logs its state
 * changes, and each test moves agents through Move, which gives the door three frames to notice.
 * The log must be empty when a test begins, so the constructor takes out the closed state that the
 * door announces at the start.
 */
#include "game/club/doors/Door.h"
#include "game/spatial/SpatialTest.h"

namespace fernwick {
namespace {

constexpr Vec3 Inside{0, 1, 1};
constexpr Vec3 Away{0, 1, 9};

class DoorTest : public SpatialTest {
protected:
    DoorTest() {
        door = Spawn(R"({"prefab": "prefabs/fixtures/door",
            "components": {"Curtain": {"closedCollidersObject": "Drawn", "openedCollidersObject": "Parted"}},
            "children": {"Drawn": {}, "Parted": {}, "Sign": {"components": {"DoorActivityObject": {"door": ".."}}}}})")
                   .GetComponent<Door>();
        door->OnChangeState.Add(&*door, [this](bool opened) { changes.push_back(opened); });
        RunFrames(3);
        EXPECT_EQ(std::exchange(changes, {}), std::vector{false});
    }

    static void Move(DistanceCheckAgent& agent, Vec3 place) {
        agent.Owner().SetPosition(place);
        RunFrames(3);
    }
    bool IsShown(std::string_view child) const { return door->Owner().Find(child)->IsActive(); }
    float Travel() const { return door->Owner().Find("Leaves/Left")->LocalPosition().x; }

    Ref<Door> door;
    std::vector<bool> changes;
};

TEST_F(DoorTest, OpensForTheFirstAllowedAgentAndClosesAfterTheLast) {
    DistanceCheckAgent& first = NewAgent("Actor", Away);
    DistanceCheckAgent& second = NewAgent("Player", Away);
    Move(NewAgent("Prop", Away), Inside);
    EXPECT_TRUE(changes.empty());

    Move(first, Inside);
    Move(second, Inside);
    Move(first, Away);
    EXPECT_EQ(changes, std::vector{true});
    EXPECT_TRUE(IsShown("Parted") && !IsShown("Drawn") && !IsShown("Sign"));

    // The Sign carries a DoorActivityObject pointing at the door and shows while it is closed,
    // just as Drawn does.
    Move(second, Away);
    EXPECT_EQ(changes, (std::vector{true, false}));
    EXPECT_TRUE(!IsShown("Parted") && IsShown("Drawn") && IsShown("Sign"));
}

TEST_F(DoorTest, AChangeOfKindsCountsFromTheNextEntryButNeverJamsIt) {
    DistanceCheckAgent& guest = NewAgent("Actor", Away);
    Move(guest, Inside);
    // The guest's kind is struck off while it stands inside. Its leaving must still be counted, or
    // the door would stay open for good.
    door->TryRemoveAgent(guest.AgentType());
    Move(guest, Away);
    EXPECT_FALSE(door->IsOpened());

    Move(guest, Inside);
    door->TryAddAgent(guest.AgentType());
    RunFrames(3);
    EXPECT_FALSE(door->IsOpened());

    Move(guest, Away);
    Move(guest, Inside);
    EXPECT_EQ(changes, (std::vector{true, false, true}));
}

TEST_F(DoorTest, ForgetsAnAgentThatWasDestroyedInItsArea) {
    DistanceCheckAgent& lost = NewAgent("Actor", Away);
    DistanceCheckAgent& next = NewAgent("Actor", Away);
    Move(lost, Inside);
    lost.Owner().Destroy();
    RunFrames(3);
    // Had the destroyed agent stayed counted, this one's leaving would bring the count from two to
    // one and the door would stay open.
    Move(next, Inside);
    Move(next, Away);
    EXPECT_FALSE(door->IsOpened());
}

TEST_F(DoorTest, TheLeavesEndUpAsTheDoorSaysHoweverSomebodyDithers) {
    DistanceCheckAgent& guest = NewAgent("Actor", Away);
    // Even counts end outside and odd ones inside. Five comes last because it leaves the guest
    // inside, so a following round's first move would cross nothing.
    for (const int crossings : {2, 4, 6, 5}) {
        for (int i = 0; i < crossings; ++i) Move(guest, i % 2 == 0 ? Inside : Away);
        RunSeconds(1);
        EXPECT_NEAR(Travel(), crossings % 2 == 0 ? 0 : 0.68f, 0.001f) << crossings;
    }
}

}  // namespace
}  // namespace fernwick
