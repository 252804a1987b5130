/*
 * Drives rigid bodies through the physics engine and compares where they end up, and how fast they
 * move and spin, with figures worked out by hand. A test spawns its bodies, pushes or moves them,
 * lets time pass by Steps, RunFrames or RunSeconds, then reads the result. The expected values
 * reckon with a fixed step of 0.02 s, so Steps(50) is one second. Forces and MovePosition wait for
 * the next step, while a position written to the owning object shows at once, and several tests
 * rest on that difference.
 */
#include "PhysicsTest.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Joint.h"

namespace engine::test {
namespace {

using Motion = PhysicsTest;

// The stone's mass of 7 must not show in its fall. Its position sums 50 steps of speed, G * 0.02^2
// * (1 + 2 + ... + 50) = 0.51 G, where the continuous formula gives 0.5 G.
TEST_F(Motion, FreeFallAndDragMatchTheTextbook) {
    RigidBody& stone = Body({}, Ball, R"("mass": 7)");
    RigidBody& feather = Body({5, 0, 0}, Ball, R"("drag": 3, "angularDrag": 2)");
    feather.SetVelocity({2, 0, 0});
    feather.SetAngularVelocity({0, 5, 0});
    Steps(50);

    EXPECT_TRUE(Near(stone.Velocity(), {0, -G, 0}, 1e-3f));
    // Each step moves at its final speed, which is half a step ahead of g t^2 / 2.
    EXPECT_NEAR(stone.Owner().Position().y, -G * 1 * (1 + Time::FixedStep) / 2, 1e-3f);
    // Drag decays speed exponentially, so the feather keeps e^-3 of its sideways speed after one
    // second and falls towards a limit of G / 3. Spin follows the same law with its own drag of 2.
    EXPECT_TRUE(Near(feather.Velocity(), {2 * std::exp(-3.0f), -G / 3 * (1 - std::exp(-3.0f)), 0}, 1e-3f));
    EXPECT_NEAR(feather.AngularVelocity().y, 5 * std::exp(-2.0f), 1e-3f);
}

TEST_F(Motion, EachForceModeActsOnceWithTheNextStep) {
    // A solid sphere has 2/5 m r^2, here 0.008 for mass 2 and radius 0.1.
    const float inertia = 2 * 0.4f * Square(0.1f);
    // The two numbers are the speed and spin gained per unit of push. Force is scaled by the step
    // and divided by mass or inertia, Acceleration only scaled, Impulse only divided, and
    // VelocityChange taken as it is. An impulse of 10 thus gives 5, and a twist of 0.1 gives 12.5.
    const std::tuple<ForceMode, float, float> cases[] = {{ForceMode::Force, 0.02f / 2, 0.02f / inertia},
                                                         {ForceMode::Acceleration, 0.02f, 0.02f},
                                                         {ForceMode::Impulse, 1.0f / 2, 1 / inertia},
                                                         {ForceMode::VelocityChange, 1, 1}};
    for (const auto& [mode, speed, spin] : cases) {
        // The mode's number doubles as the z position, which keeps the bodies of different modes
        // apart.
        RigidBody& body = Body({0, 0, static_cast<float>(mode)}, Ball, Weightless);
        body.SetMass(2);
        body.AddForce({10, 0, 0}, mode);
        body.AddTorque({0, 0.1f, 0}, mode);
        EXPECT_EQ(body.Velocity(), Vector::Zero);
        // Three steps rather than one: a force that was not cleared after its first step would
        // show up as triple the speed.
        Steps(3);
        EXPECT_TRUE(Near(body.Velocity(), {10 * speed, 0, 0}));
        EXPECT_TRUE(Near(body.AngularVelocity(), {0, 0.1f * spin, 0}, 1e-3f));
    }
}

TEST_F(Motion, ASteadyForceLetsWhatItHoldsStillSleepAndWaitsWhileItSleeps) {
    Block("Ceiling", {0, 1.5f, 0}, {4, 1, 4});
    RigidBody& steady = Body({}, Ball);
    RigidBody& pushed = Body({1, 0, 0}, Ball);
    // Twice gravity upwards leaves a net G that presses both balls against the ceiling, whose
    // underside is at 1.0, so a ball of radius 0.1 rests at 0.9. Only the kind of call differs:
    // AddForce keeps its ball awake, AddSteadyForce lets it fall asleep.
    const auto lift = [&] {
        steady.AddSteadyForce({0, 2 * G, 0}, ForceMode::Acceleration);
        pushed.AddForce({0, 2 * G, 0}, ForceMode::Acceleration);
        Steps(1);
    };
    for (int step = 0; step < 250 && !steady.IsSleeping(); ++step) lift();
    ASSERT_TRUE(steady.IsSleeping());
    EXPECT_NEAR(steady.Position().y, 0.9f, 0.01f);
    EXPECT_FALSE(pushed.IsSleeping());
    EXPECT_NEAR(pushed.Position().y, 0.9f, 0.01f);

    // Asleep, it is pushed no more and stays where it rests.
    for (int step = 0; step < 25; ++step) lift();
    EXPECT_TRUE(steady.IsSleeping());
    EXPECT_NEAR(steady.Position().y, 0.9f, 0.01f);
    // Woken in the step by what runs into it, it is held up from that step on, as if it had been awake.
    const float resting = steady.Position().y;
    RigidBody& knock = Body({-0.5f, resting, 0}, Ball, Weightless);
    // The surfaces start 0.3 apart, so at speed 1 the hit comes after about 15 of the 25 steps,
    // which leaves steps on both sides of the waking to check.
    knock.SetVelocity({1, 0, 0});
    for (int step = 0; step < 25; ++step) {
        lift();
        // A single step of bare gravity would drop the ball by G * 0.02^2, about 4 mm for G near
        // 9.81, which is more than the 1 mm allowed here.
        EXPECT_GT(steady.Position().y, resting - 1e-3f) << step;
    }
    EXPECT_FALSE(steady.IsSleeping());
    EXPECT_GT(steady.Position().x, 0.05f);
}

TEST_F(Motion, OffCentreImpulseSpinsAboutTheCentreOfMass) {
    RigidBody& bar = Body({}, R"("BoxCollider": {"size": [1, 0.2, 0.2], "center": [2, 0, 0]})", Weightless);
    bar.SetMass(3);
    // The push lands 0.5 from the collider's centre, not 2.5, so its twist is 1.5 * 0.5 = 0.75.
    // Over an inertia of 0.26 that makes about 2.88 rad/s, while the centre itself drifts straight
    // up at 1.5 / 3 = 0.5.
    bar.AddForceAtPosition({0, 1.5f, 0}, {2.5f, 0, 0}, ForceMode::Impulse);
    Steps(50);
    EXPECT_TRUE(Near(bar.Velocity(), {0, 0.5f, 0}));
    EXPECT_TRUE(Near(bar.AngularVelocity(), {0, 0, 0.75f / (3 * (1 + 0.04f) / 12)}, 1e-3f));
    EXPECT_TRUE(Near(bar.WorldCenterOfMass(), {2, 0.5f, 0}, 1e-3f));
}

TEST_F(Motion, ExplosionFadesWithDistance) {
    RigidBody& near = Body({1.1f, 0, 0}, Ball, Weightless);
    RigidBody& far = Body({0, 0, 5}, Ball, Weightless);
    // Distance counts to the nearest surface, not the centre: the near ball is 1.0 away and gets 8
    // * (1 - 1 / 4) = 6, where its centre at 1.1 would give 5.8. The far ball's surface, at 4.9,
    // lies outside the radius of 4.
    for (RigidBody* body : {&near, &far}) body->AddExplosionForce(8, {}, 4, 0, ForceMode::Impulse);
    Steps(1);
    EXPECT_TRUE(Near(near.Velocity(), {6, 0, 0}));
    EXPECT_EQ(far.Velocity(), Vector::Zero);
}

TEST_F(Motion, MassFollowsTheCollidersUntilItIsSet) {
    // Box and mesh are cubes of equal volume, so each takes half the mass and the centre falls
    // midway between them. The trigger at the origin must add nothing, or it would pull the centre
    // towards itself.
    SceneObject& dumbbell = Spawn(R"({"components": {"RigidBody": {"mass": 2}}, "children": {
        "A": {"position": [1, 0, 1], "components": {"BoxCollider": {"size": 0.2}}},
        "B": {"position": [3, 0, 3], "components": {"MeshCollider": {"mesh": {"points": [[-0.1, -0.1, -0.1], [0.1, -0.1, -0.1],
              [-0.1, 0.1, -0.1], [0.1, 0.1, -0.1], [-0.1, -0.1, 0.1], [0.1, -0.1, 0.1], [-0.1, 0.1, 0.1], [0.1, 0.1, 0.1]]}}}},
        "Aura": {"components": {"SphereCollider": {"isTrigger": true}}}}})");
    RigidBody& body = *dumbbell.GetComponent<RigidBody>();
    EXPECT_TRUE(Near(body.CenterOfMass(), {2, 0, 2}, 0.05f));
    const Vec3 tensor = body.InertiaTensor();
    // Each half, of mass 1, sits sqrt(2) from the centre, which gives 2 * 1 * 2 = 4 about an axis
    // across the line joining them. The cubes' own inertia adds about 0.013, within the tolerance.
    EXPECT_NEAR(MaxComponent(tensor), 2 * 2, 0.03f);
    // The comparison yields 1 on the axis of the smallest moment and 0 elsewhere, and the rotation
    // turns that into body space. It must lie along the line between the cubes; Abs is there
    // because an axis may point either way.
    const Vec3 axisOfLeast = body.InertiaTensorRotation() * Vec3(glm::equal(tensor, Vec3(MinComponent(tensor))));
    EXPECT_NEAR(Abs(Dot(axisOfLeast, Normalized(Vec3(1, 0, 1)))), 1, 1e-3f);

