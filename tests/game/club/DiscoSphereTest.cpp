/*
 * Hangs a disco ball from a fixed mount in a small yard and checks what brings it down and what
 * follows. A hard knock frees it at once, while a shot marks it loose and lets go a moment later;
 * either way it goes dark, snaps once and falls. Breaking it is a separate path, which strikes the
 * bodies around it. The ball's glow is kept in a shared material, so the tests read the asset
 * itself.
 */
#include "engine/audio/Audio.h"
#include "engine/render/material/Material.h"
#include "engine/scene/Scenes.h"
#include "game/club/disco/DiscoSphere.h"
#include "game/player/TestGun.h"
#include "game/props/breakables/BreakOnCollision.h"
#include "game/props/breakables/Breakable.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

using namespace engine::test;

/// Counts what strikes it, whichever of its colliders was found.
struct Dummy final : Component, IGunAffectable {
    static void Describe(Schema<Dummy>& schema) { schema.NoSettings(); }
    // Adds one entry per call, so the length of the lists is the number of strikes, and a body
    // struck through two colliders would show two.
    void GunAffect(IGun& gun, const RaycastHit&, float force, Vec3) override {
        types.push_back(gun.GetGunType());
        forces.push_back(force);
    }

    std::vector<GunType> types;
    std::vector<float> forces;
};

const PropertyId Opacity("_FresnelOpacity");

class DiscoSphereTest : public EngineTest {
protected:
    DiscoSphereTest() {
        // The tests have a material of their own with a known opacity, so 0.7 below means
        // untouched and 0 means dark.
        WriteContent("materials/test_disco.json",
                     R"({"shader": "shaders/toon", "properties": {"_FresnelOpacity": 0.7}})");
        // The ball breaks from a force of 5 and its burst strikes with 40, both set here. The hold
        // of 3 that the knocks are measured against is not among these settings, so a change to it
        // elsewhere shows up in these tests. The ball hangs half a metre below a kinematic mount,
        // which does not move when it is struck.
        WriteContent("scenes/yard.json", R"({"children": {
            "Services": {"components": {
                "CoroutineRunner": {}, "CoroutineRunnerInstaller": {"coroutineRunner": "."},
                "PersistentUpdateService": {}, "PersistentUpdateServiceInstaller": {"persistentUpdateService": "."},
                "MiddlewareAudioService": {}, "AudioManagerInstaller": {},
                "HandsGrabber": {"attachPoint": "."}, "HandsColliders": {},
                "VRCoreInstaller": {"handsGrabber": ".", "handsColliders": "."},
                "GrabHistory": {}, "GrabHistoryInstaller": {"grabHistory": "."},
                "DistanceCheckSystem": {}, "DistanceCheckSystemInstaller": {"distanceCheckSystem": "."},
                "DynamicActivationZoneLogic": {"dynamicZones": ["Zone"]}, "DynamicActivationZoneLogicInstaller": {"dynamicActivationZoneLogic": "."},
                "BreakablesLogicInstaller": {}},
                "children": {"Zone": {"prefab": "prefabs/spatial/spare_presence_area"}}},
            "Mount": {"position": [0, 4, 0], "components": {"RigidBody": {"kinematic": true}}},
            "Ball": {"position": [0, 3.5, 0], "components": {
                "RigidBody": {"mass": 4}, "SphereCollider": {"radius": 0.4},
                "FixedJoint": {"connectedBody": "../Mount"},
                "Breakable": {"breakablesParent": "Parts", "affectableByGun": false},
                "BreakOnCollision": {"breakForce": 5},
                "DiscoSphere": {"fixedJoint": ".", "unconnectSound": "sounds/club_fixtures#disco_snap",
                                "discoMaterial": "materials/test_disco", "explodeActorsForce": 40,
                                "actorsMask": "ActorBodies"}},
                "children": {"Parts": {"children": {"Chip": {"active": false, "components": {
                    "RigidBody": {"mass": 0.1}, "SphereCollider": {"radius": 0.05}}}}}}}}})");
        Scenes::LoadNow("yard");
        RunFrames(2);
    }

    static SceneObject& Ball() { return *Scenes::Find("Ball"); }
    static DiscoSphere& Sphere() { return *Ball().GetComponent<DiscoSphere>(); }
    // Reads the material by its path and not through the ball, so it still works once the ball is
    // destroyed.
    static float Sparkle() { return Assets::Load<Material>("materials/test_disco")->GetFloat(Opacity); }
    static size_t Snaps() { return Audio::Playing(AudioEventId::Of("sounds/club_fixtures#disco_snap")).size(); }
    // Hands the collision straight to the sphere. Physics is not involved, so the ball gets no
    // push, and BreakOnCollision is not told: a knock of 10 tears the ball loose but does not
    // break it, though its break force is 5.
    static void Knock(float impulse) {
        Collision knock;
        knock.impulse = {impulse, 0, 0};
        Sphere().OnCollisionEnter(knock);
    }
};

