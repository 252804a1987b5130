/*
 * Sucks a scrap into a nozzle and checks its size, position, physics state and the order of its
 * events, both when the swallow completes and when it is reset. The fixture appends a word to one
 * string for each event, so a single comparison proves order and count together. A finished
 * swallow leaves the object hidden, and ResetState restores its size and collisions without
 * showing it again.
 */
#include "engine/physics/RigidBody.h"
#include "game/grab/pickups/Pickup.h"
#include "game/painting/vacuum/VacuumableObject.h"
#include "support/EngineTest.h"
#include "support/Near.h"

namespace fernwick::test {
namespace {

using namespace engine::test;

/// A scrap half a metre from a nozzle that moves while it swallows.
class Vacuumable : public EngineTest {
protected:
    Vacuumable() {
        // The scrap starts at scale 0.5, so this is the size that shrinking starts from and that a
        // reset has to bring back, not 1.
        scrap = Spawn(R"({"position": [0, 0.5, 0], "scale": 0.5, "components": {
            "RigidBody": {}, "BoxCollider": {"size": 0.1}, "VacuumableObject": {}}})")
                    .GetComponent<VacuumableObject>();
        nozzle = Spawn(R"({"position": [0, 1, 0]})");
        scrap->OnCleared.Add([this](VacuumableObject&) { events += "cleared "; });
        scrap->OnBeginDisable.Add([this] { events += "disable "; });
        scrap->OnReset.Add([this](VacuumableObject&) { events += "reset "; });
    }

    Ref<VacuumableObject> scrap;
    Ref<SceneObject> nozzle;
    std::string events;
};

TEST_F(Vacuumable, ShrinksIntoTheMovingNozzleThenHidesHighAbove) {
    scrap->SuckIn(*nozzle, 0.3f, Curve::Linear(0, 0, 1, 1));
    EXPECT_TRUE(scrap->IsPenetrating());
    EXPECT_TRUE(scrap->Rigidbody()->IsKinematic());
    RunSeconds(0.15f);
    // The nozzle moves when about half of the 0.3 seconds has passed. With a linear curve the
    // scale is then near 0.25, inside the 0.1 to 0.4 checked below.
    nozzle->SetPosition({1, 1, 0});
    RunFrames();
    const float scale = scrap->Owner().LocalScale().x;
    EXPECT_GT(scale, 0.1f);
    EXPECT_LT(scale, 0.4f);
    EXPECT_GT(scrap->Owner().Position().x, 0.2f) << "it follows the nozzle";
    EXPECT_EQ(events, "");

    RunSeconds(0.3f);
    EXPECT_EQ(events, "cleared disable ");
    EXPECT_TRUE(scrap->IsPenetraited());
    EXPECT_FALSE(scrap->IsPenetrating());
    EXPECT_FALSE(scrap->Owner().IsActive());
    // The nozzle is at y = 1, so the hidden scrap is parked far above it and not left at the
    // mouth.
    EXPECT_NEAR(scrap->Owner().Position().y, 62, 0.01f);
}

TEST_F(Vacuumable, ComesBackAtItsOwnSizeAndSolidWhenReset) {
    scrap->SuckIn(*nozzle, 0.1f, Curve::Linear(0, 0, 1, 1));
    RunSeconds(0.2f);
    scrap->ResetState();
    EXPECT_EQ(events, "cleared disable reset ");
    EXPECT_FALSE(scrap->IsPenetraited());
    EXPECT_EQ(scrap->Owner().LocalScale(), Vec3(0.5f));
    EXPECT_TRUE(scrap->Rigidbody()->DetectsCollisions());
    EXPECT_FALSE(scrap->Owner().IsActive()) << "its owner shows it";

    // Reset halfway, it is not swallowed after all.
    scrap->Owner().SetActive(true);
    // Drops the words of the first round, so that the final comparison covers the interrupted
    // swallow alone.
    events.clear();
    scrap->SuckIn(*nozzle, 0.3f, Curve::Linear(0, 0, 1, 1));
    RunSeconds(0.1f);
    scrap->ResetState();
    // The swallow had 0.2 seconds left when it was reset. Waiting 0.4 gives one that is still
    // running time to finish, which would add "cleared disable " to the events.
    RunSeconds(0.4f);
    EXPECT_EQ(events, "reset ");
    EXPECT_TRUE(scrap->Owner().IsActive());
    EXPECT_EQ(scrap->Owner().LocalScale(), Vec3(0.5f));
}

TEST_F(Vacuumable, ALitterPieceSwallowedAndLaidOutAgainFallsAndIsSolid) {
    Spawn(R"({"components": {"PersistentUpdateService": {},
        "PersistentUpdateServiceInstaller": {"persistentUpdateService": "."}}})");
    const Ref<VacuumableObject> litter = Spawn(R"({"position": [1, 0.5, 0], "components": {
        "RigidBody": {}, "BoxCollider": {"size": 0.1}, "Pickup": {}, "VacuumableObject": {}}})")
                                             .GetComponent<VacuumableObject>();
    const Ref<Pickup> pickup = litter->GetComponent<Pickup>();
    // A reference to the live body, so the checks after the reset read its current state and not a
    // copy taken before the swallow.
    const RigidBody& body = *litter->Rigidbody();
    litter->SuckIn(*nozzle, 0.1f, Curve::Linear(0, 0, 1, 1));
    EXPECT_EQ(pickup->Holding(), PickupHolding::Vacuumed);
    EXPECT_TRUE(body.IsKinematic() && !body.DetectsCollisions());
    RunSeconds(0.2f);
    litter->ResetState();
    EXPECT_FALSE(body.IsKinematic()) << "it would hang where it is laid out";
    EXPECT_TRUE(body.DetectsCollisions());
    // The swallow held the pickup as Vacuumed. The reset must also give up that claim, or the
    // piece would still count as held when it is laid out again.
    EXPECT_FALSE(pickup->Arbiter().IsClaimed());
}

}  // namespace
}  // namespace fernwick::test
