#include <optional>

#include "engine/physics/RigidBody.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/scene/Scenes.h"
#include "game/aquarium/zone/AquariumZone.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/visuals/toon/QvToonMaterial.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The tank at the hall's west end. The lawyer stands before the middle of its glass, so the player keeps to the
/// south of him.
class Aquarium : public PlayTest {
protected:
    static AquariumZone& Water() { return *Player::Find("Aquarium/Water").GetComponent<AquariumZone>(); }
    static bool InWater(const SceneObject& item) {
        const Ref<DistanceCheckAgent> agent = item.GetComponent<DistanceCheckAgent>();
        return agent && Water().Contains(*agent);
    }
    /// The effects of a pool that are showing something, by their size; only those within `near` of `at` across
    /// the floor, if it is given.
    static std::vector<float> Showing(ObjectPoolType type, std::optional<Vec3> at = {}, float near = 0.3f) {
        const Ref<ParticlesPool> pool = Scenes::Services().Resolve<ObjectPooler>()->GetPooler<ParticlesPool>(type);
        std::vector<float> sizes;
        for (const Ref<ParticleSystem>& effect : pool->Owner().GetComponentsInChildren<ParticleSystem>()) {
            // A splash's ripples and a crack's hole are parts of the effect above them.
            if (effect->Owner().Parent() != &pool->Owner() || effect->ParticleCount() == 0) continue;
            if (at && FlatDistance(effect->Owner().Position(), *at) > near) continue;
            sizes.push_back(effect->Owner().LocalScale().x);
        }
        return sizes;
    }
    /// Once in the hand it is found there, not where it lay.
    SceneObject& Take(std::string_view name, Vec3 standAt, float heading) {
        SceneObject& item = Player::Find(name);
        player.PlaceAt(standAt, heading);
        player.Wait(0.3f);
        player.LookAt(name);
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
        EXPECT_TRUE(held && &held->Owner() == &item) << name;
        return item;
    }
};

TEST_F(Aquarium, WhatFallsInSplashesTheHarderTheBiggerAndTakesOnTheWatersSeaGreenUntilFishedOut) {
    // Fries let go just over the water land softly.
    SceneObject& fries = Player::Find("Props/Hall/Fries1");
    fries.GetComponent<RigidBody>()->SetPosition({-11.3f, 2.45f, -2.2f});
    ASSERT_TRUE(player.WaitUntil([&] { return InWater(fries); }, 2));
    const Vec3 friesCameIn = fries.Position();
    player.Wait(0.1f);
    // Only where each came in: the shark's tail flicking at the surface, or what floats bobbing back up through it,
    // splashes too.
    const std::vector<float> soft = Showing(ObjectPoolType::AquariumWaterCollisionFx, friesCameIn);
    ASSERT_EQ(soft.size(), 1u);
    EXPECT_LT(soft.front(), 0.7f) << "a small splash";

    // One thrown hard over the glass from the hall makes the biggest.
    SceneObject& burger = Take("Props/Hall/Burger1", {6.4f, 0, -1.05f}, 90);
    const Ref<Renderer> renderer = burger.GetComponentInChildren<Renderer>();
    ASSERT_TRUE(renderer);
    const std::string own = renderer->SharedMaterials().front()->Name();
    player.PlaceAt({-8.2f, 0, -2.2f}, 270);
    player.LookAt(Vec3(-11.2f, 3.4f, -2.2f));
    player.Wait(0.3f);
    player.Press(Verb::Throw);
    ASSERT_TRUE(player.WaitUntil([&] { return InWater(burger); }, 2));
    const Vec3 burgerCameIn = burger.Position();
    player.Wait(0.1f);
    const std::vector<float> hard = Showing(ObjectPoolType::AquariumWaterCollisionFx, burgerCameIn);
    ASSERT_EQ(hard.size(), 1u);
    EXPECT_GT(hard.front(), 1.0f) << "a big splash";

    // Under water it is washed over with the water's colour.
    player.Wait(0.6f);
    EXPECT_EQ(renderer->SharedMaterials().front()->Name(), "aquarium_tint");
    EXPECT_NEAR(QvToonMaterial(renderer->SharedMaterials().front()).FadeAlpha().Get(), 0.63f, 0.02f);
    player.PlaceAt({-9.3f, 0, -2.2f}, 270);
    player.LookAt(burger.Position());
    player.Wait(0.1f);
    Player::TakePicture("aquarium_tinted_burger");

    // Lifted out, it fades back to its own look.
    burger.GetComponent<RigidBody>()->SetPosition({-9.3f, 1.2f, -3.4f});
    player.Wait(0.7f);
    EXPECT_FALSE(InWater(burger));
    EXPECT_EQ(renderer->SharedMaterials().front()->Name(), own);
}

TEST_F(Aquarium, APistolShotCracksTheGlassOnceAndAShotgunBlastFiveTimes) {
    const Vec3 pane{-10.0f, 1.5f, -2.3f};
    Take("Props/Janitor/Pistol1", {9.9f, 0, -11.0f}, 90);
    player.PlaceAt({-7.5f, 0, -2.3f}, 270);
    player.LookAt(pane);
    player.Wait(0.3f);
    player.Press(Verb::Use);
    player.Wait(0.2f);
    EXPECT_EQ(Showing(ObjectPoolType::BulletGlassDecalFx).size(), 1u);
    player.Press(Verb::Grab);
    player.Wait(0.5f);

    const Vec3 shotgun = Player::Find("Cases/Boxing/Reward").Position();
    Take("Cases/Boxing/Reward", {shotgun.x + 1.35f, 0, shotgun.z}, 270);
    player.PlaceAt({-7.5f, 0, -2.3f}, 270);
    player.LookAt(pane + Vec3(0, 0, 0.6f));
    player.Wait(0.3f);
    player.Press(Verb::Use);
    player.Wait(0.2f);
    EXPECT_EQ(Showing(ObjectPoolType::BulletGlassDecalFx).size(), 6u);
    player.PlaceAt({-8.6f, 0, -2.0f}, 270);
    player.LookAt(pane + Vec3(0, 0, 0.3f));
    player.Wait(0.1f);
    Player::TakePicture("aquarium_cracked_glass");
}

}  // namespace
}  // namespace fernwick::test
