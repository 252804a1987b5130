#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Time.h"
#include "game/actors/body/BodyTest.h"
#include "game/actors/body/hits/HitReciever.h"
#include "game/actors/body/ragdoll/ActorRagdollKinematicModule.h"
#include "game/actors/body/ragdoll/SceneryClearance.h"
#include "game/actors/references/RagdollHitReciever.h"
#include "game/core/PhysicsLayers.h"
#include "game/grab/hand/GrabHistory.h"
#include "game/grab/pickups/Pickup.h"
#include "support/AllocationCounter.h"

namespace fernwick::test {
namespace {

class KnockoutTest : public BodyTest {
protected:
    KnockoutTest() : figure(SpawnFigure()), states(StatesOf(figure)), ragdoll(RagdollOf(figure)) {}

    Ref<HitReciever> Receiver(std::string_view bone) const {
        return figure.Find(fmt::format("Ragdoll/{}", bone))->GetComponent<HitReciever>();
    }
    /// Something of that mass to break on a guest.
    static SceneObject& Bottle(float mass = 1) {
        return Spawn(fmt::format(R"({{"components": {{"RigidBody": {{"mass": {}, "kinematic": true}}}}}})", mass));
    }
    /// Something of that mass, broken on that bone.
    void BreakOn(std::string_view bone, float mass, bool byPlayer = true) const {
        Receiver(bone)->Hit({.gameObject = Bottle(mass),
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
    int warnings = 0;
    const LogListener listener([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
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
    EXPECT_EQ(warnings, 0) << "a break brings no damage, and that is no fault";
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

// Standing, his thighs and hips are found by a shot's ray but shove nothing: a stool pushed into them stays where it
// was put. Down, they are limbs like the rest, and the stool is pushed off them as the body falls onto the floor.
TEST_F(KnockoutTest, AStandingGuestsThighsAreFoundByAShotButPushNothingUntilHeFalls) {
    const SceneObject& thigh = *figure.Find("Ragdoll/LeftUpperLegBody");
    const Vec3 aim = thigh.Position() + thigh.Up() * 0.2f;
    const std::optional<RaycastHit> shot =
        Physics::Raycast(Ray(aim + Vec3(0, 0, 2), Vector::Back), 3, LayerMask::Of(PhysicsLayers::ActorBodies));
    ASSERT_TRUE(shot);
    EXPECT_EQ(&shot->collider->Owner(), &thigh);

    RigidBody& stool =
        *Spawn(
             fmt::format(R"({{"layer": "Pickups", "position": [{}, {}, {}], "components": {{"RigidBody": {{"mass": 5}},
        "BoxCollider": {{"size": [0.2, 0.2, 0.2]}}}}}})",
                         aim.x, aim.y, aim.z + 0.1f))
             .GetComponent<RigidBody>();
    stool.SetUseGravity(false);
    RunSeconds(0.5f);
    EXPECT_LT(Distance(stool.Position(), aim + Vec3(0, 0, 0.1f)), 0.01f) << "pushed by a standing guest's thigh";

    BreakOn("HeadBody", 1);
    ASSERT_TRUE(IsKnockedOut());
    RunSeconds(1.5f);
    EXPECT_GT(Distance(stool.Position(), aim + Vec3(0, 0, 0.1f)), 0.05f) << "met by the falling limbs";
    EXPECT_GT(LowestPoint(*ragdoll), -0.03f) << "lying on the floor, not in it";
}

TEST_F(KnockoutTest, AGuestWhoFallsForTheFirstTimeTakesNoNewMemory) {
    // Two others' falls leave what all share room enough, such as the physics world's lists and the hits' listener
    // lists that a fall changes as they are raised: what is left is the guest's own, the lists of his bones'
    // colliders, which are switched on only now, and those of the hits that the freezer hears while he is down.
    for (const Vec3& place : {Vec3(-3, 0, 0), Vec3(0, 0, 3)}) {
        SceneObject& other = SpawnFigure(place);
        RunFrames(10);
        const Ref<HitReciever> head = other.Find("Ragdoll/HeadBody")->GetComponent<HitReciever>();
        head->Hit({.gameObject = Bottle(),
                   .impactType = ImpactType::Breakable,
                   .point = head->Owner().Position(),
                   .ignoreCooldown = true,
                   .isPlayerCaused = true});
        RunFrames(3);
        StatesOf(other)->ChangeState(ActorStates::Idle);
        RunFrames(3);
    }
    const Ref<HitReciever> head = Receiver("HeadBody");
    const HitParam bottle{.gameObject = Bottle(),
                          .impactType = ImpactType::Breakable,
                          .point = head->Owner().Position(),
                          .ignoreCooldown = true,
                          .isPlayerCaused = true};
    const AllocationWatch watch;
    head->Hit(bottle);
    GetSystem<PhysicsSystem>().Sync();
    ASSERT_TRUE(IsKnockedOut());
    for (const Ref<ActorBone>& bone : ragdoll->Bones()) EXPECT_FALSE(bone->RigidBody()->IsKinematic());
    EXPECT_EQ(watch.Count(), 0u);
    watch.WriteFirst();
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

TEST_F(KnockoutTest, OnlyWhatThePlayerHeldHurtsWhenItFliesIntoTheHeadFastEnough) {
    std::vector<HitParam> hits;
    Receiver("HeadBody")->OnHit.Add(Receiver("HeadBody").Get(), [&](const HitParam& hit) { hits.push_back(hit); });
    const Vec3 head = figure.Find("Ragdoll/HeadBody/HeadCenter")->Position();
    const auto fling = [&](float speed, bool held) {
        SceneObject& ball = Spawn(
            R"({"layer": "Pickups", "tag": "HitSource", "components": {"RigidBody": {"mass": 0.3, "useGravity": false},
                                      "SphereCollider": {"radius": 0.05}, "Pickup": {}}})");
        ball.SetPosition(head + Vec3(0, 0, 0.6f));
        ball.GetComponent<RigidBody>()->SetVelocity({0, 0, -speed});
        if (held) Scenes::Services().Resolve<GrabHistory>()->ForceAddToHistory(*ball.GetComponent<Pickup>(), true);
        RunSeconds(0.5f);
        ball.Destroy();
        RunFrames(1);
    };
    fling(6, false);
    EXPECT_TRUE(hits.empty()) << "never held";
    fling(1.5f, true);
    EXPECT_TRUE(hits.empty()) << "too slow";
    fling(6, true);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(hits[0].isPlayerCaused);
    EXPECT_TRUE(hits[0].isThrownImpact);
    EXPECT_NEAR(Length(hits[0].impulse), 6, 0.5f) << "the speed at which they met";
}

/// Gets up at once, which is all that these tests need to see.
class GettingUpState final : public StateBase {
public:
    static void Describe(Schema<GettingUpState>& schema) { schema.Extends<StateBase>(); }
    ActorStates StateID() const override { return ActorStates::Standup; }

private:
    void OnStartState() override {}
};

class EndlessKnockoutTest : public BodyTest {};

TEST_F(EndlessKnockoutTest, AGuestHeldDownStaysDownAndGetsUpInItsOwnTimeOnceLetGo) {
    SceneObject& figure =
        Spawn(R"({"prefab": "prefabs/figure", "children": {"States": {"components": {"GettingUpState": {}}}}})");
    RunSeconds(0.2f);
    const Ref<StateMachineModule> states = StatesOf(figure);
    const Ref<Actor> actor = figure.GetComponent<Actor>();
    states->ChangeState(ActorStates::Knockout);
    actor->SetTemp(ActorTempValues::EndlessKnockout, true);
    RunSeconds(12);
    EXPECT_TRUE(states->IsState(ActorStates::Knockout)) << "held down";

    actor->SetTemp(ActorTempValues::EndlessKnockout, false);
    RunSeconds(4.8f);
    EXPECT_TRUE(states->IsState(ActorStates::Knockout)) << "its time on the floor starts when it is let go";
    RunSeconds(0.4f);
    EXPECT_TRUE(states->IsState(ActorStates::Standup));
}

/// A slab of the scenery that the guest's left leg is laid through as he goes limp, and the face of it on his side.
struct Slab {
    const char* what;
    Vec3 centre, size;
    Vec3 face;    ///< The outward normal of the face that looks at the hips.
    bool legOut;  ///< The leg laid out before him, as a guest getting up off a low seat lays it, or left hanging.
};

class LimbsThroughTheSceneryTest : public KnockoutTest, public ::testing::WithParamInterface<Slab> {};

TEST_P(LimbsThroughTheSceneryTest, ALimbLaidThroughItComesBackToTheHipsSideAsHeGoesLimp) {
    const Slab& slab = GetParam();
    Spawn(fmt::format(R"({{"position": [{}, {}, {}], "components": {{"BoxCollider": {{"size": [{}, {}, {}]}}}}}})",
                      slab.centre.x, slab.centre.y, slab.centre.z, slab.size.x, slab.size.y, slab.size.z));
    const SceneObject& hip = *figure.Find("Ragdoll/LeftUpperLegBody");
    const Vec3 joint = hip.Position();
    // Swung out about the hip to lie level before him.
    const Quat out = slab.legOut ? AngleAxis(-90, Vector::Right) : Quat();
    for (const char* name : {"LeftUpperLegBody", "LeftLowerLegBody", "LeftFootBody"}) {
        SceneObject& limb = *figure.Find(fmt::format("Ragdoll/{}", name));
        const Pose pose = {joint + out * (limb.Position() - joint), out * limb.Rotation()};
        limb.SetWorldPose(pose);
        limb.GetComponent<RigidBody>()->Teleport(pose);
    }
    const Vec3 near = slab.centre + slab.face * (Dot(slab.size, Abs(slab.face)) / 2);
    const auto side = [&](const SceneObject& limb) {
        const Ref<Collider> capsule = limb.GetComponent<Collider>();
        return Dot(capsule->WorldBounds().center - near, slab.face);
    };
    ASSERT_GT(side(hip), 0) << slab.what;
    ASSERT_LT(side(*figure.Find("Ragdoll/LeftFootBody")), 0) << slab.what << ": the foot is laid beyond it";

    states->ChangeState(ActorStates::Knockout);
    RunSeconds(3);
    for (const Ref<ActorBone>& bone : ragdoll->Bones()) {
        EXPECT_GT(side(bone->Owner()), 0) << slab.what << ": " << bone->Owner().Name() << " lies on the hips' side";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Slabs, LimbsThroughTheSceneryTest,
    ::testing::Values(
        // The wall behind a low seat: the shin's middle in it and the foot beyond, as the hookah's sofa laid them.
        Slab{"a wall with the shin in it", {0, 1, 0.5f}, {3, 2, 0.16f}, {0, 0, -1}, true},
        // A thin floor between the shins and the feet of a guest standing through it.
        Slab{"a floor between shin and foot", {0, 0.16f, 0}, {3, 0.06f, 3}, {0, 1, 0}, false}),
    [](const ::testing::TestParamInfo<Slab>& info) {
        std::string name = info.param.what;
        std::ranges::replace(name, ' ', '_');
        return name;
    });

TEST_F(KnockoutTest, AFootWhoseToeIsUnderABoothsFrontGoesLimpOutOfItAndRestsOnTheFloor) {
    // A booth's base standing on the floor before him, its front a couple of centimetres past the middle of his left
    // foot, so that the toe lies under it: the foot's middle is clear of the booth and of the floor, its toe is not.
    const SceneObject& foot = *figure.Find("Ragdoll/LeftFootBody");
    const Bounds shoe = foot.GetComponent<Collider>()->WorldBounds();
    const float front = shoe.center.z + 0.02f;
    ASSERT_GT(shoe.Max().z, front + 0.08f) << "the toe reaches well under it";
    Spawn(fmt::format(R"({{"position": [0, 0.235, {}], "components": {{"BoxCollider": {{"size": [2, 0.47, 0.84]}}}}}})",
                      front + 0.42f));
    ASSERT_FALSE(InScenery(foot.GetComponent<RigidBody>()->WorldCenterOfMass()));

    states->ChangeState(ActorStates::Knockout);
    RunSeconds(3);
    for (const Ref<ActorBone>& bone : ragdoll->Bones()) {
        for (const Ref<Collider>& collider : bone->Colliders()) {
            const Bounds at = collider->WorldBounds();
            EXPECT_FALSE(InScenery(at.center)) << bone->Owner().Name();
            // Resting on the floor, a limb may press into it a little; the foot caught under the booth went 9 cm in.
            EXPECT_GT(at.Min().y, -0.01f) << bone->Owner().Name() << " lies in the floor";
        }
    }
}

TEST_F(BodyTest, ALineGoesThroughTheSceneryOnlyInAtOneFaceAndOutAtTheOneBehind) {
    // A shelf half a metre deep, high and wide, its top a metre up, and a second one a metre along.
    for (const float x : {0.0f, 1.0f})
        Spawn(fmt::format(
            R"({{"position": [{}, 0.75, 0], "components": {{"BoxCollider": {{"size": [0.5, 0.5, 0.5]}}}}}})", x));
    const struct {
        const char* what;
        Vec3 from, to;
        bool through;
    } lines[] = {
        {"across it", {-0.5f, 0.75f, 0}, {0.4f, 0.75f, 0}, true},
        {"down through it", {0, 1.2f, 0}, {0.1f, 0.3f, 0.1f}, true},
        {"over its edge, in at the top and out at the side", {0, 1.1f, 0}, {-0.4f, 0.85f, 0}, false},
        {"into it", {-0.5f, 0.75f, 0}, {0, 0.75f, 0}, false},
        {"past it", {-0.5f, 1.2f, 0}, {0.4f, 1.2f, 0}, false},
        {"from between the two, out past the second", {0.5f, 0.75f, 0.4f}, {1.4f, 0.75f, 0.4f}, false},
        {"over the gap between the two, in at the first and out at the second",
         {-0.4f, 0.75f, 0},
         {1.4f, 0.75f, 0},
         false},
    };
    for (const auto& line : lines) EXPECT_EQ(SceneryThrough(line.from, line.to), line.through) << line.what;
}

TEST_F(BodyTest, ALimbWhoseMiddleIsInAWallComesBackWholeToTheNearSide) {
    // A wall whose near face looks west at x -0.1, and a chest hung down along it from a hand just short of it: the
    // bone starts a hand's breadth short of the wall, and its box, and so its middle, reach into it.
    Spawn(R"({"position": [0, 1, 0], "components": {"BoxCollider": {"size": [0.2, 3, 3]}}})");
    const SceneObject& hung = Spawn(R"({"position": [-0.25, 1, 0], "components": {
        "RigidBody": {"useGravity": false, "detectCollisions": false},
        "BoxCollider": {"center": [0.2, 0, 0], "size": [0.2, 0.3, 0.3]}}})");
    const Ref<RigidBody> chest = hung.GetComponent<RigidBody>();
    ASSERT_GT(chest->WorldCenterOfMass().x, -0.1f);
    BringBackFromScenery({-1, 1.5f, 0}, *chest, 0.1f);
    EXPECT_LT(chest->WorldCenterOfMass().x, -0.2f) << "its whole box on the near side";
}

TEST_F(BodyTest, AShapeIsInTheSceneryByAnEndOfItsCoreNotWhereItOnlyPressesIn) {
    // A block half a metre across on the floor, its west face at x 0.75 and its south face at z -0.25; each limb is a
    // body of its own, lying level a quarter of a metre up unless it lies on the floor.
    Spawn(R"({"position": [1, 0.25, 0], "components": {"BoxCollider": {"size": [0.5, 0.5, 0.5]}}})");
    constexpr const char* Arm = R"("CapsuleCollider": {"radius": 0.05, "height": 0.4, "axis": "X"})";
    constexpr const char* Foot = R"("BoxCollider": {"size": [0.1, 0.08, 0.27]})";
    const struct {
        const char* what;
        const char* shape;
        Vec3 at;
        float turn;  ///< Degrees about the upright.
        bool in;
    } limbs[] = {
        {"an arm pressed 3 cm into the floor", Arm, {0, 0.02f, 0}, 0, false},
        {"an arm whose round end is 4 cm into the block", Arm, {0.59f, 0.25f, 0}, 0, false},
        {"an arm whose end is 8 cm into the block, its rod 3 cm", Arm, {0.63f, 0.25f, 0}, 0, true},
        {"that arm turned to lie along the block's face", Arm, {0.63f, 0.25f, 0}, 90, false},
        {"a foot whose toe is 8 cm into the block", Foot, {1, 0.25f, -0.305f}, 0, true},
        {"that foot turned to lie along the block's face", Foot, {1, 0.25f, -0.305f}, 90, false},
    };
    for (const auto& limb : limbs) {
        const SceneObject& body = Spawn(fmt::format(
            R"({{"position": [{}, {}, {}], "rotation": [0, {}, 0], "components": {{"RigidBody": {{"kinematic": true}}, {}}}}})",
            limb.at.x, limb.at.y, limb.at.z, limb.turn, limb.shape));
        const Ref<Collider> shape = body.GetComponent<Collider>();
        ASSERT_FALSE(InScenery(shape->WorldBounds().center)) << limb.what << ": its middle is clear";
        EXPECT_EQ(std::ranges::any_of(CoreEnds(*shape), InScenery), limb.in) << limb.what;
    }
}

TEST_F(BodyTest, OnlyTheSceneryWithinABoxComesNearIt) {
    // A shelf as above; a loose crate, a trigger and a piece on a layer that limbs pass through, each a metre apart.
    Spawn(R"({"position": [0, 0.75, 0], "components": {"BoxCollider": {"size": [0.5, 0.5, 0.5]}}})");
    Spawn(R"({"position": [2, 0.75, 0], "components": {"RigidBody": {}, "BoxCollider": {"size": [0.5, 0.5, 0.5]}}})");
    Spawn(R"({"position": [3, 0.75, 0], "components": {"BoxCollider": {"size": [0.5, 0.5, 0.5], "isTrigger": true}}})");
    Spawn(
        R"({"position": [4, 0.75, 0], "layer": "Pickups", "components": {"BoxCollider": {"size": [0.5, 0.5, 0.5]}}})");
    const struct {
        const char* what;
        Vec3 low, high;
        bool near;
    } boxes[] = {
        {"round a point inside the shelf", {0, 0.75f, 0}, {0, 0.75f, 0}, true},
        {"touching its side", {-0.8f, 0.6f, -0.1f}, {-0.25f, 0.9f, 0.1f}, true},
        {"a few centimetres off its side", {-0.8f, 0.6f, -0.1f}, {-0.3f, 0.9f, 0.1f}, false},
        {"above it", {-0.2f, 1.1f, -0.2f}, {0.2f, 1.6f, 0.2f}, false},
        {"round the crate alone", {1.6f, 0.3f, -0.4f}, {2.4f, 1.2f, 0.4f}, false},
        {"round the trigger alone", {2.6f, 0.3f, -0.4f}, {3.4f, 1.2f, 0.4f}, false},
        {"round the piece on another layer alone", {3.6f, 0.3f, -0.4f}, {4.4f, 1.2f, 0.4f}, false},
        {"round all four", {-1, 0, -1}, {5, 2, 1}, true},
    };
    for (const auto& box : boxes) EXPECT_EQ(SceneryNear(Bounds::FromMinMax(box.low, box.high)), box.near) << box.what;
}

}  // namespace
}  // namespace fernwick::test
