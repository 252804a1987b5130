#include "engine/scene/Time.h"
#include "game/actors/body/BodyTest.h"
#include "game/actors/body/hits/HitReciever.h"
#include "game/actors/body/hits/RagdollHitReciever.h"
#include "game/actors/body/ragdoll/ActorRagdollKinematicModule.h"

namespace fernwick::test {
namespace {

class KnockoutTest : public BodyTest {
protected:
    KnockoutTest() : figure(SpawnFigure()), states(StatesOf(figure)), ragdoll(RagdollOf(figure)) {}

    Ref<HitReciever> Receiver(std::string_view bone) const {
        return figure.Find(fmt::format("Ragdoll/{}", bone))->GetComponent<HitReciever>();
    }
    /// Something of that mass, broken on that bone.
    void BreakOn(std::string_view bone, float mass, bool byPlayer = true) const {
        SceneObject& bottle =
            Spawn(fmt::format(R"({{"components": {{"RigidBody": {{"mass": {}, "kinematic": true}}}}}})", mass));
        Receiver(bone)->Hit({.gameObject = bottle,
                             .impactType = ImpactType::Breakable,
                             .point = Receiver(bone)->Owner().Position(),
                             .ignoreCooldown = true,
                             .isPlayerCaused = byPlayer});
    }
    bool IsKnockedOut() const { return states->IsState(ActorStates::Knockout); }
    Ref<ActorRagdollKinematicModule> Freezer() const {
        return figure.Find("Ragdoll")->GetComponent<ActorRagdollKinematicModule>();
    }

    SceneObject& figure;
    Ref<StateMachineModule> states;
    Ref<RagdollModule> ragdoll;
};

TEST_F(KnockoutTest, ABottleBrokenOnTheHeadKnocksTheGuestOutButOnTheBodyOnlyAHeavyOne) {
    BreakOn("SpineBody", 1);
    BreakOn("HeadBody", 1, false);
    EXPECT_FALSE(IsKnockedOut()) << "a light one on the chest, or one that the player did not break";

    BreakOn("HeadBody", 1);
    EXPECT_TRUE(IsKnockedOut());
    EXPECT_TRUE(ragdoll->IsRagdoll());
    EXPECT_TRUE(figure.GetComponent<Actor>()->GetTemp<bool>(ActorTempValues::IsPlayerCausedKnockout));
    EXPECT_EQ(figure.GetComponent<Actor>()->GetTemp<int>(ActorTempValues::KnockoutsCount), 1);
    for (const Ref<ActorBone>& bone : ragdoll->Bones()) EXPECT_EQ(bone->Owner().Tag(), "HitSource");

    states->ChangeState(ActorStates::Idle);
    EXPECT_FALSE(ragdoll->IsRagdoll());
    BreakOn("LeftUpperLegBody", 2);
    EXPECT_TRUE(IsKnockedOut());
}

TEST_F(KnockoutTest, TheBodyFreezesWhereItLiesOnceAtRestAndAHitThawsItAndPushesItAway) {
    BreakOn("HeadBody", 1);
    const float start = Time::Now();
    ASSERT_TRUE(RunUntil([&] { return Freezer()->IsFrozen(); }, 5));
    EXPECT_GE(Time::Now() - start, 0.5f);
    for (const Ref<ActorBone>& bone : ragdoll->Bones()) EXPECT_TRUE(bone->RigidBody()->IsKinematic());
    const Vec3 lying = ragdoll->RootBone()->Position();
    RunSeconds(1);
    EXPECT_EQ(ragdoll->RootBone()->Position(), lying);

    // A kick from the side of the hips.
    const Vec3 kick = lying + Vec3(-0.3f, 0, 0);
    Receiver("HipsBody")
        ->Hit({.impactType = ImpactType::ActorCollision, .point = kick, .impulse = {5, 0, 0}, .ignoreCooldown = true});
    EXPECT_FALSE(Freezer()->IsFrozen());
    RunFrames(2);
    for (const Ref<ActorBone>& bone : ragdoll->Bones()) {
        const Vec3 away = bone->RigidBody()->Position() - kick;
        if (Length(away) < 0.5f) {
            EXPECT_GT(Dot(bone->RigidBody()->Velocity(), away), 0) << bone->Owner().Name();
        }
    }
    EXPECT_TRUE(RunUntil([&] { return Freezer()->IsFrozen(); }, 5)) << "and settles again";

    Freezer()->DisableFreezing();
    EXPECT_FALSE(ragdoll->RootBone()->IsKinematic());
    RunSeconds(2);
    EXPECT_FALSE(Freezer()->IsFrozen());
    Freezer()->EnableFreezing();
    EXPECT_TRUE(RunUntil([&] { return Freezer()->IsFrozen(); }, 3));
}

TEST_F(KnockoutTest, ARegionCountsOnlyHitsThatDoNotCrowdTheLast) {
    int heard = 0;
    const Ref<RagdollHitReciever> body = figure.Find("Ragdoll")->GetComponents<RagdollHitReciever>().at(1);
    body->OnHit.Add(body.Get(), [&] { ++heard; });
    Receiver("SpineBody")->Hit({});
    Receiver("LeftHandBody")->Hit({});
    EXPECT_EQ(heard, 1) << "the second came within 0.2 s";
    Receiver("LeftHandBody")->Hit({.ignoreCooldown = true});
    RunSeconds(0.25f);
    Receiver("LeftHandBody")->Hit({});
    EXPECT_EQ(heard, 3);
}

}  // namespace
}  // namespace fernwick::test
