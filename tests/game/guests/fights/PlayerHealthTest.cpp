/*
 * Checks what the player sees and feels when struck: a red flash, a shaken head and a darkened
 * view, with the health they follow from. Blows enter through the fight target, which lowers the
 * health container, and the effects are read from the overlay, the vignette and the head's local
 * position. Timing matters throughout, because the flash rises, fades and grows stronger with
 * simulated time.
 */
#include "game/actors/ActorBodyTest.h"
#include "game/actors/body/health/FightTarget.h"
#include "game/actors/body/health/HealthContainer.h"
#include "game/grab/view/Vignette.h"
#include "game/guests/fights/EyesOverlayEffector.h"
#include "game/guests/fights/PlayerHealth.h"

namespace fernwick {
namespace {

class PlayerHealthTest : public ActorBodyTest {
protected:
    // The material is written before the view that names it is spawned. Renderer and effector
    // share that one asset, so the tests can load it by name and read the colour the effector set.
    PlayerHealthTest() {
        WriteContent("materials/test_red_eyes.json", R"({"shader": "shaders/unlit"})");
        SceneObject& view = Spawn(R"({"components": {"MeshRenderer": {"material": "materials/test_red_eyes"},
            "EyesOverlayEffector": {"redEyesMaterial": "materials/test_red_eyes", "redEyesColor": "#ff0000"},
            "EyesOverlayEffectorInstaller": {"eyesOverlayEffector": "."}},
          "children": {"Cover": {"components": {"MeshRenderer": {}, "Vignette": {}, "VignetteInstaller": {"vignette": "."}}}}})");
        overlay = view.GetComponent<EyesOverlayEffector>();
        vignette = view.Find("Cover")->GetComponent<Vignette>();
        SceneObject& janitor = Spawn(R"({"components": {"FightTarget": {},
            "HealthContainer": {"fightTarget": ".:FightTarget"}, "PlayerHealth": {"cameraShaker": "Head:CameraShaker"}},
          "children": {"Head": {"components": {"CameraShaker": {"head": ".", "shakeStrength": 0.05}}}}})");
        target = janitor.GetComponent<FightTarget>();
        health = janitor.GetComponent<HealthContainer>();
        head = janitor.Find("Head");
        RunSeconds(2);
    }

    Ref<EyesOverlayEffector> overlay;
    Ref<Vignette> vignette;
    Ref<FightTarget> target;
    Ref<HealthContainer> health;
    Ref<SceneObject> head;
};

TEST_F(PlayerHealthTest, ABlowFlashesRedShakesAndDarkensTheView) {
    const Ref<Renderer> red = overlay->GetComponent<Renderer>();
    EXPECT_FALSE(red->IsEnabled());
    target->TakeDamage(10);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 90);
    EXPECT_FLOAT_EQ(vignette->Visibility(), 0.5f);
    RunSeconds(0.05f);
    EXPECT_GT(Length(head->LocalPosition()), 0.001f);
    RunSeconds(0.05f);
    // Two steps of 0.05 s bring the flash to its first peak of 0.5. Fading at one a second it
    // needs 0.5 s to vanish, so the 0.6 s run below reaches zero with a little to spare.
    EXPECT_NEAR(overlay->RedEffectProgress(), 0.5f, 0.02f);
    EXPECT_GT(Assets::Load<Material>("materials/test_red_eyes")->GetColor("_BaseColor").a, 0.4f);
    EXPECT_TRUE(red->IsEnabled());
    // It fades at one a second.
    RunSeconds(0.6f);
    EXPECT_EQ(overlay->RedEffectProgress(), 0);
    EXPECT_FALSE(red->IsEnabled());
    EXPECT_LT(Assets::Load<Material>("materials/test_red_eyes")->GetColor("_BaseColor").a, 0.01f);
    RunSeconds(1);
    EXPECT_LT(Length(head->LocalPosition()), 0.001f);
}

TEST_F(PlayerHealthTest, BlowsInQuickSuccessionFlashStrongerUpToFull) {
    // Each blow raises the next one's flash by a tenth, and never past full.
    std::vector<float> next;
    for (int i = 0; i < 7; ++i) {
        // Redness is read before the blow lands, so entry i is the strength of flash i: 0.5 + 0.1
        // * i. Entry 5 reaches 1, and entry 6 stays there instead of going to 1.1.
        next.push_back(overlay->TargetRedness());
        target->TakeDamage(1);
    }
    const std::vector<float> expected = {0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1, 1};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(next[i], expected[i], 1e-4f) << i;
    RunSeconds(0.1f);
    EXPECT_NEAR(overlay->RedEffectProgress(), 1, 0.02f);
    EXPECT_LE(overlay->RedEffectProgress(), 1);
    // The extra wears off at one a second.
    RunSeconds(0.3f);
    // 0.1 s and 0.3 s have passed since the blows, so 1 - 0.4 leaves 0.6. A further second would
    // take it below zero, but it stops at the base strength of 0.5.
    EXPECT_NEAR(overlay->TargetRedness(), 0.6f, 0.03f);
    RunSeconds(1);
    EXPECT_FLOAT_EQ(overlay->TargetRedness(), 0.5f);
}

}  // namespace
}  // namespace fernwick
