#include "engine/navigation/AvoidanceAgent.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/scene/objects/ComponentSearch.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/messes/trash/TrashCan.h"
#include "game/weapons/pickups/PlantRVOAgent.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"
#include "play/support/Playing.h"

namespace fernwick::test {
namespace {

/// Where the club's potted plants stand.
class PlantPlaces : public PlayTest {};

// A piece thrown at the bin that bounces off its shut lid lands within a step or so of it; among a plant's leaves the
// hand could not take it up again. So no plant stands within two metres of a bin. Two stand in the hall's lounge, two
// in the VIP room.
TEST_F(PlantPlaces, NoneStandsWhereWhatBouncesOffABinLands) {
    const std::vector<Ref<PlantRVOAgent>> plants = FindComponents<PlantRVOAgent>();
    const std::vector<Ref<TrashCan>> bins = FindComponents<TrashCan>();
    ASSERT_FALSE(bins.empty());
    EXPECT_EQ(
        std::ranges::count_if(
            plants, [](const Ref<PlantRVOAgent>& plant) { return plant->Owner().Path().starts_with("Props/Hall/"); }),
        2);
    EXPECT_EQ(plants.size(), 4u);
    for (const Ref<PlantRVOAgent>& plant : plants) {
        for (const Ref<TrashCan>& bin : bins) {
            EXPECT_GT(FlatDistance(plant->Owner().Position(), bin->Owner().Position()), 2.0f)
                << plant->Owner().Path() << " by " << bin->Owner().Path();
        }
    }
}

/// The potted plants of the VIP room.
class PottedPlants : public testing::WithParamInterface<InputMode>, public PlayTest {
protected:
    PottedPlants() : PlayTest(GetParam()) {}
};
INSTANTIATE_TEST_SUITE_P(, PottedPlants, testing::Values(InputMode::Touch, InputMode::KeyboardAndMouse));

TEST_P(PottedPlants, APlantSetDownInAGuestsWayIsSteeredRound) {
    SceneObject& plant = Player::Find("Props/Vip/Plant2");
    const Vec3 stood = plant.Position();
    const Ref<AvoidanceAgent> agent = plant.GetComponent<AvoidanceAgent>();
    ASSERT_TRUE(agent);
    EXPECT_LT(FlatDistance(agent->Position(), stood), 0.05f) << "steered round where it stands";

    // Taken from beside the bar cabinet and set down on the way in from the door.
    SetDownInTheVipDoorway(player, plant);
    if (HasFatalFailure()) return;
    const Vec3 laid = plant.Position();
    EXPECT_GT(Dot(plant.Up(), Vector::Up), 0.95f) << "it stands on its pot";
    EXPECT_GT(FlatDistance(laid, stood), 1.5f) << "carried off";
    EXPECT_LT(FlatDistance(agent->Position(), plant.GetComponent<ArticulationBody>()->WorldCenterOfMass()), 0.02f)
        << "the guests hear where it stands now";
    player.PlaceAt({14.6f, 0, 3.4f}, 250);
    player.LookAt(laid + Vec3(0, 0.5f, 0));
    player.Wait(0.2f);
    player.TakePicture("gadgets_plant_set_down");

    // The lawyer, sent from the floor east of it to the door, goes round it rather than into it.
    Actor& lawyer = Guest("Lawyer");
    const auto locomotion = lawyer.GetModule<LocomotionAnimatorModule>();
    SceneObject& start = SceneObject::Create("LawyerStart");
    start.SetWorldPose({{laid.x + 1.8f, 0, laid.z}, Euler(0, 270, 0)});
    RoutineHandle walk =
        locomotion->MoveTo(start, LocomotionType::Default, PathfindingType::OnStart, true, false, -1, true);
    ASSERT_TRUE(player.WaitUntil([&] { return !walk.IsRunning(); }, 45)) << "at the start";
    SceneObject& door = SceneObject::Create("LawyerGoal");
    door.SetWorldPose({{laid.x - 1.4f, 0, laid.z}, Euler(0, 270, 0)});
    float closest = Infinity;
    walk = locomotion->MoveTo(door, LocomotionType::Default, PathfindingType::OnStart, true, false, -1, true);
    EXPECT_TRUE(player.WaitUntil(
        [&] {
            closest = Min(closest, FlatDistance(Feet(lawyer), plant.Position()));
            return !walk.IsRunning();
        },
        15))
        << "past it";
    EXPECT_GT(closest, 0.55f) << "walked into it";
    EXPECT_LT(FlatDistance(plant.Position(), laid), 0.05f) << "not knocked aside";
}

}  // namespace
}  // namespace fernwick::test
