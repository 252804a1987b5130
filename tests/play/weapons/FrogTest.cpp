#include "game/actors/voice/VoicelineModule.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/weapons/frog/GyphnoFrog.h"
#include "game/weapons/frog/GyphnoFrogUseReporter.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The hypnosis frog from the shark's case in the janitor's room, turned on the dancers at the dance floor's south
/// edge.
class Frogs : public PlayTest {
protected:
    Frogs() : PlayTest(InputMode::Touch, Crowd::In) {}

    void TakeTheFrog() {
        const SceneObject& inCase = Player::Find("Cases/Shark/Reward");
        player.PlaceAt(inCase.Position() + Vec3(1.35f, -inCase.Position().y, 0), 270);
        player.Wait(0.1f);
        player.LookAt(inCase);
        player.Wait(0.2f);
        player.TakePicture("gadgets_frog_case");
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
        ASSERT_TRUE(held && &held->Owner() == &inCase);
        frog = held->Owner().GetComponent<GyphnoFrog>();
    }

    Ref<GyphnoFrog> frog;
};

TEST_F(Frogs, GuestsBeforeItTurnToItAndSwayWhileHitIsHeldAndLetGoEachThrowsUpAndFalls) {
    TakeTheFrog();
    const std::array<Actor*, 3> dancers{&Guest("Vince"), &Guest("Gus"), &Guest("Stella")};
    // The spell's box is 2.4 m wide and the three stand 2.1 m from end to end, so it is aimed from the frog's mouth,
    // which the hand holds to the right of the eye, rather than from the eye: looked at from the eye, the box's left
    // edge fell within a few centimetres of Vince, and on some evenings just short of him.
    const SceneObject& mouth = *frog->Owner().Find("FirePoint");
    const Vec3 chest = Guest("Gus").Owner().Find("Body/**/Chest")->Position();
    player.PlaceAt({-1.56f, 0, -4.9f}, 0);
    player.LookAt(chest);
    player.Wait(0.2f);
    const Vec3 aside(mouth.Position().x - player.Position().x, 0, 0);
    player.PlaceAt(Vec3(-1.56f, 0, -4.9f) - aside, 0);
    player.LookAt(chest - aside);
    player.Wait(0.2f);
    std::map<const Actor*, int> affected;
    frog->OnActorAffected.Add([&](Actor& guest) { ++affected[&guest]; });
    int reported = 0;
    frog->Owner().GetComponent<GyphnoFrogUseReporter>()->OnUsed.Add([&](ItemUseReporter&) { ++reported; });
    player.Hold(Verb::Hit);
    player.Wait(0.5f);
    for (const Actor* dancer : dancers)
        EXPECT_TRUE(Machine(*dancer).IsState(ActorStates::Gyphno)) << dancer->Owner().Name();
    EXPECT_TRUE(frog->LoopSound() && frog->LoopSound()->IsPlaying()) << "its drone";
    player.Wait(2.5f);
    player.TakePicture("gadgets_frog_trance");
    player.PlaceAt(Vec3(-1.56f, 0, -3.9f) - aside, 0);
    player.LookAt(Guest("Gus").Owner().Find("Body/**/Head")->Position() - aside);
    player.Wait(0.3f);
    player.TakePicture("gadgets_frog_eyes");

    for (const Actor* dancer : dancers) {
        EXPECT_TRUE(Machine(*dancer).IsState(ActorStates::Gyphno)) << "held " << dancer->Owner().Name();
        const Vec3 toFrog = Normalized(Flat(frog->Owner().Position() - Feet(*dancer)));
        EXPECT_GT(Dot(Normalized(Flat(dancer->MoveableTransform().Forward())), toFrog), 0.8f)
            << dancer->Owner().Name() << " faces the frog";
    }
    for (const Actor* dancer : dancers) EXPECT_EQ(affected[dancer], 1) << "each once, however long it is held";
    EXPECT_EQ(reported, static_cast<int>(affected.size())) << "each one a use, for the quests";
    player.Release(Verb::Hit);
    for (const Actor* dancer : dancers) {
        EXPECT_TRUE(player.WaitUntil([&] { return Machine(*dancer).IsState(ActorStates::Knockout); }, 6))
            << dancer->Owner().Name() << " throws up and falls";
    }
    player.TakePicture("gadgets_frog_after");
}

// The boss is one of the club's people like any other: held in the frog's spell by his post, he says his line for it,
// and let go he throws up and falls.
TEST_F(Frogs, TheBossFallsUnderItsSpellSaysHisLineAndLetGoThrowsUpAndFalls) {
    TakeTheFrog();
    Actor& boss = Guest("Boss");
    int lines = 0;
    boss.GetModule<VoicelineModule>()->OnVoicelineStarted.Add([&] { ++lines; });
    // From before him, in the janitor's room.
    player.PlaceAt(Feet(boss) + Vec3(-1.5f, 0, 0), 90);
    player.LookAt(*boss.Owner().Find("Body/**/Chest"));
    player.Wait(0.2f);
    player.Hold(Verb::Hit);
    EXPECT_TRUE(player.WaitUntil([&] { return Machine(boss).IsState(ActorStates::Gyphno); }, 0.5f));
    EXPECT_TRUE(player.WaitUntil([&] { return lines > 0; }, 3)) << "his line for the spell";
    player.TakePicture("gadgets_frog_boss");
    player.Release(Verb::Hit);
    EXPECT_TRUE(player.WaitUntil([&] { return Machine(boss).IsState(ActorStates::Knockout); }, 7));
}

// The barman and the pole dancer have voices of their own, not a guest's: each says a line of that voice for the spell.
TEST_F(Frogs, TheBarmanAndThePoleDancerEachSayTheirOwnLineUnderItsSpell) {
    TakeTheFrog();
    for (const char* name : {"Barman", "PoleDancer"}) {
        Actor& staff = Guest(name);
        int lines = 0;
        staff.GetModule<VoicelineModule>()->OnVoicelineStarted.Add([&] {
            if (Machine(staff).IsState(ActorStates::Gyphno)) ++lines;
        });
        // A step and a half before whichever way they face: across the bar's counter, or below her podium.
        const Vec3 ahead = Normalized(Flat(staff.MoveableTransform().Forward()));
        player.PlaceAt(Feet(staff) + ahead * 1.5f, std::atan2(-ahead.x, -ahead.z) * RadToDeg);
        player.LookAt(*staff.Owner().Find("Body/**/Chest"));
        player.Wait(0.2f);
        player.Hold(Verb::Hit);
        EXPECT_TRUE(player.WaitUntil([&] { return Machine(staff).IsState(ActorStates::Gyphno); }, 0.5f)) << name;
        EXPECT_TRUE(player.WaitUntil([&] { return lines > 0; }, 3)) << name << "'s line for the spell";
        player.TakePicture(fmt::format("gadgets_frog_{}", name));
        player.Release(Verb::Hit);
        EXPECT_TRUE(player.WaitUntil([&] { return Machine(staff).IsState(ActorStates::Knockout); }, 7)) << name;
    }
}

}  // namespace
}  // namespace fernwick::test
