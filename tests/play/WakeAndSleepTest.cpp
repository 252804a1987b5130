#include "engine/physics/ArticulationBody.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/club/doors/Door.h"
#include "game/spatial/activity/ObjectActivityController.h"
#include "play/support/Chairs.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class WakeAndSleep : public PlayTest {
protected:
    /// So many metres from the door on the hall's side; negative is in the room.
    static Vec3 Before(std::string_view door, float metres) {
        return Player::Find(fmt::format("Doors/{}", door)).TransformPoint({0, 0, metres});
    }
};

TEST_F(WakeAndSleep, TheLightUnderADoorShowsOnlyWhileItIsShut) {
    const SceneObject& gap = Player::Find("Doors/Restroom/GapLight");
    player.PlaceAt(Before("Restroom", 4), 180);
    player.LookAt(Before("Restroom", 0.3f));
    player.Wait(1);
    EXPECT_TRUE(gap.IsActive());
    player.TakePicture("door_gap_shut");

    ASSERT_TRUE(player.WalkTo(Before("Restroom", 1.2f)));
    ASSERT_TRUE(player.WaitUntil([&] { return !gap.IsActive(); }, 1));
    player.Wait(0.6f);
    player.TakePicture("door_gap_open");

    ASSERT_TRUE(player.WalkTo(Before("Restroom", 4)));
    EXPECT_TRUE(player.WaitUntil([&] { return gap.IsActive(); }, 2));
}

TEST_F(WakeAndSleep, WhatAThrownBottleFliesAtIsAwakeWhenItGetsThere) {
    const SceneObject& can = Player::Find("Props/Hall/Cola1");
    const Vec3 start = can.Position();
    player.PlaceAt({4.3f, 0, 1.6f});
    player.LookAt("Props/Hall/Beer5");
    player.Press(Verb::Grab);
    player.Wait(0.6f);
    // Five metres from the can, which lands behind him once he has turned his back on it.
    player.PlaceAt({2.2f, 0, start.z}, 90);
    player.LookAt(start + Vec3(0, 1.1f, 0.17f));
    player.Wait(0.3f);
    player.Press(Verb::Throw);
    player.Wait(0.25f);
    player.Turn({180, 0});
    EXPECT_TRUE(player.WaitUntil([&] { return Distance(can.Position(), start) > 0.3f; }, 1.5f));
    player.Wait(0.5f);
    player.LookAt(can);
    player.TakePicture("bottle_knocked_the_can_off");
}

TEST_F(WakeAndSleep, TheBigVacuumSleepsWhileThePlayerIsOutOfTheJanitorsRoom) {
    SceneObject& machine = Player::Find("Props/Janitor/BigVacuum");
    const Ref<ObjectActivityController> activity = machine.GetComponent<ObjectActivityController>();
    const Ref<ArticulationBody> head = machine.Find("Head")->GetComponent<ArticulationBody>();
    player.Wait(5);
    EXPECT_TRUE(activity->IsActive()) << "the player starts in the room";

    // Out into the hall, by the bar, where his reach still takes in the room through its wall.
    ASSERT_TRUE(player.WalkAlong({{7, 0, -9}, {7, 0, -6.5f}, {5, 0, -5.5f}}));
    EXPECT_TRUE(player.WaitUntil([&] { return !activity->IsActive(); }, 1));
    EXPECT_FALSE(head->IsEnabled());

    ASSERT_TRUE(player.WalkAlong({{7, 0, -6.5f}, {7, 0, -9}, {4.9f, 0, -9.9f}}));
    EXPECT_TRUE(player.WaitUntil([&] { return activity->IsActive(); }, 1));
    EXPECT_TRUE(head->IsEnabled());
    const float authored = head->Drive(Axis::X).upperLimit;
    player.LookAt("Props/Janitor/BigVacuum/On");
    player.Press(Verb::Grab);
    player.Wait(0.3f);
    EXPECT_LT(head->Drive(Axis::X).upperLimit, authored) << "its head holds fast to the floor";
    player.TakePicture("big_vacuum_awake_again");
}

TEST_F(WakeAndSleep, AGuestWhoWalksIntoASleepingChairKnocksItOver) {
    SceneObject& chair = ChairAt(1);
    const Ref<ObjectActivityController> activity = chair.GetComponent<ObjectActivityController>();
    // A chair stands astray in the hall, with its back to the lawyer by the west wall; the player, at the bar, is too
    // far away to keep it awake.
    chair.SetWorldPose({{-5.6f, -0.02f, -1.2f}, Euler(0, 80, 0)});
    player.PlaceAt({5, 0, -0.8f}, 270);
    player.LookAt(chair);
    ASSERT_TRUE(player.WaitUntil([&] { return !activity->IsActive(); }, 6));
    const Vec3 asleep = chair.Position();
    player.Wait(1);
    ASSERT_EQ(chair.Position(), asleep);

    // The lawyer is sent on a way that runs through it.
    Actor& lawyer = Guest("Lawyer");
    SceneObject& mark = SceneObject::Create("LawyerMark");
    mark.SetPosition(Flat(asleep) + Normalized(Flat(asleep - Feet(lawyer))) * 2.5f);
    lawyer.GetModule<LocomotionAnimatorModule>()->MoveTo(mark, LocomotionType::Default, PathfindingType::OnStart, true,
                                                         false, -1, true);
    EXPECT_TRUE(player.WaitUntil([&] { return activity->IsActive(); }, 15)) << "the bump wakes it";
    EXPECT_TRUE(player.WaitUntil([&] { return Dot(chair.Up(), Vector::Up) < 0.5f; }, 3)) << "and knocked over";

    ASSERT_TRUE(player.WalkAlong({{4, 0, -3.5f}, {0, 0, -4.2f}}));
    player.LookAt(chair);
    player.Wait(0.5f);
    player.TakePicture("guest_knocked_over_a_sleeping_chair");
}

}  // namespace
}  // namespace fernwick::test
