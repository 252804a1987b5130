/*
 * Checks how points are handed out: taken and released by actors, chosen by area or by type, and
 * given for spawning with a rest in between. Taking a point marks it busy in the shared
 * worldPoints object, so later lookups in the same test find fewer free points and the order of
 * the calls matters.
 */
#include <set>

#include "../GuestsTest.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {
namespace {

class WorldPointsTest : public GuestsTest {
protected:
    // Bar and MicrophoneSpot have two packs each with different contents, so the point that comes
    // back tells which pack was used.
    WorldPointsTest()
        : GuestsTest(R"({"observePoints": ["A", "B"], "spawnPoints": ["S1", "S2", "S3"],
            "areaPointsPack": [{"areType": "Bar", "points": ["B"]}, {"areType": "Bar", "points": ["A"]}],
            "typePointsPack": [{"pointType": "ScenePerformance", "points": ["Far", "Near", "Near2"]},
                               {"pointType": "MicrophoneSpot", "points": []},
                               {"pointType": "MicrophoneSpot", "points": ["Mic"]}]})",
                     R"({"A": {"position": [1, 0, 0]}, "B": {"position": [2, 0, 0]}, "S1": {}, "S2": {}, "S3": {},
            "Far": {"position": [5, 0, 0]}, "Near": {"position": [1, 0, 0]}, "Near2": {"position": [-1, 0, 0]},
            "Mic": {}})") {
        for (int i = 0; i < 3; ++i) actors.push_back(NewActor(R"("StateMachineModule": {})"));
    }

    Ref<SceneObject> Point(std::string_view name) const { return worldPoints->Owner().Find(name); }

    std::vector<Ref<Actor>> actors;
};

TEST_F(WorldPointsTest, APointIsHeldByOneActorAndAnActorHoldsOnePoint) {
    Actor& first = *actors[0];
    Actor& second = *actors[1];
    EXPECT_EQ(worldPoints->TakePoint(first, Point("A")), Point("A"));
    EXPECT_EQ(first.GetTemp<Ref<SceneObject>>(ActorTempValues::LastStayPoint), Point("A"));
    // Busy for everybody, its holder too.
    EXPECT_EQ(worldPoints->TakePoint(second, Point("A")), nullptr);
    EXPECT_EQ(worldPoints->TakePoint(first, Point("A")), nullptr);
    // A is held, so B is the one observe point left. Ten calls would show up a random choice that
    // sometimes fell on A.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(worldPoints->GetObservePoint(&second), Point("B"));
    {
        // A busy point is refused without an expected error, but asking for a second point while
        // holding one is logged, and B stays free.
        test::ExpectedError expected("already holds");
        EXPECT_EQ(worldPoints->TakePoint(first, Point("B")), nullptr);
    }
    EXPECT_FALSE(worldPoints->IsPointBussy(Point("B").Get()));

    EXPECT_EQ(worldPoints->TakeObservePoint(second, {}), Point("B"));
    EXPECT_EQ(worldPoints->GetObservePoint(actors[2].Get()), nullptr);
    worldPoints->ReleasePoint(first);
    // Releasing again with nothing held changes nothing. The last stay point outlives the release,
    // which lets TakeLastPoint find A again.
    worldPoints->ReleasePoint(first);
    EXPECT_EQ(first.GetTemp<Ref<SceneObject>>(ActorTempValues::LastStayPoint), Point("A"));
    EXPECT_EQ(worldPoints->TakeLastPoint(first), Point("A"));
}

TEST_F(WorldPointsTest, AreasAndTypesUseTheirFirstPackAndThePerformanceSpotNearestTheStage) {
    const AreaZoneType bar[] = {AreaZoneType::Named("Bar")};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(worldPoints->GetObservePointFromAreas(nullptr, bar), Point("B"));
    const AreaZoneType kitchen[] = {AreaZoneType::Named("Kitchen")};
    EXPECT_EQ(worldPoints->GetObservePointFromAreas(nullptr, kitchen), nullptr);

    // The first microphone pack is empty, which leaves no stage: any free spot will do.
    Vec3 center{1, 1, 1};
    // Starting from 1, 1, 1 shows that a failed call still resets the center.
    EXPECT_FALSE(worldPoints->TryGetStageCenter(center));
    EXPECT_EQ(center, Vec3{});
    EXPECT_NE(worldPoints->GetPointByType(nullptr, WorldPointType::ScenePerformance), nullptr);
    EXPECT_EQ(worldPoints->CountFreePoints(WorldPointType::ScenePerformance), 3);
    worldPoints->TakePoint(*actors[0], Point("Near"));
    EXPECT_EQ(worldPoints->CountFreePoints(WorldPointType::ScenePerformance), 2);
    EXPECT_EQ(worldPoints->GetPointByType(nullptr, WorldPointType::DanceSpot), nullptr);

    float distanceSqr = 0;
    const Ref<SceneObject> spots[] = {Point("Far"), Point("Near"), Point("Near2")};
    // Near and Near2 both lie 1 m from the origin, and Far gives 5 * 5 = 25. Near has been held
    // since the call above, and Near2 is the answer.
    EXPECT_EQ(worldPoints->GetNearestPoint({0, 0, 0}, spots, distanceSqr), Point("Near2"));
    EXPECT_FLOAT_EQ(distanceSqr, 1);
}

TEST_F(WorldPointsTest, EachSpawnPointRestsItsCooldownAfterUse) {
    // The uses fall at about 5.1, 6.1 and 7.1 s. At 8.1 s, three seconds after the first use, no
    // point is ready; at 10.2 s, 5.1 s after it, one is.
    RunSeconds(5.1f);
    std::set<SceneObject*> given;
    for (int i = 0; i < 3; ++i) {
        given.insert(worldPoints->GetSpawnPoint().Get());
        RunSeconds(1);
    }
    EXPECT_EQ(given.size(), 3u);
    EXPECT_EQ(worldPoints->GetSpawnPoint(), nullptr);
    RunSeconds(2.1f);
    EXPECT_NE(worldPoints->GetSpawnPoint(), nullptr);
}

}  // namespace
}  // namespace fernwick
