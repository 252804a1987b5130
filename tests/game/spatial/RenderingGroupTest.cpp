/*
 * Checks when a room is drawn in full, in part or not at all. The eye's position and heading, the
 * areas it is in and the state of two doors decide the controller's mode, and the mode in turn
 * decides which renderers are forced off. Going dark waits for a delay of 0.5 s, so the tests move
 * the eye or a door, let a chosen time pass and then read the mode.
 */
#include "game/spatial/SpatialTest.h"
#include "game/spatial/rendering/IDoorState.h"
#include "game/spatial/rendering/RenderingGroupController.h"
#include "game/spatial/rendering/RoomRenderingGroupCondition.h"

namespace fernwick {
namespace {

using Mode = RenderingGroupController::ActiveMode;

// Has no logic of its own: its state is whatever a test passes to it.
struct HandWorkedDoor final : Component, IDoorState {
    static void Describe(Schema<HandWorkedDoor>& schema) { schema.NoSettings(); }
};

/// The player stands in the hall, facing a room that lies behind two doors; the hall is looked out of through a porch
/// in line with the room's doorway.
class RenderingGroupTest : public SpatialTest {
protected:
    // The room's area reaches from z = 8 to z = 12 on the line of sight. The wall alone is in the
    // subset for the condition mode, the poster appears in full mode only, and the crate has a
    // body and so counts as a loose thing.
    RenderingGroupTest() {
        club = Spawn(R"({"children": {
            "Eye": {"tag": "MainCamera",
                "components": {"Camera": {}, "DistanceCheckAgent": {"agentType": "Player", "collectAreas": true}}},
            "Hall": {"prefab": "prefabs/spatial/zone", "scale": 4, "components": {"DistanceCheckArea": {"areaZoneType": "Hall"}}},
            "Inner": {"components": {"HandWorkedDoor": {}}},
            "Outer": {"components": {"HandWorkedDoor": {}}},
            "Area": {"position": [0, 0, 10], "scale": 4, "components": {"DistanceCheckArea": {}}},
            "Porch": {"position": [0, 0, 2]},
            "Room": {"position": [0, 0, 10],
                "components": {
                    "RenderingGroupController": {"assosiatedRendererObjects": ["."], "conditionRendererObjects": ["Wall"],
                        "blackoutVolumes": ["."], "distanceCheckAreas": ["../Area"], "deactivationDelay": 0.5},
                    "BlackoutVolume": {"enabled": false, "bounds": {"min": -2, "max": 2}},
                    "SmokeRoomRenderingGroupCondition": {"checkAreas": ["Hall"], "smokeRoomArea": "../Area",
                        "smokeRoomDoor": "../Inner", "audienceToToiletDoor": "../Outer",
                        "sideRooms": [{"zone": "Hall", "doorway": "../Porch"}]}},
                "children": {
                    "Wall": {"components": {"MeshRenderer": {"mesh": "primitives#cube"}}},
                    "Poster": {"components": {"MeshRenderer": {"mesh": "primitives#cube"}}},
                    "Crate": {"components": {"MeshRenderer": {"mesh": "primitives#cube"}, "RigidBody": {"kinematic": true}}}}}
        }})");
    }

    void SetDoor(std::string_view name, bool open) {
        club->Find(name)->GetComponent<IDoorState>()->OnChangeState(open);
    }
    Renderer& InRoom(std::string_view name) { return *club->Find("Room")->Find(name)->GetComponent<Renderer>(); }
    SceneObject& Eye() { return *club->Find("Eye"); }
    // Time adds up over successive calls, because nothing is reset between them.
    Mode ModeAfter(float seconds) {
        RunSeconds(seconds);
        return club->GetComponentInChildren<RenderingGroupController>()->Mode();
    }

    Ref<SceneObject> club;
};

