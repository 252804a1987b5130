/*
 * Shoots and places pieces of foam from a FoamManager's pool and follows them through their life:
 * fired, landed, swollen, dissolved and used again. The gun's rate is measured through the number
 * of active pieces in the pool, so the tests leave time between bursts for old pieces to
 * disappear. The others take pieces straight from the manager, and the last one checks that
 * handing out hits allocates no memory once it is running.
 */
#include "game/painting/foam/Foam.h"
#include "game/painting/foam/FoamGun.h"
#include "game/painting/foam/FoamHittable.h"
#include "game/painting/foam/FoamManager.h"
#include "game/painting/foam/FoamRenderFeature.h"
#include "support/AllocationCounter.h"
#include "support/EngineTest.h"

namespace fernwick::test {
namespace {

using namespace engine::test;

/// A pool of foam over a floor with a wall to its east, and an extinguisher that blows along +Z.
class Foams : public EngineTest {
protected:
    Foams() {
        Spawn(R"({"components": {"PersistentUpdateService": {},
            "PersistentUpdateServiceInstaller": {"persistentUpdateService": "."}}})");
        Spawn(R"({"position": [0, -0.1, 0], "components": {"BoxCollider": {"size": [20, 0.2, 20]}}})");
        // The west face of the wall is at x = 2 - 0.1 = 1.9.
        Spawn(R"({"position": [2, 1, 0], "components": {"BoxCollider": {"size": [0.2, 2, 20]}}})");
        manager = Spawn(R"({"components": {
            "FoamManager": {"foam": "prefabs/tools/foam_piece", "maxProjectiles": 40, "mesh": "primitives#sphere",
                            "material": "materials/painting/foam", "foamLayer": ["Effects"]},
            "FoamManagerInstaller": {"foamManager": "."}}})")
                      .GetComponent<FoamManager>();
        gun = Spawn(R"({"position": [0, 1, -3], "components": {"FoamGun": {"barrel": "Muzzle", "fireRate": 10}},
            "children": {"Muzzle": {}}})")
                  .GetComponent<FoamGun>();
        RunFrames();
    }

    int Active() const {
        return static_cast<int>(
            std::ranges::count_if(manager->Pieces(), [](const Ref<Foam>& piece) { return piece->Owner().IsActive(); }));
    }
    /// Shots at a steady power over some seconds.
    int ShotsIn(float seconds, float power) {
        // A shot is seen as a rise in the number of active pieces. Both counts are taken around
        // Shoot with no frame between them, so a piece that dissolves cannot hide a shot. Start
        // with free pieces in the pool: when all forty are out, a reused one does not raise the
        // count.
        int shots = 0;
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int frame = 0; frame < frames; ++frame) {
            const int before = Active();
            gun->Shoot(power);
            shots += Active() > before;
            RunFrames();
        }
        return shots;
    }

    Ref<FoamManager> manager;
    Ref<FoamGun> gun;
};

TEST_F(Foams, FiresAtItsRateAtFullPowerAndSlowerBelow) {
    EXPECT_NEAR(ShotsIn(0.99f, 1), 10, 1);
    // Empties the pool before the next burst is counted.
    RunSeconds(10);
    // About 5 shots in 2 seconds is 2.5 a second, so half the power gives a quarter of the full
    // rate of 10.
    EXPECT_NEAR(ShotsIn(1.99f, 0.5f), 5, 1);
    RunSeconds(10);
    EXPECT_EQ(ShotsIn(1, 0.09f), 0);
}

TEST_F(Foams, ThePowerFollowsTheTriggerInAnEighthOfASecond) {
    gun->OnPressed();
    RunSeconds(0.3f);
    EXPECT_EQ(gun->Power(), 1);
    gun->OnUnpressed();
    // Just over the 0.125 seconds that the power needs to fall from 1 to 0.
    RunSeconds(0.14f);
    EXPECT_EQ(gun->Power(), 0);
    EXPECT_FALSE(gun->IsActive());
}

TEST_F(Foams, APieceSwellsOnTheFloorButNotOnAWallAndThenDissolves) {
    Foam& floor = manager->GetFoamPiece();
    floor.Owner().SetPosition({0, 0.3f, 0});
    floor.Rigidbody()->Teleport({{0, 0.3f, 0}, IdentityRotation});
    Foam& wall = manager->GetFoamPiece();
    // Without gravity the piece cannot drop to the floor and swell there. At 4 m/s it crosses the
    // 0.3 m to the wall in under a tenth of a second.
    wall.Rigidbody()->SetUseGravity(false);
    wall.Rigidbody()->Teleport({{1.6f, 1, 0}, IdentityRotation});
    wall.Rigidbody()->SetVelocity({4, 0, 0});
    RunSeconds(0.8f);
    EXPECT_TRUE(floor.IsGrounded());
    EXPECT_NEAR(floor.Owner().LocalScale().x, floor.BaseScale().x * 2, 1e-4f);
    EXPECT_FALSE(wall.IsGrounded());
    EXPECT_NEAR(wall.Owner().LocalScale().x, wall.BaseScale().x, 1e-4f);

    // The piece stays active while it dissolves and is switched off only at the end of that,
    // within the next 0.55 seconds.
    ASSERT_TRUE(RunUntil([&] { return floor.IsDissolving(); }, 8));
    EXPECT_TRUE(floor.Owner().IsActive());
    RunSeconds(0.55f);
    EXPECT_FALSE(floor.Owner().IsActive());
}

TEST_F(Foams, TheOldestPieceIsShotAgainAndAllAreDrawnTogether) {
    std::vector<Foam*> shot;
    // One request more than the pool holds: the first forty hand out the pieces in turn, and index
    // 40 comes round to the piece of index 0.
    for (int index = 0; index < 41; ++index) shot.push_back(&manager->GetFoamPiece());
    EXPECT_EQ(shot[40], shot[0]) << "the pool holds forty";
    EXPECT_NE(shot[39], shot[0]);
    RunFrames(2);
    EXPECT_EQ(FoamRenderFeature::Instance().Pass().Count(), 40);
}

/// Counts the hits that the manager hands it.
class HitCounter final : public FoamHittable {
public:
    static void Describe(Schema<HitCounter>& schema) { schema.Extends<FoamHittable>(); }
    void ProcessHit() override { ++hits; }
    int hits = 0;
};

TEST_F(Foams, HitsAreHandedOutEveryStepWithoutNewMemory) {
    SceneObject& object = Spawn(R"({})");
    HitCounter& target = object.AddComponent<HitCounter>();
    // A second target on the same object that never asks for hits, so the manager's list holds
    // more than the one being counted.
    object.AddComponent<HitCounter>();
    RunFrames(3);
    target.SetNeedToProcessHit(true);
    // Hits must already be flowing before the watch starts, so that memory taken once at the
    // beginning is not counted.
    RunFrames(2);
    EXPECT_GT(target.hits, 0);

    const AllocationWatch watch;
    RunFrames(30);
    EXPECT_EQ(watch.Count(), 0u) << "the list of targets is walked as it stood, in room kept for it";
}

}  // namespace
}  // namespace fernwick::test
