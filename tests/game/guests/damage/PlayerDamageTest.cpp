/*
 * Checks how blows wear the player down and what a knockdown does to the view, the health and the
 * pooled things. The fixture builds the scene from JSON: a cup template handed to the base class,
 * a pool of star effects, the player's rig, and a guest. One test goes through `Hit` until the
 * health runs out, the other calls `Die` straight away. Both then run simulated time and read the
 * rig's state through the references that the constructor fetched.
 */
#include "engine/scene/Scenes.h"
#include "game/actors/body/health/FightTarget.h"
#include "game/actors/body/health/HealthContainer.h"
#include "game/actors/framework/ActorBase.h"
#include "game/actors/framework/GuestTest.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/grab/view/BlackScreen.h"
#include "game/grab/view/Vignette.h"
#include "game/guests/damage/PlayerDamageController.h"

namespace fernwick {
namespace {

/// The player's health, view and cover, a pool of cups and of stars, and a guest who hits.
class PlayerDamageTest : public GuestTest {
protected:
    // The template's item type, "Glass", is the name under which the second test asks the pool for
    // a cup.
    PlayerDamageTest()
        : GuestTest(R"({"templates": [{"layer": "Pickups", "components": {"RigidBody": {"mass": 0.3},
            "CylinderCollider": {"radius": 0.04, "height": 0.12}, "Pickup": {}, "GripFixed": {},
            "PickupPoolingItem": {"itemType": "Glass"}}}]})") {
        // The item type "Stun" has to match the controller's `stunParticles` below, since the two
        // are tied together by that text.
        Spawn(R"({"components": {"ParticlesPoolingInstaller": {"pooling": "."}, "ParticlesPooling": {"templates": [
            {"prefab": "effects/dizzy_stars", "components": {"ParticlesPoolingItem": {"itemType": "Stun"}}}]}}})");
        SceneObject& janitor = Spawn(R"({"components": {"FightTarget": {},
            "HealthContainer": {"fightTarget": ".:FightTarget"},
            "PlayerDamageController": {"health": ".:HealthContainer", "blackScreen": "Black:BlackScreen",
                "cameraShaker": "Head:CameraShaker", "stunParticles": "Stun", "stunSound": "sounds/body#bonk",
                "hitSound": "sounds/body#player_hit"}},
          "children": {"Head": {"components": {"CameraShaker": {"head": "."}}},
            "Cover": {"components": {"MeshRenderer": {}, "Vignette": {}, "VignetteInstaller": {"vignette": "."}}},
            "Black": {"model": "models/grab/screen_cover",
                      "components": {"MeshRenderer": {"material": "materials/screen_cover"}, "BlackScreen": {}}}}})");
        health = janitor.GetComponent<HealthContainer>();
        damage = janitor.GetComponent<PlayerDamageController>();
        black = janitor.Find("Black")->GetComponent<BlackScreen>();
        vignette = janitor.Find("Cover")->GetComponent<Vignette>();
        // The guest stands 3 m along z, so a player at the origin who is turned to face it looks
        // along +z, which is what the last check of the first test measures.
        guest = &NewGuestOf("punk",
                            R"("position": [0, 0, 3], "components": {"ActorKorral": {"activityStates": ["Idle"]}})");
        RunSeconds(2);
    }

    Ref<HealthContainer> health;
    Ref<PlayerDamageController> damage;
    Ref<BlackScreen> black;
    Ref<Vignette> vignette;
    Ref<Actor> guest;
};

TEST_F(PlayerDamageTest, TheThirdBlowOfFourTenthsKnocksThePlayerDownAndLeavesTheHealthFull) {
    ActorBase& hitter = *guest->GetModule<ActorBase>();
    // Damage is a share of the whole health: 1 - 0.4 leaves 0.6, which the container, full at 100,
    // shows as 60.
    damage->Hit(hitter, 0.4f);
    EXPECT_NEAR(damage->Health(), 0.6f, 1e-4f);
    EXPECT_NEAR(health->CurrentHealth(), 60, 1e-3f) << "the player has the one health";
    EXPECT_FLOAT_EQ(vignette->Visibility(), 1);
    damage->Hit(hitter, 0.4f);
    EXPECT_NEAR(damage->Health(), 0.2f, 1e-4f);
    EXPECT_EQ(black->Visibility(), 0) << "not yet";

    // Only 0.2 is left, so 0.4 is more than enough. The health is full again by the time this call
    // returns, before any frame has run.
    damage->Hit(hitter, 0.4f);
    EXPECT_EQ(damage->Health(), 1);
    // The waits add up: the cover is read 0.25, 0.4, 0.55 and 1.06 seconds after the blow.
    // Changing one wait shifts all the later readings.
    RunSeconds(0.25f);
    EXPECT_GT(black->Visibility(), 0.6f) << "going black";
    RunSeconds(0.15f);
    EXPECT_GT(black->Visibility(), 0.99f) << "black after a third of a second or so";
    RunSeconds(0.15f);
    EXPECT_GT(black->Visibility(), 0.99f) << "and stays a third";
    RunSeconds(0.51f);
    EXPECT_LT(black->Visibility(), 0.01f) << "and back within the second";
    EXPECT_EQ(health->CurrentHealth(), 100);
    // Turned to face the guest who did it, from the eyes at the origin.
    EXPECT_GT(damage->SpawnPoint()->Forward().z, 0.99f);
}

TEST_F(PlayerDamageTest, AKnockDownPutsTheLoosePooledThingsAway) {
    PickupPooling& pool = *Scenes::Services().Resolve<PickupPooling>();
    const Ref<PickupPoolingItem> cup = pool.TryGet(PickupTypes::Named("Glass"), true);
    ASSERT_TRUE(cup);
    cup->Owner().SetPosition({1, 0.2f, 1});
    RunSeconds(0.5f);
    // Without this check the test could pass on a cup that had gone inactive by itself before the
    // knockdown.
    ASSERT_TRUE(cup->Owner().IsActive());
    damage->Die(*guest->GetModule<ActorBase>());
    RunFrames(2);
    // Slightly longer than the 1.06 seconds in which the other test sees the view go black and
    // come back.
    RunSeconds(1.1f);
    EXPECT_FALSE(cup->Owner().IsActive()) << "back in the pool";
    EXPECT_EQ(damage->Health(), 1);
}

}  // namespace
}  // namespace fernwick
