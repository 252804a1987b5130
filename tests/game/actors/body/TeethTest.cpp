/*
 * Knocks teeth out of a guest and counts them from both sides: those still in the mouth, through
 * the breaker module, and those lying loose in the scene as objects of their own. Blows go in
 * through the head's hit receiver, as a point and an impulse, while BreakAllTeeth is also called
 * directly to test reach without a blow.
 */
#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/body/teeth/TeethBreakerModule.h"
#include "game/actors/body/teeth/ToothBreaked.h"
#include "game/actors/framework/GuestTest.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/references/RagdollHitReciever.h"

namespace fernwick {
namespace {

/// A punk standing on a floor, facing +Z.
class TeethTest : public GuestTest {
protected:
    TeethTest() {
        // The box is 1 m thick and centred at -0.5, so the floor's surface is y = 0 and the
        // heights below are heights above it.
        Spawn(R"({"position": [0, -0.5, 0], "components": {"BoxCollider": {"size": [20, 1, 20]}}})");
        guest = &NewGuestOf("punk");
        RunSeconds(0.3f);
        teeth = guest->Owner().GetComponentInChildren<TeethBreakerModule>();
        // A world position taken once, after the guest has stood for 0.3 s; it does not follow the
        // head afterwards.
        mouth = guest->Owner().Find("Body/**/Teeth/SpitForward")->Position();
    }

    void Blow(Vec3 point, Vec3 impulse) const {
        // The cooldown is ignored because the tests strike again without running a frame in
        // between.
        guest->GetModule<BodyReferencesModule>()->HeadHitReciever()->Hit(
            {.point = point, .impulse = impulse, .damage = 1, .ignoreCooldown = true});
    }
    static std::vector<Ref<ToothBreaked>> Loose() { return FindComponents<ToothBreaked>(); }

    Actor* guest = nullptr;
    Ref<TeethBreakerModule> teeth;
    Vec3 mouth;
};

TEST_F(TeethTest, AHardBlowToTheFaceKnocksOutTheNearestToothWhichFliesOutAndLiesOnTheFloor) {
    ASSERT_EQ(teeth->TeethLeft(), 4) << "every collider below is a tooth";
    const Vec3 cheek = mouth + Vec3(0.07f, 0.05f, 0);
    Blow(cheek, {-2.9f, 0, 0});
    EXPECT_EQ(teeth->TeethLeft(), 4) << "too soft";
    EXPECT_TRUE(Loose().empty());

    // Only the strength differs from the first blow, so the limit lies above 2.9 and no higher
    // than 3.
    Blow(cheek, {-3, 0, 0});
    EXPECT_EQ(teeth->TeethLeft(), 3);
    EXPECT_FALSE(teeth->Teeth()[3].Collider->Owner().IsActive()) << "the one on that side";
    ASSERT_EQ(Loose().size(), 1u);
    EXPECT_FALSE(Audio::Playing(AudioEventId::Of("sounds/body#tooth")).empty());
    const Ref<RigidBody> flying = Loose()[0]->GetComponent<RigidBody>();
    EXPECT_GT(flying->Velocity().z, 1) << "out of the mouth";
    EXPECT_GT(flying->Velocity().y, 0.3f) << "and up";

    RunSeconds(3);
    EXPECT_NEAR(flying->Position().y, 0.025f, 0.02f) << "it lies on the floor";
    EXPECT_GT(flying->Position().z, 0.3f) << "in front of the guest";
    EXPECT_TRUE(flying->IsSleeping());
}

TEST_F(TeethTest, ABlowRightOnTheTeethTakesAllThatItMeetsAndOneOnTheBackOfTheHeadNone) {
    Blow(mouth + Vec3(0, 0.15f, -0.2f), {0, 0, 8});
    EXPECT_EQ(teeth->TeethLeft(), 4) << "the back of the head";
    teeth->BreakAllTeeth(mouth + Vec3(0, 0.3f, 0), {});
    EXPECT_EQ(teeth->TeethLeft(), 4) << "far from the mouth";

    // On the right-hand tooth: it, and the next one 1.4 cm further, but not those 2.8 and 4.2 cm off.
    Blow(mouth + Vec3(0.03f, 0, -0.03f), {0, 0, -5});
    EXPECT_EQ(teeth->TeethLeft(), 2);
    EXPECT_EQ(Loose().size(), 2u);
    // This takes the two that remain, so the last blow finds an empty mouth and the loose ones
    // stay at 4.
    teeth->BreakAllTeeth(mouth, {});
    EXPECT_EQ(teeth->TeethLeft(), 0);
    Blow(mouth, {0, 0, -5});
    EXPECT_EQ(Loose().size(), 4u) << "none left to lose";
}

}  // namespace
}  // namespace fernwick
