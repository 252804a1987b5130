/*
 * Breaks a small vase in a scene without a floor and follows what happens to the whole and to its
 * two parts. A break hides the whole, sets the parts flying and later cleans up those that may go;
 * Repair undoes this at any stage. The tests cover the order of the announcements, repeated breaks
 * and repairs, allocations, and the causes of a break: guns, collisions and an overloaded joint.
 * Positions and speeds are chosen so that plain numbers tell the outcomes apart.
 */
#include "engine/scene/Scenes.h"
#include "game/grab/HandScene.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/TestGun.h"
#include "game/player/damage/HitParam.h"
#include "game/props/breakables/BreakOnCollision.h"
#include "game/props/breakables/Breakable.h"
#include "game/props/breakables/RefreshOnBreakPickup.h"
#include "game/props/breakables/UnbreakableTag.h"
#include "support/AllocationCounter.h"
#include "support/EngineTest.h"
#include "support/Near.h"

namespace fernwick {
namespace {

using namespace engine::test;

// Takes itself out of the host's list when it is unconnected. A break therefore has its list
// shrink while it is working through it, and three darts show whether one gets skipped.
struct StuckDart final : Component, IConnectable {
    static void Describe(Schema<StuckDart>& schema) { schema.NoSettings(); }
    void Unconnect() override { std::erase(host->Connectables(), Ref<IConnectable>(this)); }

    Ref<Breakable> host;
};

// Keeps the hits it receives, so that a test can check both their number and their contents.
struct SoreHead final : Component, IHitReceiver {
    static void Describe(Schema<SoreHead>& schema) { schema.NoSettings(); }
    void Hit(const HitParam& hit) override { hits.push_back(hit); }

    std::vector<HitParam> hits;
};

class BreakableTest : public EngineTest {
protected:
    // The scene installs the breakables logic, which a test below resolves to hear breaks from all
    // breakables. Without a floor, nothing but the break itself moves or stops the parts.
    BreakableTest() {
        WriteContent("scenes/yard.json", HandScene(R"("BreakablesLogicInstaller": {})", {}, Floor::None));
        Scenes::LoadNow("yard");
    }

    /// Weightless, with two overlapping parts; only "Left" is cleaned up.
    static Breakable& Vase(std::string_view moreComponents = "") {
        // More components are spliced in before "Breakable", so the argument must end with a
        // comma. The parts' centres are 0.04 apart while their radii are 0.06 for Left, doubled by
        // its scale, and 0.03 for Right, so they start inside each other. The scale of 2 also lets
        // a test tell a restored part from one reset to 1.
        SceneObject& vase = Spawn(fmt::format(R"({{"position": [0, 1, 0], "components": {{
            "RigidBody": {{"mass": 1, "useGravity": false}}, "SphereCollider": {{"radius": 0.1}}, {0}
            "Breakable": {{"breakablesParent": "Parts", "deactivatePatsOnBreak": true,
                           "nonDeactivateParts": ["Parts/Right"]}}}},
            "children": {{"Parts": {{"children": {{
                "Left": {{"position": [-0.02, 0, 0], "scale": 2, "active": false, "components": {1}}},
                "Right": {{"position": [0.02, 0, 0], "active": false, "components": {1}}}}}}}}}}})",
                                              moreComponents, PartComponents));
        RunFrames(2);
        return *vase.GetComponent<Breakable>();
    }

    // The parts come in the order of the children in the JSON, Left before Right.
    static SceneObject& Left(const Breakable& vase) { return vase.BreakableParts()[0]->Owner(); }
    static SceneObject& Right(const Breakable& vase) { return vase.BreakableParts()[1]->Owner(); }

    static constexpr std::string_view PartComponents =
        R"({"RigidBody": {"mass": 0.1, "useGravity": false}, "SphereCollider": {"radius": 0.03}})";
};

