/*
 * Presses a plunger against walls and checks what it sticks to, that its cup holds its place, and
 * that letting go brings the cup back. DrivePressDown connects to the nearest surface within
 * reach, and DrivePressUp undoes it and returns the cup to the plunger. Repeating either call
 * leaves the state as it is.
 */
#include "engine/scene/Scenes.h"
#include "game/painting/plunger/PlungerRigidbody.h"
#include "support/EngineTest.h"

namespace fernwick::test {
namespace {

using namespace engine::test;

/// A plunger pointing east at two thin walls, 0.2 and 0.35 m beyond its rubber, with a knob of its own in between.
class Plunger : public EngineTest {
protected:
    Plunger() {
        Spawn(R"({"components": {"PersistentUpdateService": {},
            "PersistentUpdateServiceInstaller": {"persistentUpdateService": "."},
            "MiddlewareAudioService": {}, "AudioManagerInstaller": {}}})");
        near = &Spawn(R"({"position": [0.21, 1, 0], "components": {"BoxCollider": {"size": [0.02, 2, 2]}}})");
        Spawn(R"({"position": [0.36, 1, 0], "components": {"BoxCollider": {"size": [0.02, 2, 2]}}})");
        // Turned by 90 degrees about Z, the plunger's local -Y points east. The guard at local y =
        // -0.15 therefore sits at x = 0.15, before the wall faces at 0.2 and 0.35, all within the
        // connect distance of 0.45.
        plunger = Spawn(R"({"position": [0, 1, 0], "rotation": [0, 0, 90], "components": {
            "RigidBody": {"kinematic": true}, "BoxCollider": {"size": [0.15, 0.11, 0.15], "center": [0, 0.055, 0]},
            "Pickup": {}, "PlungerRigidbody": {"connectRigidbody": "Cup", "emptyTargetBody": "Anchor",
                "connectJoint": "Cup", "connectLayer": ["Default"], "connectDistance": 0.45, "connectCollider": "."}},
          "children": {"Cup": {"rotation": [-90, 0, 0], "components": {"RigidBody": {"kinematic": true},
              "ConfigurableJoint": {"motion": "Free", "angularMotion": "Free"}}},
            "Anchor": {"components": {"RigidBody": {"kinematic": true}}},
            "Guard": {"position": [0, -0.15, 0], "components": {"BoxCollider": {"size": [0.05, 0.05, 0.05]}}}}})")
                      .GetComponent<PlungerRigidbody>();
        RunFrames();
    }

    SceneObject* near = nullptr;
    Ref<PlungerRigidbody> plunger;
};

TEST_F(Plunger, SticksToTheNearestSurfaceButNeverToItself) {
    plunger->DrivePressDown();
    ASSERT_TRUE(plunger->IsConnected());
    EXPECT_EQ(&plunger->ConnectHit().collider->Owner(), near) << "not the one behind it";
    EXPECT_NEAR(plunger->ConnectHit().distance, 0.2f, 1e-3f);

    // On the world the cup stays where it was, however the plunger turns, until it is let go.
    SceneObject& cup = *Scenes::Find("Cup");
    const Vec3 stuck = cup.Position();
    // The plunger is raised by 0.1 m and turned by 30 degrees; a cup that still followed it would
    // move far more than the tolerance.
    plunger->Owner().SetWorldPose({{0, 1.1f, 0}, Euler(0, 30, 90)});
    RunFrames(5);
    EXPECT_LT(Distance(cup.Position(), stuck), 1e-4f);

    plunger->DrivePressDown();
    EXPECT_TRUE(plunger->IsConnected()) << "pressing again changes nothing";
    plunger->DrivePressUp();
    EXPECT_FALSE(plunger->IsConnected());
    EXPECT_EQ(cup.Parent(), &plunger->Owner());
    EXPECT_LT(Distance(cup.Position(), plunger->Owner().Position()), 1e-4f);
    plunger->DrivePressUp();
    EXPECT_FALSE(plunger->IsConnected());

    // Only its own rubber within reach: nothing to stick to.
    plunger->Owner().SetPosition({-1, 1, 0});
    RunFrames();
    EXPECT_FALSE(plunger->Connect());
}

}  // namespace
}  // namespace fernwick::test
