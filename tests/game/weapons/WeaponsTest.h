#pragma once

#include "engine/scene/Scenes.h"
#include "game/grab/HandScene.h"
#include "game/player/damage/IGunAffectable.h"
#include "game/props/fire/IFireAffectable.h"
#include "support/EngineTest.h"

namespace fernwick {

/// Counts the flames that reach it.
struct Kindling final : Component, IFireAffectable {
    static void Describe(Schema<Kindling>& schema) { schema.NoSettings(); }
    // Keeps a count of the calls but only the latest strength, so a test that compares strengths
    // has to read it between flames.
    void FireAffect(float fireStrength) override {
        ++calls;
        strength = fireStrength;
    }

    int calls = 0;
    float strength = 0;
};

/// Remembers each blow of a gun, and which way it was sent.
struct Target final : Component, IGunAffectable {
    static void Describe(Schema<Target>& schema) { schema.NoSettings(); }
    void GunAffect(IGun& gun, const RaycastHit&, float force, Vec3 direction) override {
        types.push_back(gun.GetGunType());
        forces.push_back(force);
        directions.push_back(direction);
    }

    // The three lists grow together, so the same index in each describes the same blow.
    std::vector<GunType> types;
    std::vector<float> forces;
    std::vector<Vec3> directions;
};

/// A floor, the club's services that the weapons use, and the fire service burning on the pickups' layer.
class WeaponsTest : public engine::test::EngineTest {
protected:
    WeaponsTest() {
        constexpr std::string_view services = R"(
                "DistanceCheckSystem": {}, "DistanceCheckSystemInstaller": {"distanceCheckSystem": "."},
                "AsyncPhysicsQueryFactory": {}, "AsyncPhysicsQueryFactoryInstaller": {"asyncPhysicsQueryFactory": "."},
                "FireAffectCreator": {"detectMask": ["Pickups", "ActorBodies"]},
                "FireAffectCreatorInstaller": {"fireAffectCreator": "."}, "BreakablesLogicInstaller": {})";
        // Each pool is known by its poolType, and two types may share an effect, as the grenade
        // and the C4 do.
        constexpr std::string_view children = R"(
            "Effects": {"components": {"ObjectPooler": {}, "ObjectPoolerInstaller": {"objectPooler": "."}}, "children": {
                "Candles": {"components": {"ParticlesPool": {"poolType": "CandleFireFx", "effect": "effects/candle_flame", "count": 2}}},
                "Grenade": {"components": {"ParticlesPool": {"poolType": "GrenadeExplosionFx", "effect": "effects/explosion"}}},
                "C4": {"components": {"ParticlesPool": {"poolType": "C4Explosion", "effect": "effects/explosion"}}},
                "Fireworks": {"components": {"ParticlesPool": {"poolType": "FireworkFx", "effect": "effects/firework"}}},
                "ArrowHits": {"components": {"ParticlesPool": {"poolType": "NailHitFx", "effect": "effects/sparks"}}},
                "TurboHits": {"components": {"ParticlesPool": {"poolType": "BowArrowTurboHitFx", "effect": "effects/hit_stars"}}},
                "Crumbs": {"components": {"ParticlesPool": {"poolType": "CakeBreakFx", "effect": "effects/crumbs"}}}}})";
        // The scene has to be written first, because the load finds it by the name "range".
        WriteContent("scenes/range.json", HandScene(services, children));
        Scenes::LoadNow("range");
    }

    /// Kindling at `position` on the pickups' layer.
    static Kindling& Stick(Vec3 position) {
        // The layer is one of the two in the fire service's detectMask, so flames can find it;
        // being a trigger, the sphere pushes nothing away. The reference holds only as long as the
        // spawned object lives.
        return *Spawn(fmt::format(R"({{"layer": "Pickups", "position": [{}, {}, {}], "components": {{
            "SphereCollider": {{"radius": 0.05, "isTrigger": true}}, "Kindling": {{}}}}}})",
                                  position.x, position.y, position.z))
                    .GetComponent<Kindling>();
    }
};

}  // namespace fernwick