TEST_F(BreakableTest, ABreakSwapsTheWholeForItsPartsAndTellsEveryoneOnce) {
    Breakable& vase = Vase();
    for (int i = 0; i < 3; ++i) {
        StuckDart& dart = Spawn("{}").AddComponent<StuckDart>();
        dart.host = vase;
        vase.Connectables().push_back(dart);
    }
    std::string heard;
    // The whole must still be in its place when the break is announced. Had it already been moved
    // down to -50, this would log "late".
    vase.OnBreak.Add(&vase, [&] { heard += vase.Owner().Position().y == 1 ? "break " : "late "; });
    vase.OnBeginDisable.Add(&vase, [&] { heard += "disable"; });
    Scenes::Services().Resolve<BreakablesLogic>()->OnBreakableBroken.Add(&vase, [&] { heard += "hub "; });

    vase.SetCanBeBreaked(false);
    // While breaking is forbidden nothing is announced, so this call adds no word to the log.
    vase.Break({}, 10, 5);
    EXPECT_FALSE(vase.IsBreaked());

    vase.SetCanBeBreaked(true);
    vase.Break({0, 1, 0}, 5, 1);
    // The second break finds the vase broken and must stay silent.
    vase.Break();
    EXPECT_EQ(heard, "break hub disable");
    EXPECT_TRUE(vase.Connectables().empty());
    EXPECT_FALSE(vase.Owner().IsActive());
    EXPECT_EQ(vase.Owner().Position().y, -50);

    const auto arePartsGhosts = [&] {
        return Left(vase).GetComponent<Collider>()->Ignores(*Right(vase).GetComponent<Collider>());
    };
    // The parts ignore each other at first, because they overlap and would otherwise be thrown
    // apart by the physics. Within 0.3 seconds they are clear and collide again.
    EXPECT_TRUE(arePartsGhosts());
    RunSeconds(0.3f);
    EXPECT_FALSE(arePartsGhosts());
    EXPECT_LT(Left(vase).Position().x, -0.2f);
    EXPECT_GT(Right(vase).Position().x, 0.2f);

    RunSeconds(2);
    // Left is cleaned up, while Right is listed in nonDeactivateParts and stays.
    EXPECT_FALSE(Left(vase).IsActive());
    EXPECT_TRUE(Right(vase).IsActive());
}

TEST_F(BreakableTest, ARepairAtAnyStageOfTheCleanUpLeavesWholePartsForTheNextBreak) {
    Breakable& vase = Vase();
    // With the 0.1 seconds run first, the repairs come 0.2, 1.6 and 2.6 seconds after the break:
    // soon after it, later in the clean-up, and when Left is already gone.
    for (const float repairAfter : {0.1f, 1.5f, 2.5f}) {
        SCOPED_TRACE(repairAfter);
        vase.Break({0, 1, 0}, 5, 1);
        RunSeconds(0.1f);
        // Checked early in each round, since an interrupted clean-up could have left the part
        // kinematic or its collider off.
        EXPECT_FALSE(vase.BreakableParts()[0]->IsKinematic());
        EXPECT_TRUE(Left(vase).GetComponent<Collider>()->IsEnabled());
        RunSeconds(repairAfter);

        vase.Repair();
        // Repair leaves the place and the active state to the caller, and the break had moved the
        // vase away and switched it off.
        vase.Owner().SetPosition({0, 1, 0});
        vase.Owner().SetActive(true);
        // Long enough for a clean-up left over from before the repair to do its harm, such as
        // shrinking the mended part.
        RunSeconds(3);
        EXPECT_FALSE(vase.IsBreaked());
        EXPECT_FALSE(Left(vase).IsActive());
        EXPECT_TRUE(Near(Left(vase).LocalScale(), Vec3(2)));
        EXPECT_TRUE(Near(Left(vase).Position(), Vec3(-0.02f, 1, 0)));
        EXPECT_TRUE(Near(vase.BreakableParts()[1]->Velocity(), Vector::Zero));
    }
}

TEST_F(BreakableTest, ItsFirstBreakTakesNoNewMemoryThoughItsPartsWereOffTillThen) {
    Breakable& first = Vase();
    Breakable& vase = Vase();
    // Moved 3 metres aside so that the two vases and their parts do not meet.
    vase.Owner().SetPosition({3, 1, 0});
    // The first of its kind to break makes the room that any break needs; what is left is this vase's own.
    first.Break({0, 1, 0}, 5, 1);
    RunSeconds(0.5f);
    first.Repair();
    RunFrames(1);
    {
        const AllocationCounter allocations;
        vase.Break({3, 1, 0}, 5, 1);
        EXPECT_EQ(allocations.Count(), 0u);
    }
    const Collider& left = *Left(vase).GetComponent<Collider>();
    const Collider& right = *Right(vase).GetComponent<Collider>();
    EXPECT_TRUE(left.Ignores(right)) << "the parts fly apart through each other";
    RunSeconds(0.5f);
    EXPECT_FALSE(left.Ignores(right)) << "and meet again once they are clear";
}

// Its parts shrink away and go, as a flame or a blast leaves bottles broken all over the hall, with room for them
// made as the club opens.
TEST_F(BreakableTest, ItsPartsShrinkAwayWithoutNewMemory) {
    Breakable& first = Vase();
    Breakable& vase = Vase();
    vase.Owner().SetPosition({3, 1, 0});
    first.Break({0, 1, 0}, 5, 1);
    RunSeconds(2.5f);
    first.Repair();
    RunFrames(1);
    vase.Break({3, 1, 0}, 5, 1);
    // The flight apart is over before the counter starts, so it sees the shrinking and the
    // switching off, from 0.5 to 2.5 seconds after the break.
    RunSeconds(0.5f);
    const AllocationCounter allocations;
    RunSeconds(2);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_FALSE(Left(vase).IsActive()) << "the part that is cleaned up is gone";
    EXPECT_TRUE(Right(vase).IsActive());
}