TEST_F(RenderingGroupTest, ShowsNothingTheSubsetOrAll) {
    const auto forcedOff = [&] { return std::pair(InRoom("Wall").IsForcedOff(), InRoom("Poster").IsForcedOff()); };
    // After 0.4 s the delay of 0.5 s still holds the room; 0.2 s later it has run out.
    EXPECT_EQ(ModeAfter(0.4f), Mode::Full);
    EXPECT_EQ(ModeAfter(0.2f), Mode::Off);
    EXPECT_EQ(forcedOff(), std::pair(true, true));

    // One open door is not enough. Once both are open the room returns within 0.1 s, as the delay
    // applies to going dark and not to lighting up.
    SetDoor("Inner", true);
    EXPECT_EQ(ModeAfter(0.1f), Mode::Off);
    SetDoor("Outer", true);
    EXPECT_EQ(ModeAfter(0.1f), Mode::Condition);
    EXPECT_EQ(forcedOff(), std::pair(false, true));

    Eye().SetPosition({0, 0, 9});
    EXPECT_EQ(ModeAfter(0.1f), Mode::Full);
    EXPECT_EQ(forcedOff(), std::pair(false, false));

    // The group still lists the destroyed poster, so the next change of mode has to get past a
    // renderer that is gone. At z = 5 the eye is in neither the hall nor the room's area.
    InRoom("Poster").Owner().Destroy();
    Eye().SetPosition({0, 0, 5});
    EXPECT_EQ(ModeAfter(0.4f), Mode::Full);
    EXPECT_EQ(ModeAfter(0.3f), Mode::Off);
}

TEST_F(RenderingGroupTest, ThePlayerMustFaceTheRoom) {
    SetDoor("Inner", true);
    SetDoor("Outer", true);
    Eye().SetRotation(Euler(0, 80, 0));
    // Longer than the delay, so a room that no longer counted as seen would be off by now.
    EXPECT_EQ(ModeAfter(0.7f), Mode::Condition);
    Eye().SetRotation(Euler(0, 90, 0));
    EXPECT_EQ(ModeAfter(0.7f), Mode::Off);
}

// The doors stay open and the eye keeps its distance and heading; the step from 0.8 m to 1.5 m
// aside is all that changes the answer.
TEST_F(RenderingGroupTest, FromASideRoomTheRoomIsSeenOnlyThroughBothDoorways) {
    SetDoor("Inner", true);
    SetDoor("Outer", true);
    Eye().SetPosition({0.8f, 0, -1.5f});
    EXPECT_EQ(ModeAfter(0.7f), Mode::Condition);
    Eye().SetPosition({1.5f, 0, -1.5f});
    EXPECT_EQ(ModeAfter(0.7f), Mode::Off);
}

TEST(CanSeeThroughTest, NeedsALineThroughEveryOpening) {
    // Doorways 1.4 m wide in walls that run east to west, as in the club.
    const auto opening = [](float x, float z) { return DoorwayOpening{{x, 1.4f, z}, {0.7f, 0, 0}}; };
    // Traced for the first case: the near opening is 1 m ahead and 0.7 m to either side, so at the
    // far wall, 17 m off, the view spans 7 ± 11.9 and ends at x = -4.9, short of the far opening
    // at -9.2 to -7.8. From the corner in the second case it spans -12.9 to -5.1 and covers that
    // opening. A single opening can be seen through from anywhere before it, and with none there
    // is nothing in the way.
    const struct {
        Vec3 eye;
        std::vector<DoorwayOpening> openings;
        bool seen;
    } cases[] = {
        {{7, 1.6f, -9}, {opening(7, -8), opening(-8.5f, 8)}, false},  // a step inside, the far door off to a side
        {{10.5f, 1.6f, -11.5f}, {opening(7, -8), opening(-8.5f, 8)}, true},  // from the far corner, on the line
        {{7, 1.6f, -8.1f}, {opening(7, -8), opening(-8.5f, 8)}, true},       // standing in the doorway
        {{0, 1.6f, 10}, {opening(0, 5), opening(0.5f, 0)}, true},            // looking due south, both in line
        {{0, 1.6f, 10}, {opening(0, 5), opening(5, 0)}, false},
        {{0, 1.6f, 10}, {opening(3, 9)}, true},
        {{0, 1.6f, 10}, {}, true},
    };
    for (const auto& [eye, openings, seen] : cases) {
        EXPECT_EQ(CanSeeThrough(eye, openings), seen) << eye.x << ", " << eye.z << " through " << openings.size();
    }
}

TEST_F(RenderingGroupTest, ALooseThingIsDarkOnlyWhileItLiesWhollyInTheDarkRoom) {
    EXPECT_EQ(ModeAfter(0.1f), Mode::Full);
    EXPECT_TRUE(InRoom("Crate").IsVisible());
    EXPECT_EQ(ModeAfter(0.6f), Mode::Off);
    EXPECT_FALSE(InRoom("Crate").IsVisible());

    // The dark volume begins at z = 8, so the crate's middle is still within it while part of its
    // body sticks out. That part is enough to show it, although the room's mode has not changed.
    InRoom("Crate").Owner().SetPosition({0, 0, 8.2f});
    RunFrames(2);
    EXPECT_TRUE(InRoom("Crate").IsVisible());
}

}  // namespace
}  // namespace fernwick
