/*
 * Shoots arrows from a bow in stepped time and checks their speed, what they do on a hit and when
 * the next one arrives. A pool supplies the arrows from a prefab that the fixture writes.
 * SpawnArrow puts one on the bow, Loose charges and releases it, and DropArrow lets go of the bow.
 * An arrow has to be on the bow before Loose is called, as Loose returns that very arrow.
 */
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/weapons/WeaponsTest.h"
#include "game/weapons/bow/Bow.h"
#include "game/weapons/bow/BowArrow.h"

namespace fernwick {
namespace {

using namespace engine::test;

/// A bow a metre up pointing +Z, with a pool of three arrows.
class BowTest : public WeaponsTest {
protected:
    BowTest() {
        // The capsule runs from 0 to 0.6 m along the arrow's +Y, so the origin is at the tail; the
        // hit segment, from 0.3 to 0.7 m, reaches 0.1 m beyond the head.
        WriteContent("prefabs/test_arrow.json", R"({"layer": "Pickups", "components": {
            "RigidBody": {"mass": 0.1}, "CapsuleCollider": {"radius": 0.005, "height": 0.6, "center": [0, 0.3, 0]},
            "Pickup": {}, "GripColliders": {}, "PickupPoolingItem": {"itemType": "BowArrow",
                "poolingItemCount": {"countOfEachItem": 3, "maxCountOfEachItem": 3}},
            "BowArrow": {"shotForce": 2, "hitMask": ["Default", "Pickups", "ActorBodies"], "hitStartFrom": "From",
                         "hitEndTo": "To", "hitColliders": [".:CapsuleCollider"], "actorHitForce": 10,
                         "pickupHitForce": 5, "trail": "Trail:TrailRenderer", "turboFxObject": "Turbo"}},
            "children": {"From": {"position": [0, 0.3, 0]}, "To": {"position": [0, 0.7, 0]},
                         "Trail": {"components": {"TrailRenderer": {}}}, "Turbo": {}}})");
        Spawn(R"({"components": {"PickupPoolingInstaller": {"pooling": "."},
            "PickupPooling": {"templates": ["prefabs/test_arrow"]}}})");
        // Center's quarter turn about X lays +Y along +Z.
        bow =
            Spawn(R"({"position": [0, 1, 0], "components": {"Bow": {"centerBody": "Center", "bowArrowType": "BowArrow",
            "scaleBone": "String", "scaleBoneFrom": "Rest", "scaleBoneTo": "Drawn"}},
            "children": {"Center": {"rotation": [90, 0, 0]}, "String": {}, "Rest": {}, "Drawn": {"scale": [1, 1, 20]}}})")
                .GetComponent<Bow>();
        RunFrames(2);
    }

    /// Draws for `seconds` and lets go: the arrow that flew.
    BowArrow& Loose(float seconds) {
        // Fetched before the release, after which the bow is without an arrow until the next one
        // comes.
        BowArrow* arrow = bow->SetupedArrow();
        EXPECT_TRUE(arrow);
        bow->BeginCharge();
        RunSeconds(seconds);
        bow->ReleaseShot();
        return *arrow;
    }

    static int ArrowsOut() {
        return int(Scenes::Services().Resolve<PickupPooling>()->GetBusyItems(PickupTypes::Named("BowArrow")).size());
    }

    Ref<Bow> bow;
};

TEST_F(BowTest, TheDrawSetsTheArrowsSpeedAndItsTrailAndTheNextArrowIsOnASecondLater) {
    bow->SpawnArrow();
    ASSERT_TRUE(bow->CanShoot());
    struct Case {
        float draw;
        bool trail, turbo;
    };
    for (const Case& shot : {Case{0.2f, false, false}, Case{0.5f, true, false}, Case{0.9f, true, true}}) {
        BowArrow& arrow = Loose(shot.draw);
        EXPECT_FALSE(bow->CanShoot()) << shot.draw;
        RunFrames(2);
        const float speed = Length(arrow.Owner().GetComponent<RigidBody>()->Velocity());
        // A shotForce of 2 on a mass of 0.1 gives 20 m/s at a full draw of 1 s, so the three draws
        // expect 4, 10 and 18 m/s.
        EXPECT_NEAR(speed, shot.draw * 20, 1.2f) << "a full draw gives 20 m/s: " << shot.draw;
        EXPECT_EQ(arrow.IsTrailShown(), shot.trail) << shot.draw;
        EXPECT_EQ(arrow.IsTurboShown(), shot.turbo) << shot.draw;
        RunSeconds(0.9f);
        EXPECT_FALSE(bow->CanShoot());
        RunSeconds(0.15f);
        EXPECT_TRUE(bow->CanShoot()) << "back on a second after the shot";
    }
}

TEST_F(BowTest, AnArrowSticksInAWallButOnlyKnocksALooseProp) {
    Spawn(R"({"position": [0, 1, 3], "components": {"BoxCollider": {"size": [4, 4, 0.2]}}})");
    Target& crate = *Spawn(R"({"layer": "Pickups", "position": [0, 1, 1.5], "components": {
        "RigidBody": {"kinematic": true}, "BoxCollider": {"size": [0.3, 0.3, 0.3]}, "Target": {}}})")
                         .GetComponent<Target>();
    bow->SpawnArrow();
    BowArrow& first = Loose(1);
    RunSeconds(0.3f);
    ASSERT_EQ(crate.types.size(), 1u);
    EXPECT_EQ(crate.types[0], GunType::BowArrow);
    // The crate is on the Pickups layer and gets the pickupHitForce of 5, not the 10 of
    // actorHitForce.
    EXPECT_EQ(crate.forces[0], 5);
    EXPECT_FALSE(first.IsConnected()) << "it does not stick in a loose prop";

    // With the crate out of the way the second arrow can reach the wall behind it; the wait gives
    // that arrow time to come onto the bow.
    crate.Owner().SetActive(false);
    RunSeconds(1);
    BowArrow& second = Loose(1);
    RunSeconds(0.5f);
    EXPECT_TRUE(second.IsConnected());
    EXPECT_TRUE(second.Owner().GetComponent<RigidBody>()->IsKinematic());
    // The wall's face is at 3 - 0.1 = 2.9 m, so a 0.6 m arrow that just touches it has its tail at
    // 2.3 m, within the 2.05 to 2.75 m allowed.
    EXPECT_NEAR(second.Owner().Position().z, 2.4f, 0.35f) << "its head in the wall";
}

TEST_F(BowTest, OnlyOneArrowIsEverOnTheBowAndNoneComesToABowThatWasLetGo) {
    bow->SpawnArrow();
    bow->SpawnArrow();  // taken again with an arrow on
    EXPECT_EQ(ArrowsOut(), 1);

    Loose(0.5f);
    bow->DropArrow();  // let go while the next arrow waits
    // This is longer than the one-second wait, so an arrow still due would have shown up; the one
    // counted as out is the one that flew.
    RunSeconds(1.5f);
    EXPECT_FALSE(bow->CanShoot()) << "nothing came to the dropped bow";
    EXPECT_EQ(ArrowsOut(), 1);

    bow->SpawnArrow();
    bow->BeginCharge();
    RunSeconds(0.3f);
    BowArrow& held = *bow->SetupedArrow();
    bow->DropArrow();
    RunSeconds(0.5f);
    EXPECT_FALSE(held.Owner().GetComponent<RigidBody>()->IsKinematic()) << "the drawn arrow falls loose";
    EXPECT_EQ(held.Owner().Parent(), nullptr);
    EXPECT_LT(held.Owner().Position().y, 0.9f);
}

}  // namespace
}  // namespace fernwick