TEST_F(DiscoSphereTest, AKnockHarderThanItsHoldTearsItLooseDarkAndFalling) {
    Knock(3);
    RunSeconds(0.5f);
    EXPECT_TRUE(Sphere().IsConnected()) << "exactly its hold";
    EXPECT_NEAR(Ball().Position().y, 3.5f, 0.01f);
    EXPECT_FLOAT_EQ(Sparkle(), 0.7f);

    // The comparison is strict: 3 holds and 3.01 does not. Coming loose, going dark and the snap
    // happen within the call; only the fall needs time.
    Knock(3.01f);
    EXPECT_FALSE(Sphere().IsConnected());
    EXPECT_FLOAT_EQ(Sparkle(), 0);
    EXPECT_EQ(Snaps(), 1u);
    RunSeconds(0.3f);
    EXPECT_LT(Ball().Position().y, 3.2f) << "it falls";
}

TEST_F(DiscoSphereTest, ItCannotBreakWhileItHangsNorInTheFirstMomentOfItsFall) {
    // The multiplier scales the force needed to break, so a huge one stands for unbreakable. It is
    // still huge 0.15 s after the ball comes loose and back to 1 by 0.25 s, which keeps the
    // tearing loose itself from shattering the ball.
    const BreakOnCollision& breaker = *Ball().GetComponent<BreakOnCollision>();
    EXPECT_GT(breaker.ForceMultiplier(), 1e30f);
    Knock(10);
    RunSeconds(0.15f);
    EXPECT_GT(breaker.ForceMultiplier(), 1e30f);
    RunSeconds(0.1f);
    EXPECT_FLOAT_EQ(breaker.ForceMultiplier(), 1);
}

TEST_F(DiscoSphereTest, BulletsBeamsAndBlastsBringItDownATenthOfASecondLaterAndNothingElseDoes) {
    for (const GunType harmless : {GunType::Flyswatter, GunType::BalloonGun, GunType::KreoGun, GunType::FireGun}) {
        TestGun gun(Ball(), harmless);
        Sphere().GunAffect(gun, {}, 50, Vector::Forward);
    }
    // Longer than the tenth of a second a shot takes to work, so a delayed drop would show here
    // too.
    RunSeconds(0.3f);
    EXPECT_TRUE(Sphere().IsConnected());

    TestGun pistol(Ball(), GunType::Pistol);
    Sphere().GunAffect(pistol, {}, 50, Vector::Forward);
    // IsConnected() turns false with the shot, while the joint, the sparkle and the snap wait for
    // the delay. Code that asks it therefore learns of the fall before the ball moves.
    EXPECT_FALSE(Sphere().IsConnected()) << "marked loose at once";
    RunSeconds(0.05f);
    // Fired within the delay of the first shot. The ball already counts as loose, so this must not
    // start a second drop, which would be heard as a second snap.
    Sphere().GunAffect(pistol, {}, 50, Vector::Forward);
    EXPECT_NEAR(Ball().Position().y, 3.5f, 0.01f) << "still on its joint";
    EXPECT_FLOAT_EQ(Sparkle(), 0.7f);
    RunSeconds(0.1f);
    EXPECT_EQ(Snaps(), 1u) << "the second shot changed nothing";
    EXPECT_FLOAT_EQ(Sparkle(), 0);
    RunSeconds(0.2f);
    const Vec3 at = Ball().Position();
    EXPECT_LT(at.y, 3.4f);
    EXPECT_NEAR(at.x, 0, 0.01f) << "it drops straight down";
}

TEST_F(DiscoSphereTest, ItsBurstStrikesEachBodyWithinReachOnceAsABlast) {
    // One body with two colliders, both close to the ball, so a search by collider finds it twice
    // and has to strike it once. The other two each differ in one thing: the second is too far
    // away, the third as near as this one but not on the layer in actorsMask.
    Dummy& near = Spawn(R"({"position": [0.6, 3.5, 0], "layer": "ActorBodies", "components": {
        "RigidBody": {"kinematic": true}, "SphereCollider": {"radius": 0.1},
        "BoxCollider": {"size": 0.1, "center": [0, 0.1, 0]}}})")
                      .AddComponent<Dummy>();
    Dummy& far = Spawn(R"({"position": [2, 3.5, 0], "layer": "ActorBodies", "components": {
        "RigidBody": {"kinematic": true}, "SphereCollider": {"radius": 0.1}}})")
                     .AddComponent<Dummy>();
    Dummy& otherLayer = Spawn(R"({"position": [-0.6, 3.5, 0], "components": {
        "RigidBody": {"kinematic": true}, "SphereCollider": {"radius": 0.1}}})")
                            .AddComponent<Dummy>();
    RunFrames(1);
    // The burst is set off through Breakable, not through the sphere, and has struck by the time
    // the call returns.
    Ball().GetComponent<Breakable>()->Break();
    ASSERT_EQ(near.types.size(), 1u);
    EXPECT_EQ(near.types[0], GunType::Grenade);
    EXPECT_FLOAT_EQ(near.forces[0], 40);
    EXPECT_TRUE(far.types.empty());
    EXPECT_TRUE(otherLayer.types.empty());
}

TEST_F(DiscoSphereTest, ItsSparkleIsBackForTheNextEvening) {
    Knock(5);
    EXPECT_FLOAT_EQ(Sparkle(), 0);
    // The darkening was written to the shared asset and would outlast the ball, leaving the next
    // one to load dark. Destroying the ball has to put back the 0.7 it began with, and a frame
    // passes before that is checked.
    Ball().Destroy();
    RunFrames(1);
    EXPECT_FLOAT_EQ(Sparkle(), 0.7f);
}

}  // namespace
}  // namespace fernwick
