/*
 * Burns pickups and checks what is left of them: catching fire makes the hand let go, swaps the
 * material for its burning one and lights flames from a pool, and about two seconds later the box
 * is hidden and moved far below the scene. The fixture loads one scene holding the hand, the
 * material map and the pool, and the tests spawn their boxes into it. Each test calls FireAffect,
 * lets simulated time run, then reads the renderer, the pickup and the flames. Refresh, or
 * switching the object off and on, makes a box whole again.
 */
#include <optional>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/material/Material.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "game/grab/HandScene.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/props/fire/DissolvePickupFireAffectable.h"
#include "support/EngineTest.h"
#include "support/ExpectedError.h"

namespace fernwick {
namespace {

using namespace engine::test;

/// A hand, the burning look of the toon material, and the pool of flames that burn over a surface.
class BurningTest : public EngineTest {
protected:
    // The scene file has to be written before LoadNow reads it. The material map pairs
    // materials/toon with materials/props/burning, so a box of any other material has no burning
    // look to change to.
    BurningTest() {
        constexpr std::string_view services = R"(
                "DistanceCheckSystem": {}, "DistanceCheckSystemInstaller": {"distanceCheckSystem": "."},
                "DynamicFireLogic": {"materialMap": [{"defaultMaterial": "materials/toon", "fadeMaterial": "materials/props/burning"}]},
                "DynamicFireLogicInstaller": {"dynamicFireLogic": "."})";
        constexpr std::string_view children = R"(
            "Effects": {"components": {"ObjectPooler": {}, "ObjectPoolerInstaller": {"objectPooler": "."}}, "children": {
                "Flames": {"components": {"ParticlesPool": {"poolType": "DynamicFireFx", "count": 2,
                    "effect": {"prefab": "effects/fire", "components": {"FxOnMeshRenderer": {}}}}}}}})";
        WriteContent("scenes/yard.json", HandScene(services, children));
        Scenes::LoadNow("yard");
        RunFrames();
        hand = Scenes::Find("Services")->GetComponent<HandsGrabber>();
    }

    /// A box of card, or of something with no burning look.
    static DissolvePickupFireAffectable& Box(std::string_view material = "materials/toon") {
        // The doubled braces are fmt's escape for single ones in the JSON. The body is kinematic,
        // so gravity does not move a box nobody holds, and a changed height comes from the
        // burning.
        return *Spawn(fmt::format(R"({{"layer": "Pickups", "position": [0, 1, 0.5], "components": {{
            "RigidBody": {{"kinematic": true}}, "BoxCollider": {{"size": [0.2, 0.2, 0.2]}}, "Pickup": {{}}, "GripColliders": {{}},
            "MeshRenderer": {{"mesh": "primitives#cube", "material": "{}"}},
            "DissolvePickupFireAffectable": {{}}}}}})",
                                  material))
                    .GetComponent<DissolvePickupFireAffectable>();
    }
    static float Dissolved(const DissolvePickupFireAffectable& box) {
        // Reads whichever material the renderer has at that moment, so it tells the progress of
        // the burn only between FireAffect and the end, while the burning material is on.
        return box.GetComponent<MeshRenderer>()->SharedMaterial()->GetFloat(PropertyId("_DissolveAmount"));
    }
    static int FlamesBurning() {
        int burning = 0;
        // Searches below Effects, where the pool lives, and asks for emission, so an idle flame
        // waiting in the pool is not counted.
        for (const ParticleSystem* system : Scenes::Find("Effects")->GetComponentsInChildren<ParticleSystem>())
            if (system->IsEmitting()) ++burning;
        return burning;
    }

    Ref<HandsGrabber> hand;
};

