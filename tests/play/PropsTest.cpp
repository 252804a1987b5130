/*
 * Checks that the club's props rest stably where the scene puts them, and that their physics
 * sleeps while the player is far off. The first test compares poses over a minute with sleeping
 * turned off; the second walks the player back and forth.
 */
#include "engine/physics/RigidBody.h"
#include "game/spatial/activity/ObjectActivityController.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {

class Props : public PlayTest {};

TEST_F(Props, StayWhereTheyWerePutForAMinute) {
    // Loaded afresh, to see them before the first step.
    Restart();
    Scenes::LoadProject();
    Scenes::LoadNow("MainScene");
    std::vector<std::pair<SceneObject*, Pose>> placed;
    for (ObjectActivityController* prop : Player::Find("Props").GetComponentsInChildren<ObjectActivityController>()) {
        placed.emplace_back(&prop->Owner(), prop->Owner().WorldPose());
        // Asleep, a prop would hang in the air as happily as it stands on a table.
        prop->SetIsCatPresensDependent(false);
    }
    // Without this, a search that found few props or none would pass the loop below unnoticed.
    ASSERT_GE(placed.size(), 200u);

    RunSeconds(60);
    for (const auto& [prop, pose] : placed) {
        const Vec3 moved = prop->Position() - pose.position;
        EXPECT_TRUE(Length(moved) < 0.015f && Angle(prop->Rotation(), pose.rotation) < 3)
            << fmt::format("{} moved by {:.3f}, {:.3f}, {:.3f}", prop->Path(), moved.x, moved.y, moved.z);
    }
}

TEST_F(Props, SleepFarFromThePlayerAndWakeAsHeNears) {
    const SceneObject& stool = Player::Find("Props/Hall/Stool1");
    // A sleeping prop is one whose body is kinematic.
    const auto isAwake = [&] { return !stool.GetComponent<RigidBody>()->IsKinematic(); };

    player.PlaceAt({-8, 0, 0}, -90);
    EXPECT_TRUE(player.WaitUntil([&] { return !isAwake(); }));
    ASSERT_TRUE(player.WalkTo({2.5f, 0, -1}));
    // Checked without a wait: the stool must be awake by the time he arrives, whereas falling
    // asleep may take a while.
    EXPECT_TRUE(isAwake());
    ASSERT_TRUE(player.WalkTo({-8, 0, 0}));
    EXPECT_TRUE(player.WaitUntil([&] { return !isAwake(); }));
}

}  // namespace fernwick::test
