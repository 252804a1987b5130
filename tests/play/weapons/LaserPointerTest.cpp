#include "game/player/hands/IHeldItemProvider.h"
#include "game/weapons/guns/LaserPointer.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

bool IsIn(const Actor& guest, ActorStates state) { return Machine(guest).IsState(state); }

/// The laser pointer from the janitor's pegboard, its dot put on the lawyer, who stands looking into the aquarium,
/// and then led away across the floor.
class LaserPointers : public BothWaysTest {
protected:
    void TakeThePointer() {
        player.PlaceAt({9.9f, 0, -10.6f}, 90);
        player.LookAt("Props/Janitor/LaserPointer1");
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
        ASSERT_TRUE(held && held->Owner().Name() == "LaserPointer1");
        pointer = held->Owner().GetComponent<LaserPointer>();
    }
    /// From 4 m east of the lawyer, the dot on her chest until she is drawn.
    void Tag(const Actor& guest) {
        const Vec3 chest = guest.Owner().Find("Body/**/Chest")->Position();
        player.PlaceAt(Feet(guest) + Vec3(4, 0, 0.5f), 270);
        player.LookAt(chest);
        player.Wait(0.05f);
        player.LookAt(chest);
        player.Hold(Verb::Use);
        ASSERT_TRUE(player.WaitUntil([&] { return IsIn(guest, ActorStates::LaserPointerFollow); }, 0.5f));
        EXPECT_EQ(pointer->TaggedActors().size(), 1u);
    }
    /// The dot on the floor half-way between the guest and the player.
    void LeadOn(const Actor& guest) {
        player.LookAt(Vec3((Feet(guest) + player.Position()) * 0.5f) + Vec3(0, 0, 0.3f));
    }

    Ref<LaserPointer> pointer;
};
PLAY_BOTH_WAYS(LaserPointers);

TEST_P(LaserPointers, TheDotDrawsAGuestAfterItWhoThrowsUpAndCollapses) {
    TakeThePointer();
    Actor& lawyer = Guest("Lawyer");
    Tag(lawyer);
    const Vec3 start = Feet(lawyer);
    LeadOn(lawyer);
    player.Wait(0.1f);
    EXPECT_LT(pointer->DotObject().Position().y, 0.2f) << "on the floor";
    player.Wait(2);
    LeadOn(lawyer);
    player.Wait(1);
    EXPECT_GT(Distance(Feet(lawyer), start), 0.8f) << "she followed the dot";
    EXPECT_TRUE(IsIn(lawyer, ActorStates::LaserPointerFollow));
    player.TakePicture("guns_pointer_follow");
    // Five seconds of it, and she is sick and falls.
    EXPECT_TRUE(player.WaitUntil([&] { return IsIn(lawyer, ActorStates::Knockout); }, 7)) << "collapsed";
    player.Release(Verb::Use);
    EXPECT_FALSE(pointer->IsShown());
    EXPECT_GT(pointer->DotObject().Position().y, 50) << "parked";
}

TEST_P(LaserPointers, SwitchedOffSoonTheGuestGoesBackToItsRoutineUnsick) {
    TakeThePointer();
    Actor& lawyer = Guest("Lawyer");
    Tag(lawyer);
    player.Wait(0.8f);
    player.Release(Verb::Use);
    // Between 2.25 and 3.75 s after the dot last came, and before she could have been sick.
    player.Wait(2.1f);
    EXPECT_TRUE(IsIn(lawyer, ActorStates::LaserPointerFollow)) << "still waiting for the dot";
    EXPECT_TRUE(player.WaitUntil([&] { return !IsIn(lawyer, ActorStates::LaserPointerFollow); }, 1.8f));
    player.Wait(1);
    EXPECT_FALSE(IsIn(lawyer, ActorStates::Knockout)) << "not sick";
}

/// With the evening's guests and the staff in, as the club opens.
class LaserPointerTargets : public PlayTest {
protected:
    LaserPointerTargets() : PlayTest(InputMode::Touch, Crowd::In) {}
};

// A guest given up by the dot, or sick without being knocked out, walks back to what it did: without a way back it
// stood wherever the dot had left it, doing nothing, for the rest of the evening.
TEST_F(LaserPointerTargets, EveryoneWhomTheDotCanDrawHasAWayBack) {
    RunSeconds(1);
    std::vector<std::string> without;
    for (const Ref<Actor>& actor : FindComponents<Actor>()) {
        const Ref<StateMachineModule> machine = actor->TryGetModule<StateMachineModule>();
        if (!machine || !machine->GetStateById(int(ActorStates::LaserPointerFollow))) continue;
        if (!machine->GetStateById(int(ActorStates::ReturnToFirstState))) without.push_back(actor->Owner().Path());
    }
    EXPECT_EQ(fmt::format("{}", fmt::join(without, ", ")), "");
}

// Knocked off her booth, the granny gets up, and once the player has turned his back she is on her seat again.
TEST_F(LaserPointerTargets, TheGrannyKnockedOffHerBoothIsBackOnItUnseen) {
    RunSeconds(1);
    Actor& granny = Guest("Granny");
    const Vec3 seat = Feet(granny);
    player.PlaceAt(seat + Vec3(0, 0, 3), 180);
    Machine(granny).ChangeState(ActorStates::Knockout);
    RunSeconds(1);
    player.PlaceAt(seat + Vec3(0, 0, 6), 0);
    ASSERT_TRUE(player.WaitUntil([&] { return IsIn(granny, ActorStates::Idle); }, 60))
        << "in state " << Machine(granny).CurrentStateID();
    EXPECT_LT(Distance(Feet(granny), seat), 0.05f);
}

}  // namespace
}  // namespace fernwick::test