TEST_F(BurningTest, ABoxInTheHandFallsFromItBurnsOverItsSurfaceOnceAndIsGoneTwoSecondsLater) {
    DissolvePickupFireAffectable& box = Box();
    Pickup& pickup = *box.GetComponent<Pickup>();
    hand->Grab(&pickup, true);
    RunFrames();
    int disabled = 0, burnt = 0;
    box.OnBeginDisable.Add(hand.Get(), [&] { ++disabled; });
    box.OnFireAffected.Add(hand.Get(), [&] { ++burnt; });
    // Taken before FireAffect swaps the material. The same handle later proves both that the look
    // changed and that it was put back.
    const Asset<Material> own = box.GetComponent<MeshRenderer>()->SharedMaterial();

    box.FireAffect(5);
    // No frame runs between FireAffect and these checks, so the release, the locked pickup, the
    // new material and the flames must all come from within the call.
    EXPECT_FALSE(hand->IsGrabbed()) << "let go before it burns";
    EXPECT_FALSE(pickup.IsGrabbable());
    EXPECT_NE(box.GetComponent<MeshRenderer>()->SharedMaterial(), own) << "its burning look";
    EXPECT_GT(FlamesBurning(), 0);
    RunSeconds(1);
    // If this call started the burn afresh, it would end at about 3 s, and the counts checked at 1
    // + 1.05 = 2.05 s would still be 0.
    box.FireAffect(5);  // a second flame changes nothing
    EXPECT_GT(Dissolved(box), 0.3f) << "half way through, partly eaten away";
    EXPECT_LT(Dissolved(box), 0.95f);
    EXPECT_EQ(burnt, 0);
    RunSeconds(1.05f);
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(burnt, 1);
    EXPECT_FALSE(box.GetComponent<MeshRenderer>()->IsEnabled()) << "gone";
    EXPECT_EQ(box.GetComponent<MeshRenderer>()->SharedMaterial(), own) << "its own look kept for later";
    EXPECT_LT(box.Owner().Position().y, -8) << "out of the way";
    RunSeconds(1);
    EXPECT_LT(box.Owner().Position().y, -8) << "and stays there";
    EXPECT_EQ(FlamesBurning(), 0);
}

TEST_F(BurningTest, PutRightWhileStillBurningItStopsBurningAndIsWholeWithoutAnyFlames) {
    DissolvePickupFireAffectable& box = Box();
    int burnt = 0;
    box.OnFireAffected.Add(hand.Get(), [&] { ++burnt; });
    box.FireAffect(5);
    // Stops a quarter of the way through the burn. The 2 s that follow Refresh reach 2.5 s in all,
    // past the normal end, so a burn still running would have raised the count.
    RunSeconds(0.5f);
    box.Refresh();
    EXPECT_EQ(FlamesBurning(), 0);
    RunSeconds(2);
    EXPECT_EQ(burnt, 0) << "the burning ran on";
    EXPECT_TRUE(box.GetComponent<MeshRenderer>()->IsEnabled());
    EXPECT_GT(box.Owner().Position().y, 0.5f);
    EXPECT_TRUE(box.GetComponent<Pickup>()->IsGrabbable());
    EXPECT_FALSE(box.IsFired());
}

TEST_F(BurningTest, BurntAwayAndSwitchedOffItComesBackOnWholeAndWhatHasNoBurningLookIsOnlyLetGo) {
    DissolvePickupFireAffectable& box = Box();
    box.FireAffect(5);
    RunSeconds(2.1f);
    // As a pool takes it back and hands it out again.
    box.Owner().SetActive(false);
    // The burn left the box far below, so it is placed anew while inactive. Refresh is not called
    // here: switching it on again has to reset the burn by itself.
    box.Owner().SetPosition({1, 1, 1});
    box.Owner().SetActive(true);
    EXPECT_FALSE(box.IsFired());
    EXPECT_TRUE(box.GetComponent<MeshRenderer>()->IsEnabled()) << "seen";
    EXPECT_TRUE(box.GetComponent<Pickup>()->IsGrabbable());

    // Content that gives it no burning look is told of as it starts, and it only lets go when it catches.
    std::optional<ExpectedError> untold(std::in_place, "DissolvePickupFireAffectable.mainRenderer");
    DissolvePickupFireAffectable& glass = Box("materials/fixtures/alarm_lamp");
    RunFrames();
    EXPECT_EQ(untold->Count(), 1);
    untold.reset();
    int burnt = 0;
    glass.OnFireAffected.Add(hand.Get(), [&] { ++burnt; });
    glass.FireAffect(5);
    // Being fired does not mean burning: the flag is set and the pickup locked, but no timed end
    // follows, so the lock lasts until Refresh.
    EXPECT_TRUE(glass.IsFired());
    EXPECT_FALSE(glass.GetComponent<Pickup>()->IsGrabbable());
    RunSeconds(2.5f);
    EXPECT_EQ(burnt, 0);
    EXPECT_TRUE(glass.GetComponent<MeshRenderer>()->IsEnabled()) << "no burning look: it does not burn away";
    glass.Refresh();
    EXPECT_TRUE(glass.GetComponent<Pickup>()->IsGrabbable());
}

}  // namespace
}  // namespace fernwick