TEST_F(BreakableTest, ABrokenPickupIsMadeWholeFreeWhateverKeptItStillBefore) {
    Breakable& vase = Vase(R"("Pickup": {}, "RefreshOnBreakPickup": {},)");
    Pickup& pickup = *vase.GetComponent<Pickup>();
    // Freezing holds the body still. If the refresh merely restored the state from before the
    // break, the vase would come back frozen.
    pickup.SetFrozen(true);
    vase.Break({0, 1, 0}, 5, 1);
    RunSeconds(0.1f);

    vase.GetComponent<RefreshOnBreakPickup>()->Refresh();
    EXPECT_FALSE(vase.IsBreaked());
    EXPECT_FALSE(pickup.GetRigidbody()->IsKinematic()) << "as it was set up";
    EXPECT_EQ(pickup.Holding(), PickupHolding::Free);
}

TEST_F(BreakableTest, OnlyBulletsBeamsAndBlastsBreakIt) {
    using enum GunType;
    // In the order of the enum, because the loop below collects the types in that order and the
    // lists are compared as they are.
    const std::vector<GunType> breakers{Pistol, Shotgun, LaserGun, Grenade, NailGunBullet};
    std::vector<GunType> broke;
    Breakable& vase = Vase();
    for (int type = 0; type <= int(NailGunBullet); ++type) {
        TestGun gun(vase.Owner(), GunType(type));
        vase.GunAffect(gun, {}, 1, Vector::Forward);
        if (vase.IsBreaked()) broke.push_back(gun.type);
        // Made whole each time, so that one type's break is not counted for the next.
        vase.Repair();
    }
    EXPECT_EQ(broke, breakers);
}

TEST_F(BreakableTest, AHardBlowBreaksItAndHurtsUnlessTheTargetIsHarmless) {
    SceneObject& guest = Spawn(R"({"position": [0, 1, 1],
        "components": {"RigidBody": {"kinematic": true}, "BoxCollider": {"size": 1}, "UnbreakableTag": {}}})");
    const SoreHead& head = guest.AddComponent<SoreHead>();
    Breakable& vase = Vase(R"("BreakOnCollision": {"breakForce": 3},)");
    // The guest's near side is at z 0.5 and the vase has a radius of 0.1, so it flies 0.4 metres.
    // Even at speed 2 that takes 0.2 seconds, well within the half second.
    const auto breaksAt = [&](float speed) {
        vase.Owner().SetPosition({0, 1, 0});
        vase.GetComponent<RigidBody>()->SetVelocity({0, 0, speed});
        RunSeconds(0.5f);
        return vase.IsBreaked();
    };

    // The enabled tag protects the vase from a blow that breaks it further down.
    EXPECT_FALSE(breaksAt(6));
    guest.GetComponent<UnbreakableTag>()->SetEnabled(false);
    EXPECT_FALSE(breaksAt(2));
    // The multiplier raises the threshold and not the blow: 6 stays below 3 * 3 = 9, but would be
    // far above 3 if the blow were tripled.
    vase.GetComponent<BreakOnCollision>()->SetForceMultiplier(3);
    EXPECT_FALSE(breaksAt(6));
    EXPECT_TRUE(head.hits.empty());

    vase.GetComponent<BreakOnCollision>()->SetForceMultiplier(1);
    // Back at the threshold of 3 the same 6 is enough, and the guest is hit exactly once. The
    // refused blows before it hurt nobody.
    EXPECT_TRUE(breaksAt(6));
    ASSERT_EQ(head.hits.size(), 1u);
    EXPECT_EQ(head.hits[0].impactType, ImpactType::Breakable);
    EXPECT_TRUE(head.hits[0].ignoreCooldown);
    EXPECT_FALSE(head.hits[0].isPlayerCaused);
}

TEST_F(BreakableTest, AJointThatIsPulledTooHardBreaksIt) {
    Breakable& vase = Vase(R"("ConfigurableJoint": {"motion": "Locked"}, "BreakOnJointForce": {"joint": "."},)");
    RigidBody& body = *vase.GetComponent<RigidBody>();
    body.SetUseGravity(true);
    // The joint carries the weight of 1 kilogram without breaking.
    RunSeconds(0.3f);
    EXPECT_FALSE(vase.IsBreaked());

    body.SetMass(3);
    // A body that has hung still may be asleep, and its joint would not feel the tripled weight
    // until it is awake.
    body.WakeUp();
    RunSeconds(0.3f);
    EXPECT_TRUE(vase.IsBreaked());
}

}  // namespace
}  // namespace fernwick
