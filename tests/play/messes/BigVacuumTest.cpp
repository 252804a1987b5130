/*
 * Presses the big vacuum's On and Off buttons as a player would, and checks after each press that
 * the cleaner's state, its looping sound and the travel limit of its head agree.
 */
#include "engine/audio/Audio.h"
#include "engine/physics/ArticulationBody.h"
#include "game/painting/vacuum/BigVacuumCleaner.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class BigVacuum : public PlayTest {};

TEST_F(BigVacuum, ItsButtonsRunTheMotorAndTheHeadHoldsFastToTheFloorMeanwhile) {
    SceneObject& machine = Player::Find("Props/Janitor/BigVacuum");
    const Ref<BigVacuumCleaner> vacuum = machine.GetComponent<BigVacuumCleaner>();
    const Ref<ArticulationBody> head = machine.Find("Head")->GetComponent<ArticulationBody>();
    const auto motorRuns = [] { return !Audio::Playing(AudioEventId::Of("sounds/cleaning#vacuum_loop")).empty(); };
    // Read before the first press, since running lowers this limit; the last check wants exactly
    // this value back.
    const float authored = head->Drive(Axis::X).upperLimit;
    player.PlaceAt({4.9f, 0, -9.9f}, 320);
    player.Wait(0.5f);

    player.LookAt("Props/Janitor/BigVacuum/On");
    player.Press(Verb::Grab);
    player.Wait(0.3f);
    EXPECT_TRUE(vacuum->IsActive());
    EXPECT_TRUE(motorRuns());
    EXPECT_LT(head->Drive(Axis::X).upperLimit, authored) << "locked on the floor";
    Player::TakePicture("big_vacuum_on");

    player.LookAt("Props/Janitor/BigVacuum/Off");
    player.Press(Verb::Grab);
    // Within this wait the loop has to be gone from the playing sounds, as a single one left
    // counts as the motor running.
    player.Wait(0.5f);
    EXPECT_FALSE(vacuum->IsActive());
    EXPECT_FALSE(motorRuns());
    EXPECT_EQ(head->Drive(Axis::X).upperLimit, authored);
}

}  // namespace
}  // namespace fernwick::test
