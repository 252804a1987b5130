/*
 * Lands hits on a figure's ragdoll and checks what follows: the feedback and valid-hit events, the
 * tilt, the loss of health, the knockout and the punch count. Most tests go through Hit, which
 * hands a HitParam straight to one bone's receiver, with no collision or ray behind it. Events,
 * health and state are read at once, while the tilt and the regrowth need time to run first. The
 * punch volume is checked as plain arithmetic, and the last test turns guns and fire on a bare
 * receiver of its own.
 */
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Query.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/BodyTest.h"
#include "game/actors/body/health/FightTarget.h"
#include "game/actors/body/health/HealthContainer.h"
#include "game/actors/body/hits/HitReciever.h"
#include "game/actors/body/hits/HitTrackingModule.h"
#include "game/actors/body/punch/RagdollPunchCounter.h"
#include "game/actors/body/punch/RagdollPunchSound.h"
#include "game/player/damage/IGun.h"

namespace fernwick::test {
namespace {

class HitTrackingTest : public BodyTest {
protected:
    HitTrackingTest() : figure(SpawnFigure()), tracking(*figure.Find("Ragdoll")->GetComponent<HitTrackingModule>()) {
        tracking.OnHitFeedback.Add(&tracking, [&] { heard += "feedback "; });
        tracking.OnValidHit.Add(&tracking, [&] { heard += "valid "; });
    }

    void Hit(std::string_view bone, HitParam hit) const {
        figure.Find(fmt::format("Ragdoll/{}", bone))->GetComponent<HitReciever>()->Hit(hit);
    }
    // The tests read the weight of animator layer 3 as the strength of the tilt.
    float Tilt() const { return figure.Find("Body")->GetComponent<AnimatorModule>()->GetCurrentLayerWeight(3); }
    Vec3 HeadCenter() const { return figure.Find("Ragdoll/HeadBody/HeadCenter")->Position(); }

