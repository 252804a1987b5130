/*
 * Plays through the guests' behaviour at the club: how they stand at the start, how much they
 * move, and how one goes down and recovers after a thrown bottle. Guests are found by name and
 * their bones read for world positions, while the player's waits let the game run on between
 * readings. The state machine tells when a phase begins, and bone heights then show that the body
 * really followed it.
 */
#include "engine/physics/Physics.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/registry/ActorsContainer.h"
#include "game/actors/states/StateMachineModule.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class ClubGuests : public PlayTest {
protected:
    static SceneObject& Bone(std::string_view guest, std::string_view bone) {
        // The lookup is dereferenced unchecked, so both names must exist in the scene.
        return *Player::Find(guest).Find(fmt::format("**/{}", bone));
    }
    /// How far the hips travel in a second, there and back.
    float Sway(std::string_view guest) {
        const SceneObject& hips = Bone(guest, "Hips");
        float travel = 0;
        Vec3 last = hips.Position();
        // Twenty steps of 0.05 s make the second. Adding up the steps counts a hip that swings out
        // and returns; comparing only start and end would give almost nothing for it.
        for (int step = 0; step < 20; ++step) {
            player.Wait(0.05f);
            travel += Distance(hips.Position(), last);
            last = hips.Position();
        }
        return travel;
    }
};

TEST_F(ClubGuests, StandOnTheFloorFromTheFirstSecond) {
    const std::span<const Ref<Actor>> actors = Get<ActorsContainer>().Actors();
    // Keeps the loop below from passing on an empty or half-filled club.
    ASSERT_GE(actors.size(), 8u);
    for (const Ref<Actor>& actor : actors) {
        const std::string& name = actor->Owner().Name();
        // The guests have yet to choose what to do; the boss, the dancers, the billiard player and the games room's
        // regular are at their posts from the start.
        const StateMachineModule& machine = *actor->GetModule<StateMachineModule>();
        // Without this, a missing first state would equal a missing current one and the next check
        // would pass.
        ASSERT_TRUE(machine.FirstState()) << name;
        EXPECT_EQ(machine.CurrentState(), machine.FirstState()) << name;
        const bool atPost = name == "Boss" || actor->Owner().IsChildOf(Player::Find("Show")) ||
                            actor->Owner().IsChildOf(Player::Find("Actors/Billiardist")) ||
                            actor->Owner().IsChildOf(Player::Find("Actors/GamesPlayer"));
        if (!atPost) {
            EXPECT_TRUE(machine.IsState(ActorStates::Idle)) << name;
        }
        // On the floor, or on the podium where a dancer starts.
        const Vec3 hips = Bone(name, "Hips").Position();
        // Triggers are ignored so that the ray from the hips ends on something solid, within 2 m.
        const std::optional<RaycastHit> ground =
            Physics::Raycast({hips, Vector::Down}, 2, {LayerMask::Of({"Default"}), Triggers::Ignore});
        ASSERT_TRUE(ground) << name;
        // The lower foot counts, so a raised one does no harm. The toes may be from 2 cm below the
        // hit point to 10 cm above it.
        const float sole = std::min(Bone(name, "LeftToes").Position().y, Bone(name, "RightToes").Position().y);
        EXPECT_NEAR(sole - ground->point.y, 0.04f, 0.06f) << name;
    }
    // The two at the bar stand side by side.
    const Actor& sailor = *Player::Find("Sailor").GetComponent<Actor>();
    EXPECT_EQ(&Get<ActorsContainer>().FindClosestActorFor(sailor, {})->Owner(), &Player::Find("Hostess"));
}

TEST_F(ClubGuests, DancersDanceWhileTheOthersOnlyBreathe) {
    player.PlaceAt({3.5f, 0, -4.5f});
    ASSERT_TRUE(player.WalkTo(Vec3(2.8f, 0, -3.2f)));
    player.LookAt(Bone("Raver", "Head"));
    // Each call lets its own second pass, so the two guests are measured one after the other.
    EXPECT_GT(Sway("Raver"), 0.3f);
    EXPECT_LT(Sway("Sailor"), 0.1f);
    player.TakePicture("dancers");
}

TEST_F(ClubGuests, AGuestKnockedOutByABottleGetsUpAgain) {
    // The bottle lies 0.8 m from the player along x, 4.6 against 3.8, at the same z.
    SceneObject& bottle = Spawn(R"({"prefab": "prefabs/props/bottles#beer", "position": [4.6, 0.05, -2.6]})");
    player.PlaceAt({3.8f, 0, -2.6f}, 90);
    player.LookAt(bottle);
    player.Wait(0.3f);
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    player.LookAt(Bone("Sailor", "Head"));
    player.Press(Verb::Throw);

    StateMachineModule& sailor = *Player::Find("Sailor").GetComponent<Actor>()->GetModule<StateMachineModule>();
    ASSERT_TRUE(player.WaitUntil([&] { return sailor.IsState(ActorStates::Knockout); }, 2));
    // The state can begin before the body is down, so the head's height is read only after a
    // pause.
    player.Wait(1.5f);
    EXPECT_LT(Bone("Sailor", "Head").Position().y, 0.6f) << "down on the floor";
    player.LookAt(Bone("Sailor", "Hips"));
    player.Wait(0.1f);
    player.TakePicture("knocked_out");

    ASSERT_TRUE(player.WaitUntil([&] { return sailor.IsState(ActorStates::Standup); }, 10));
    // Taken as soon as getting up is seen, so the difference below is the time from there to the
    // fight, 1.6 to 1.8 s.
    const float start = Time::Now();
    // Up again, the brave sailor goes for whoever threw the bottle.
    ASSERT_TRUE(player.WaitUntil([&] { return sailor.IsState(ActorStates::ActorFight); }, 5));
    EXPECT_NEAR(Time::Now() - start, 1.7f, 0.1f);
    player.Wait(0.5f);
    EXPECT_GT(Bone("Sailor", "Head").Position().y, 1.25f) << "standing again";
    player.LookAt(Bone("Sailor", "Chest"));
    player.Wait(0.1f);
    player.TakePicture("back_on_its_feet");
}

}  // namespace
}  // namespace fernwick::test