    dumbbell.Find("B")->SetActive(false);
    EXPECT_TRUE(Near(body.CenterOfMass(), {1, 0, 1}));
    body.SetCenterOfMass({0, 1, 0});
    body.SetInertiaTensor({2, 2, 2});
    // With the inertia set by hand to 2, a twist of 4 gives a spin of 2, whatever the collider
    // would have yielded.
    body.AddTorque({0, 0, 4}, ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(body.AngularVelocity().z, 2, 0.01f);
}

TEST_F(Motion, FrozenAxesAndSpinLimitHold) {
    Floor();
    RigidBody& post = Body({0, 0.3f, 0}, Rod, R"("freezeRotation": "XZ", "freezePosition": "Z", "maxAngularSpeed": 3)");
    // Struck off centre, the post is twisted about all three axes, but only the spin about y is
    // free, and that one is capped at 3. Of the push itself, only the x part may move it.
    post.AddForceAtPosition({2, 0, 2}, {0.1f, 0.5f, 0}, ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(Length(post.AngularVelocity()), 3, 0.01f);  // less what the floor rubs off it
    Steps(100);
    EXPECT_TRUE(Near(post.Owner().Up(), Vector::Up));
    EXPECT_GT(post.Position().x, 0.2f);
    // Compared exactly, because a frozen axis must not drift at all, not even by rounding.
    EXPECT_EQ(post.Position().z, 0);

    // In the air, on a joint to a heavy thing flung past it, which the step brings back onto the joint afterwards.
    RigidBody& weight = Body({5, 2, 0}, Crate, R"("mass": 20)");
    RigidBody& link = Body({5.3f, 2, 0}, Crate, R"("freezePosition": "Z")");
    link.Owner().AddComponent<FixedJoint>().Connect(&weight);
    weight.AddForce({0, 5, 20}, ForceMode::VelocityChange);
    Steps(20);
    EXPECT_EQ(link.Position().z, 0);
    EXPECT_NEAR(Distance(weight.Position(), link.Position()), 0.3f, 0.01f);
}

TEST_F(Motion, KinematicBodiesIgnoreForcesAndCarryWhatRidesOnThem) {
    SceneObject& hand = SceneObject::Create("Hand");
    RigidBody& tray = Body({}, R"("BoxCollider": {"size": [1, 0.02, 1]})", R"("kinematic": true)");
    tray.Owner().SetParent(&hand);
    RigidBody& crate = Body({0, 0.11f, 0}, Crate);
    // The ride starts with the crate asleep, so the tray's motion has to wake it as well.
    ASSERT_TRUE(RunUntil([&] { return crate.IsSleeping(); }));

    for (int i = 1; i <= 50; ++i) {
        tray.AddForce({0, 100, 0});
        // Moving the parent by 0.01 per step must give the tray a velocity of 0.5, which friction
        // then hands to the crate. The crate ends slightly behind the tray's 0.5 because it slips
        // while getting up to speed.
        hand.SetPosition({i * 0.01f, 0, 0});
        Steps(1);
    }
    EXPECT_TRUE(Near(tray.Velocity(), {0.5f, 0, 0}, 1e-3f));
    EXPECT_NEAR(crate.Position().x, 0.48f, 0.02f);

    tray.MovePosition({0.5f, 0.02f, 0});
    tray.MoveRotation(Euler(0, 2, 0));
    EXPECT_EQ(tray.Position().y, 0);
    Steps(1);
    EXPECT_TRUE(Near(tray.Owner().Position(), {0.5f, 0.02f, 0}));
    EXPECT_TRUE(Near(tray.Owner().Rotation(), Euler(0, 2, 0)));
    // The tray rose 0.02 in one step, a speed of 1, and the crate on it takes that over.
    EXPECT_NEAR(crate.Velocity().y, 1, 0.05f);

    // A leap is a teleport: it throws nothing, and what lay on it falls.
    RunSeconds(2);
    // Taken as motion, 8.5 in one step would be 425 units per second.
    hand.SetPosition({9, 0, 0});
    Steps(10);
    EXPECT_NEAR(crate.Velocity().x, 0, 1e-3f);
    EXPECT_LT(crate.Velocity().y, -1);
}

TEST_F(Motion, DynamicBodiesFollowWritesButNotASimulatedParent) {
    RigidBody& parent = Body({}, Ball);
    RigidBody& child = Body({1, 0, 0}, Ball, Weightless);
    child.Owner().SetParent(&parent.Owner());
    RunSeconds(1);
    EXPECT_TRUE(child.IsSleeping());
    EXPECT_TRUE(Near(child.Owner().Position(), {1, 0, 0}));

    const Vec3 velocity = parent.Velocity();
    // Unlike the fall before it, a position written by hand does carry the child along, and it
    // leaves the parent's velocity alone.
    parent.Owner().SetPosition(parent.Position() + Vec3(0, 0, 3));
    EXPECT_TRUE(Near(child.Position(), {1, 0, 3}));
    EXPECT_EQ(parent.Velocity(), velocity);

    child.MovePosition({4, 0, 0});
    Steps(1);
    EXPECT_TRUE(Near(child.Owner().Position(), {4, 0, 0}));
}

TEST_F(Motion, InterpolationMovesEvenlyBetweenSteps) {
    Time::SetTargetFrameRate(60);
    RigidBody& body = Body({}, Ball, R"("useGravity": false, "interpolate": true)");
    body.SetVelocity({6, 0, 0});
    RunFrames(5);
    for (int frame = 0; frame < 12; ++frame) {
        const float before = body.Owner().Position().x;
        RunFrames();
        // At 60 frames a second, 6 units per second make 0.1 a frame. Steps come only 50 times a
        // second, each 0.12 long, so without interpolation some frames would show no movement and
        // others too much.
        EXPECT_NEAR(body.Owner().Position().x - before, 0.1f, 1e-3f);
    }
    body.SetKinematic(true);
    EXPECT_EQ(body.Owner().Position(), body.Position());
}

TEST_F(Motion, NothingMovesWhileSimulationIsOff) {
    RigidBody& body = Body({}, Ball);
    Physics::SetSimulating(false);
    Steps(5);
    EXPECT_EQ(body.Position(), Vector::Zero);
    Physics::SetSimulating(true);
    Steps(1);
    EXPECT_LT(body.Position().y, 0);
}

TEST_F(Motion, BodySurvivesAMinuteOfAbuse) {
    Floor();
    SceneObject& shelf = Make("Shelf", {1, 1, 0}, "", {20, 40, 0});
    shelf.SetLocalScale(Vec3(2));
    RigidBody& body = Body({0, 0.1f, 0}, fmt::format(R"({}, {}, "FixedJoint": {{}})", Crate, Shard));
    body.GetComponent<Joint>()->SetEnabled(false);
    RigidBody& neighbour = Body({0.3f, 0.13f, 0}, Bottle);
    SceneObject& object = body.Owner();

    // The periods 2, 5, 3, 7 and 11 share no factor, so every combination of states comes up
    // within 2310 frames, fewer than the 3000 run here.
    for (int frame = 0; frame < 3000; ++frame) {
        body.SetKinematic(frame % 2 == 0);
        body.SetMass(frame % 5 == 0 ? 0 : 1);
        object.SetParent(frame % 3 == 0 ? &shelf : nullptr);
        // Under the shelf, which is scaled by 2, a local 0.5 keeps the world scale at 1. A scale
        // of 0 leaves the colliders without any volume for three frames in seven.
        object.SetLocalScale(Vec3(frame % 7 < 3 ? 0 : object.Parent() ? 0.5f : 1));
        object.GetComponent<Joint>()->SetEnabled(frame % 11 == 0);
        RunFrames();
        ASSERT_LT(Length(body.Position()), 2) << frame;
        ASSERT_LT(Length(body.Velocity()) + Length(neighbour.Velocity()), 3) << frame;
    }
    // With the joint, parent and scale put back to normal, the body must still settle on the floor
    // like any other, which shows that nothing from the loop lingers.
    object.GetComponent<Joint>()->Destroy();
    object.SetParent(nullptr);
    object.SetLocalScale(Vector::One);
    EXPECT_TRUE(RunUntil([&] { return body.IsSleeping(); }));
    EXPECT_NEAR(body.Position().y, 0.1f, 0.03f);
}

TEST_F(Motion, WhatIsNotFiniteIsRefused) {
    Floor();
    RigidBody& body = Body({0, 0.1f, 0}, Crate);
    // Holds both a NaN and an infinity, so a check that catches just one of them is not enough.
    const Vec3 bad(std::nanf(""), 0, Infinity);
    const std::function<void()> abuses[] = {
        [&] { body.SetVelocity(bad); },
        [&] { body.SetAngularVelocity(bad); },
        [&] { body.AddForce(bad); },
        [&] { body.AddForceAtPosition(Vector::Up, bad); },
        [&] { body.AddTorque(bad); },
        [&] { body.SetMass(bad.x); },
        [&] { body.SetCenterOfMass(bad); },
        [&] { body.SetInertiaTensor(bad); },
        [&] { body.MovePosition(bad); },
        [&] { body.Owner().SetPosition(bad); },
        [&] { body.GetComponent<BoxCollider>()->SetSize(bad); },
        [&] {
            Physics::Raycast({bad, Vector::Down});
        },
        [&] {
            Physics::SphereCast({Vector::Up, bad}, 1);
        },
        [&] { Physics::SetGravity(bad); },
    };
    for (const auto& abuse : abuses) {
        const ExpectedError refusal("not finite");
        abuse();
        // Two steps give a bad value that slipped into the body or the world time to reach the
        // position checked next.
        Steps(2);
        ASSERT_TRUE(Near(body.Owner().Position(), {0, 0.1f, 0}, 1e-3f));
    }
}

}  // namespace
}  // namespace engine::test
