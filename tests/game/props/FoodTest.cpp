/*
 * Brings food to each of its ends and checks what is reported: eaten by a call or at the mouth,
 * burst by a shot, or bitten by the shark. The fixture loads a hand, two particle pools and a
 * mouth area, and the tests spawn their food into that scene. Food that is gone is switched off
 * rather than destroyed, so the tests go on reading it through the same references.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scenes.h"
#include "game/grab/HandScene.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/TestGun.h"
#include "game/player/damage/IGun.h"
#include "game/props/food/Food.h"
#include "game/props/food/Meat.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

using namespace engine::test;

/// A hand, the food bursts' pool, and a mouth that eats what reaches it.
class FoodTest : public EngineTest {
protected:
    // The mouth's eatAgentType has to match the agentType given to each apple, as that name is
    // what ties the two together in the distance check.
    FoodTest() {
        constexpr std::string_view services = R"(
                "DistanceCheckSystem": {}, "DistanceCheckSystemInstaller": {"distanceCheckSystem": "."})";
        constexpr std::string_view children = R"(
            "Effects": {"components": {"ObjectPooler": {}, "ObjectPoolerInstaller": {"objectPooler": "."}}, "children": {
                "Bursts": {"components": {"ParticlesPool": {"poolType": "FoodExplosion", "effect": "effects/crumbs"}}},
                "Splats": {"components": {"ParticlesPool": {"poolType": "CockroachKillFx", "effect": "effects/splash"}}}}},
            "Mouth": {"position": [0, 1.6, 0], "scale": 0.2, "components": {"DistanceCheckArea": {},
                "FoodLogic": {"eatAgentType": "Food", "mouthCheckArea": "."}}})";
        WriteContent("scenes/table.json", HandScene(services, children));
        Scenes::LoadNow("table");
        RunFrames();
    }

    static Food& Apple(Vec3 position, bool edible = true) {
        // Kinematic, so an apple stays at the height where a test puts it. fmt writes the bool as
        // true or false, which is valid JSON as it stands.
        return *Spawn(fmt::format(R"({{"layer": "Pickups", "position": [{}, {}, {}], "components": {{
            "RigidBody": {{"kinematic": true}}, "SphereCollider": {{"radius": 0.04}}, "Pickup": {{}}, "GripColliders": {{}},
            "DistanceCheckAgent": {{"agentType": "Food"}},
            "Food": {{"fxColorStart": "#ff0000", "fxColorEnd": "#00ff00", "isEdible": {}}}}}}})",
                                  position.x, position.y, position.z, edible))
                    .GetComponent<Food>();
    }
};

TEST_F(FoodTest, EatenFromTheHandItLeavesTheHandIsReportedOnceAndIsGone) {
    Food& apple = Apple({0, 1, 0.5f});
    HandsGrabber& hand = *Scenes::Find("Services")->GetComponent<HandsGrabber>();
    hand.Grab(apple.GetComponent<Pickup>().Get(), true);
    RunFrames();
    int eaten = 0;
    int disabled = 0;
    apple.OnEaten.Add(&hand, [&] { ++eaten; });
    apple.OnBeginDisable.Add(&hand, [&] { ++disabled; });
    // No frame runs after this, so both events, the switching off and the release from the hand
    // must happen inside the call.
    apple.Eat();
    EXPECT_EQ(eaten, 1);
    EXPECT_EQ(disabled, 1);
    EXPECT_FALSE(apple.Owner().IsActive());
    EXPECT_FALSE(hand.IsGrabbed());
}

TEST_F(FoodTest, ShotItBurstsWithoutBeingEatenAndAFreezeRayLeavesItBe) {
    Food& apple = Apple({0, 1, 0.5f});
    int eaten = 0;
    apple.OnEaten.Add(&apple.Owner(), [&] { ++eaten; });
    // The freeze ray goes first because the pistol switches the apple off. In the other order the
    // check that it is still active could not hold.
    TestGun freeze(apple.Owner(), GunType::KreoGun);
    apple.GunAffect(freeze, {}, 1, {});
    EXPECT_TRUE(apple.Owner().IsActive());
    TestGun pistol(apple.Owner(), GunType::Pistol);
    apple.GunAffect(pistol, {}, 1, {});
    EXPECT_FALSE(apple.Owner().IsActive());
    EXPECT_EQ(eaten, 0) << "no use for the quests";
}

TEST_F(FoodTest, FoodThatReachesTheMouthIsEatenAndWhatIsNotEdibleStays) {
    Food& apple = Apple({0, 1, 0});
    Food& wax = Apple({0.5f, 1, 0}, false);
    // At 0.6 m below the mouth the apple has to survive the distance check, which shows that the
    // later eating comes from the move.
    RunFrames(2);
    EXPECT_TRUE(apple.Owner().IsActive());
    apple.Owner().SetPosition({0, 1.6f, 0});
    // About 0.028 m from the mouth's centre, as good as inside it, so isEdible alone keeps the wax
    // from being eaten.
    wax.Owner().SetPosition({0.02f, 1.62f, 0});
    RunFrames(3);
    EXPECT_FALSE(apple.Owner().IsActive());
    EXPECT_TRUE(wax.Owner().IsActive());
}

TEST_F(FoodTest, MeatInTheSharksMouthBurstsWhereItIsAndIsGone) {
    SceneObject& steak = Spawn(R"({"layer": "Pickups", "position": [1, 0.8, 2], "components": {
        "RigidBody": {}, "BoxCollider": {"size": [0.14, 0.03, 0.1]}, "Pickup": {}, "Meat": {}}})");
    RunFrames();
    Meat& meat = *steak.GetComponent<Meat>();
    EXPECT_EQ(&meat.Transform(), &steak);
    meat.SharkInteract();
    EXPECT_FALSE(steak.IsActive());
    // Meat bursts from the CockroachKillFx pool below Effects/Splats, not from the FoodExplosion
    // one. One playing system at the steak's place is enough, as the others may be idle. The
    // steak's body is free to move, so the place is compared within a centimetre.
    const auto splats = Scenes::Find("Effects/Splats")->GetComponentsInChildren<ParticleSystem>();
    EXPECT_TRUE(std::ranges::any_of(splats, [](const Ref<ParticleSystem>& splat) {
        return splat->IsPlaying() && Distance(splat->Owner().Position(), {1, 0.8f, 2}) < 0.01f;
    }));
}

}  // namespace
}  // namespace fernwick