    // Has to stay declared before tracking, which is looked up through it: members are initialised
    // in the order of their declaration.
    SceneObject& figure;
    HitTrackingModule& tracking;
    // Each event appends its own word, so this shows the order of the events as well as their
    // number.
    std::string heard;
};

TEST_F(HitTrackingTest, ABlowTiltsTheGuestAndIsToldOfButOnlyWithDamage) {
    Hit("SpineBody", {.impactType = ImpactType::ActorCollision, .point = {0, 1.2f, 0.2f}, .ignoreCooldown = true});
    EXPECT_EQ(heard, "") << "no damage, nothing";

    Hit("SpineBody", {.impactType = ImpactType::ActorCollision,
                      .point = {0, 1.2f, 0.2f},
                      .impulse = {0, 0, -5},
                      .damage = 12,
                      .ignoreCooldown = true,
                      .isPlayerCaused = true});
    EXPECT_EQ(heard, "feedback valid ");
    RunSeconds(0.1f);
    EXPECT_NEAR(Tilt(), 0.6f, 0.05f) << "half way to the full tilt, for half the impulse";
    RunSeconds(0.5f);
    EXPECT_EQ(Tilt(), 0) << "and back";
    EXPECT_FALSE(StatesOf(figure)->IsState(ActorStates::Knockout)) << "a blow alone knocks nobody out";

    tracking.SetEventImmune(true);
    Hit("SpineBody",
        {.impactType = ImpactType::ActorCollision, .impulse = {0, 0, -5}, .damage = 12, .ignoreCooldown = true});
    // The string was not cleared, so its first two words belong to the earlier blow and this one
    // added a single "feedback".
    EXPECT_EQ(heard, "feedback valid feedback ") << "an immune guest only shows it";
}

TEST_F(HitTrackingTest, AShotOnTheHeadKnocksOutAndNothingTouchesAGuestThatIsDown) {
    // This shot and the next differ in where they land: 0.25 m in front of the head's centre does
    // not count as a head shot although the head's receiver was given it, and 0.15 m does, so the
    // limit lies between the two.
    Hit("HeadBody", {.impactType = ImpactType::Gun,
                     .point = HeadCenter() + Vec3(0, 0, 0.25f),
                     .impulse = {0, 0, -4},
                     .damage = 5,
                     .ignoreCooldown = true});
    EXPECT_FALSE(StatesOf(figure)->IsState(ActorStates::Knockout)) << "past the head";
    Hit("HeadBody", {.impactType = ImpactType::Gun,
                     .point = HeadCenter() + Vec3(0, 0, 0.15f),
                     .impulse = {0, 0, -4},
                     .damage = 5,
                     .ignoreCooldown = true,
                     .isPlayerCaused = true});
    EXPECT_TRUE(StatesOf(figure)->IsState(ActorStates::Knockout));
    EXPECT_TRUE(figure.GetComponent<Actor>()->GetTemp<bool>(ActorTempValues::IsPlayerCausedKnockout));
    // The shots above have left their words here; once they are gone, silence means that the next
    // blow brings not even feedback.
    heard.clear();
    Hit("SpineBody",
        {.impactType = ImpactType::ActorCollision, .impulse = {0, 0, -5}, .damage = 12, .ignoreCooldown = true});
    EXPECT_EQ(heard, "");
}

TEST_F(HitTrackingTest, TheTiltLeansAwayFromTheBlowAndTheOtherWayBelowTheChest) {
    // The figure faces +Z, with its head at 1.38 m.
    struct Case {
        Vec3 push;
        float height, direction;
    };
    Animator& animator = *figure.Find("Body")->GetComponent<AnimatorModule>()->Animator();
    // The expected values fit an angle from +Z in half turns: a push along +Z gives 0, along +X
    // 0.5 and along -Z 1. At 0.8 m the push counts as reversed, so -Z gives 0 and +Z gives -1,
    // which points the same way as 1. Five blows of 5 take 25 of the guest's 30 health, so the
    // table ends before it is worn out.
    for (const Case& c : {Case{{0, 0, -5}, 1.2f, 1}, Case{{0, 0, -5}, 0.8f, 0}, Case{{0, 0, 5}, 1.2f, 0},
                          Case{{0, 0, 5}, 0.8f, -1}, Case{{5, 0, 0}, 1.2f, 0.5f}}) {
        Hit("SpineBody", {.point = {0, c.height, 0.2f}, .impulse = c.push, .damage = 5, .ignoreCooldown = true});
        // The first test saw the tilt gone after the same 0.6 s, so no case starts in the lean of
        // the one before.
        RunSeconds(0.6f);
        EXPECT_NEAR(animator.GetFloat(826826890), c.direction, 1e-4f) << c.push.x << c.push.z << " at " << c.height;
    }
}

TEST_F(HitTrackingTest, BlowsWearAGuestDownUntilItFallsAndTheFallHealsIt) {
    HealthContainer& health = *figure.GetComponent<HealthContainer>();
    const auto punch = [&](ImpactType type) {
        Hit("SpineBody", {.impactType = type,
                          .point = {0, 1.2f, 0.2f},
                          .impulse = {0, 0, -10},
                          .damage = 12,
                          .ignoreCooldown = true,
                          .isPlayerCaused = true});
    };
    // Health starts at 30, so two blows of 12 leave 6.
    punch(ImpactType::ActorCollision);
    punch(ImpactType::ActorCollision);
    EXPECT_EQ(health.CurrentHealth(), 6);
    EXPECT_FALSE(StatesOf(figure)->IsState(ActorStates::Knockout));
    // 12 from the remaining 6 stops at 0. Empty health alone does not fell the guest: the kind of
    // blow has to be one that knocks out.
    punch(ImpactType::KreoGun);
    EXPECT_EQ(health.CurrentHealth(), 0);
    EXPECT_FALSE(StatesOf(figure)->IsState(ActorStates::Knockout)) << "not a kind of blow that knocks out";
    punch(ImpactType::ActorCollision);
    EXPECT_TRUE(StatesOf(figure)->IsState(ActorStates::Knockout)) << "the next that does";
    // The fall itself fills the health up again, so this reads 30 and not 0.
    EXPECT_EQ(health.CurrentHealth(), 30);
    RunFrames(3);
    EXPECT_LT(RagdollOf(figure)->RootBone()->Velocity().z, -0.25f) << "sent the way the blow went";
}

TEST_F(HitTrackingTest, HealthGrowsBackAfterAPauseButNotFromNothing) {
    HealthContainer& health = *figure.GetComponent<HealthContainer>();
    FightTarget& target = *figure.GetComponent<FightTarget>();
    int deaths = 0;
    health.OnKilled.Add(&health, [&] { ++deaths; });
    target.TakeDamage(10);
    RunSeconds(1.5f);
    EXPECT_EQ(health.CurrentHealth(), 20) << "still within the pause";
    RunSeconds(1.5f);
    // The pause lasted at least 1.5 s and some 3 points are back after 3 s, so they return at
    // about 2 a second or faster.
    EXPECT_NEAR(health.CurrentHealth(), 23, 0.2f);
    // 40 is more than the 23 or so that are left and kills; the 5 after it lands on empty health
    // and must not raise the event a second time.
    target.TakeDamage(40);
    target.TakeDamage(5);
    RunSeconds(4);
    EXPECT_EQ(health.CurrentHealth(), 0) << "it is killed once, and stays so until it is reset";
    EXPECT_EQ(deaths, 1);
}

TEST(PunchSoundTest, APunchIsSilentAtItsTriggerAndFullAtTheLargestImpulse) {
    struct Case {
        float impulse, trigger, maxImpulse, volume;
    };
    // Volume climbs in a straight line from the trigger to the largest impulse: (6 - 2) / (10 - 2)
    // = 0.5, held to 0 below and 1 above. With both at 3 there is no range to divide by, and the
    // step is expected at the trigger itself: 3 is full, 2 is silent.
    for (const Case& c : {Case{2, 2, 10, 0}, Case{6, 2, 10, 0.5f}, Case{12, 2, 10, 1}, Case{1, 2, 10, 0},
                          Case{3, 3, 3, 1}, Case{2, 3, 3, 0}}) {
        EXPECT_EQ(
            RagdollPunchSound::VolumeOf({.impulse = {c.impulse, 0, 0}, .impulseTrigger = c.trigger}, c.maxImpulse),
            c.volume)
            << c.impulse << " " << c.trigger << " " << c.maxImpulse;
    }
}

TEST_F(HitTrackingTest, AnIdleCombatantGetsAngryAtMostFourTimesAndAgainAfterAChangeOfState) {
    RagdollPunchCounter& counter = *figure.Find("Ragdoll")->GetComponent<RagdollPunchCounter>();
    const auto punch = [&](float strength) { Hit("SpineBody", {.impulse = {strength, 0, 0}, .ignoreCooldown = true}); };
    // Just short of 2, the least strength that the loop below expects to count.
    punch(1.99f);
    EXPECT_EQ(counter.HitCount(), 0);
    for (int i = 0; i < 5; ++i) punch(2);
    // Five punches stop at four. A figure that is no combatant counts none, so the check holds for
    // either kind.
    EXPECT_EQ(counter.HitCount(), counter.IsCombatant() ? 4 : 0);
    StatesOf(figure)->ChangeState(ActorStates::Knockout);
    EXPECT_EQ(counter.HitCount(), 0);
    // Well above the least strength, so only the state can keep it from counting.
    punch(5);
    EXPECT_EQ(counter.HitCount(), 0) << "only while idle";
}

TEST_F(HitTrackingTest, WhatTheContentHangsOnAReceiverGoesOffAfterEachHitAndOnlyOnAHit) {
    struct Gun final : IGun {
        SceneObject& GunObject() const override { return *object; }
        GunType GetGunType() const override { return type; }
        float Damage() const override { return 3; }
        // GunObject dereferences this, so it must be set before the gun is handed to a receiver.
        SceneObject* object = nullptr;
        GunType type = GunType::None;
    };
    // The event is wired in the scene data to destroy the Lamp child, so a missing lamp proves
    // that the wired action ran, apart from the listeners added in code.
    const auto wiredReceiver = [&] {
        return Spawn(R"({"components": {"HitReciever": {"hitEvent": ["Lamp:Destroy"]}}, "children": {"Lamp": {}}})")
            .GetComponent<HitReciever>();
    };
    std::string order;
    const auto listen = [&](HitReciever& receiver) {
        receiver.OnHit.Add(&receiver, [&](const HitParam&) { order += "hit "; });
        receiver.HitEvent.Add(&receiver, [&] { order += "hook; "; });
    };

    Ref<HitReciever> receiver = wiredReceiver();
    listen(*receiver);
    Gun gun;
    gun.object = &receiver->Owner();
    gun.type = GunType::KreoGun;
    receiver->GunAffect(gun, RaycastHit{}, 5, Vector::Forward);
    gun.type = GunType::FireGun;
    receiver->GunAffect(gun, RaycastHit{}, 5, Vector::Forward);
    RunFrames(1);
    EXPECT_EQ(order, "");
    EXPECT_TRUE(receiver->Owner().Find("Lamp")) << "the freeze ray and the flame gun land no blow";

    gun.type = GunType::Pistol;
    receiver->GunAffect(gun, RaycastHit{}, 5, Vector::Forward);
    RunFrames(1);
    EXPECT_EQ(order, "hit hook; ");
    EXPECT_FALSE(receiver->Owner().Find("Lamp")) << "a shot";

    // The shot used up the first receiver's lamp, so the burn needs a fresh one. The order string
    // runs on, which is why two pairs are expected below.
    receiver = wiredReceiver();
    listen(*receiver);
    receiver->FireAffect(2);
    RunFrames(1);
    EXPECT_EQ(order, "hit hook; hit hook; ");
    EXPECT_FALSE(receiver->Owner().Find("Lamp")) << "a burn";
}

}  // namespace
}  // namespace fernwick::test
