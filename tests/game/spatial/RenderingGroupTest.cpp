#include "game/spatial/SpatialTest.h"
#include "game/spatial/rendering/IDoorState.h"
#include "game/spatial/rendering/RenderingGroupController.h"

namespace fernwick {
namespace {

using Mode = RenderingGroupController::ActiveMode;

struct HandWorkedDoor final : Component, IDoorState {
    static void Describe(Schema<HandWorkedDoor>& schema) { schema.NoSettings(); }
};

/// The player stands in the hall, facing a room that lies behind two doors.
class RenderingGroupTest : public SpatialTest {
protected:
    RenderingGroupTest() {
        club = Spawn(R"({"children": {
            "Eye": {"tag": "MainCamera",
                "components": {"Camera": {}, "DistanceCheckAgent": {"agentType": "Player", "collectAreas": true}}},
            "Hall": {"prefab": "prefabs/spatial/zone", "scale": 4, "components": {"DistanceCheckArea": {"areaZoneType": "Hall"}}},
            "Inner": {"components": {"HandWorkedDoor": {}}},
            "Outer": {"components": {"HandWorkedDoor": {}}},
            "Area": {"position": [0, 0, 10], "scale": 4, "components": {"DistanceCheckArea": {}}},
            "Room": {"position": [0, 0, 10],
                "components": {
                    "RenderingGroupController": {"assosiatedRendererObjects": ["."], "conditionRendererObjects": ["Wall"],
                        "blackoutVolumes": ["."], "distanceCheckAreas": ["../Area"], "deactivationDelay": 0.5},
                    "BlackoutVolume": {"enabled": false, "bounds": {"min": -2, "max": 2}},
                    "SmokeRoomRenderingGroupCondition": {"checkAreas": ["Hall"], "smokeRoomArea": "../Area",
                        "smokeRoomDoor": "../Inner", "audienceToToiletDoor": "../Outer"}},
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
    Mode ModeAfter(float seconds) {
        RunSeconds(seconds);
        return club->GetComponentInChildren<RenderingGroupController>()->Mode();
    }

    Ref<SceneObject> club;
};

TEST_F(RenderingGroupTest, ShowsNothingTheSubsetOrAll) {
    const auto forcedOff = [&] { return std::pair(InRoom("Wall").IsForcedOff(), InRoom("Poster").IsForcedOff()); };
    EXPECT_EQ(ModeAfter(0.4f), Mode::Full);
    EXPECT_EQ(ModeAfter(0.2f), Mode::Off);
    EXPECT_EQ(forcedOff(), std::pair(true, true));

    SetDoor("Inner", true);
    EXPECT_EQ(ModeAfter(0.1f), Mode::Off);
    SetDoor("Outer", true);
    EXPECT_EQ(ModeAfter(0.1f), Mode::Condition);
    EXPECT_EQ(forcedOff(), std::pair(false, true));

    Eye().SetPosition({0, 0, 9});
    EXPECT_EQ(ModeAfter(0.1f), Mode::Full);
    EXPECT_EQ(forcedOff(), std::pair(false, false));

    InRoom("Poster").Owner().Destroy();
    Eye().SetPosition({0, 0, 5});
    EXPECT_EQ(ModeAfter(0.4f), Mode::Full);
    EXPECT_EQ(ModeAfter(0.3f), Mode::Off);
}

TEST_F(RenderingGroupTest, ThePlayerMustFaceTheRoom) {
    SetDoor("Inner", true);
    SetDoor("Outer", true);
    Eye().SetRotation(Euler(0, 80, 0));
    EXPECT_EQ(ModeAfter(0.7f), Mode::Condition);
    Eye().SetRotation(Euler(0, 90, 0));
    EXPECT_EQ(ModeAfter(0.7f), Mode::Off);
}

TEST_F(RenderingGroupTest, ALooseThingIsDarkOnlyWhileItLiesWhollyInTheDarkRoom) {
    EXPECT_EQ(ModeAfter(0.1f), Mode::Full);
    EXPECT_TRUE(InRoom("Crate").IsVisible());
    EXPECT_EQ(ModeAfter(0.6f), Mode::Off);
    EXPECT_FALSE(InRoom("Crate").IsVisible());

    InRoom("Crate").Owner().SetPosition({0, 0, 8.2f});
    RunFrames(2);
    EXPECT_TRUE(InRoom("Crate").IsVisible());
}

}  // namespace
}  // namespace fernwick
