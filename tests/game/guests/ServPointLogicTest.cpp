/*
 * Checks how the nearest serving spot is found from positions on the x axis. ServPointLogic gets
 * its spots from ActorWorldPoints in two separate lists, one per point type, and each query
 * searches its own list.
 */
#include "game/guests/points/ServPointLogic.h"
#include "game/props/trays/ServPoint.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

using namespace engine::test;

class ServPointLogicTest : public EngineTest {};

TEST_F(ServPointLogicTest, TheNearestSpotOfEachListAndTheFirstOfTwoAsNear) {
    SceneObject& scene = Spawn(R"({"children": {
        "Points": {"components": {"ActorWorldPoints": {"typePointsPack": [
            {"pointType": "GarconJobServ", "points": ["../A", "../B", "../C"]},
            {"pointType": "GarconOnBarmenJobServ", "points": ["../Bar"]}]}}},
        "A": {"position": [2, 0, 0], "components": {"ServPoint": {}}},
        "B": {"position": [-2, 0, 0], "components": {"ServPoint": {}}},
        "C": {"position": [5, 0, 0], "components": {"ServPoint": {}}},
        "Bar": {"position": [9, 0, 0], "components": {"ServPoint": {}}},
        "Logic": {"components": {"ServPointLogic": {"actorWorldPoints": "../Points"}}}}})");
    const ServPointLogic& logic = *scene.Find("Logic")->GetComponent<ServPointLogic>();
    // From x = 4, C is 1 m away, A 2 and B 6.
    EXPECT_EQ(logic.GetNearestJobServPoint({4, 0, 0}), scene.Find("C")->GetComponent<ServPoint>());
    // A and B are both 2 m from the origin, so the order in the list decides.
    EXPECT_EQ(logic.GetNearestJobServPoint({0, 0, 0}), scene.Find("A")->GetComponent<ServPoint>()) << "a tie";
    // Bar is 9 m off and A only 2, yet Bar wins, as the lists are not mixed.
    EXPECT_EQ(logic.GetNearestJobOnBarmenServPoint({0, 0, 0}), scene.Find("Bar")->GetComponent<ServPoint>());
    EXPECT_FALSE(ServPointLogic::GetNearestServPoint({}, {0, 0, 0}));
}

TEST_F(ServPointLogicTest, AMissingPackOfSpotsIsAContentError) {
    // Set up before the spawn, which is what raises the error. A pack with no points passes; a
    // pack that is absent does not.
    ExpectedError expected("GarconOnBarmenJobServ");
    Spawn(R"({"children": {
        "Points": {"components": {"ActorWorldPoints": {"typePointsPack": [{"pointType": "GarconJobServ", "points": []}]}}},
        "Logic": {"components": {"ServPointLogic": {"actorWorldPoints": "../Points"}}}}})");
}

}  // namespace
}  // namespace fernwick
