/*
 * Steps joints, ragdolls and articulated links through a physics world and compares the outcome
 * with hand-worked mechanics, set limits or measured bounds. A test builds bodies from JSON
 * component text, acts on them through joint settings, forces or moved transforms, advances the
 * world, and reads back poses, angles or forces. Targets and led poses are set before the step
 * that is to use them. Peaks such as the greatest stretch are gathered step by step, because the
 * state at the end would not show them. The articulation tests share one rig, an immovable root
 * with a single link.
 */
#include <array>
#include <tuple>

#include "PhysicsTest.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/scene/objects/Moves.h"
#include "support/physics/Ragdoll.h"

namespace engine::test {
namespace {

using Joints = PhysicsTest;

TEST_F(Joints, DriveReachesAndHolds150DegreesAboutAnyAxis) {
    // The joint's own frame: its X is the configured axis (0, 0, 1) and its Y is up.
    // Cross(Forward, Up) is -X, and a frame looking along -X with Y up has Z as its right-hand
    // axis.
    const Quat jointAxes = LookRotation(Cross(Vector::Forward, Vector::Up), Vector::Up);
    // Raised by 2 for each limb, so that the ten of them, five axes in two modes, stand apart and
    // none disturbs another.
    float x = 0;
    for (const char* mode : {"Slerp", "PerAxis"}) {
        for (const Vec3& axis : {Vector::Right, Vector::Up, Vector::Back, Vec3(1, 1, 0), Vec3(-1, 2, 3)}) {
            RigidBody& limb = Body({x += 2, 0, 0},
                                   fmt::format(R"({}, "ConfigurableJoint": {{"motion": "Locked", "anchor": [0, 0.25, 0],
                "axis": [0, 0, 1], "rotationDriveMode": "{}", "slerpDrive": {{"spring": 1000, "damper": 10}},
                "angularDrive": {{"spring": 1000, "damper": 10}}}})",
                                               Rod, mode),
                                   "", {10, 20, 30});
            const Quat wanted = limb.Rotation() * AngleAxis(150, axis);
            // Inverse(wanted) * Rotation() comes down to the inverse of the 150 degree turn, and
            // the joint axes on either side express it in the joint's frame. The target is thus
            // the opposite of the turn the limb is to make.
            limb.GetComponent<ConfigurableJoint>()->SetTargetRotation(Inverse(jointAxes) * Inverse(wanted) *
                                                                      limb.Rotation() * jointAxes);
            RunSeconds(1);
            EXPECT_TRUE(Near(limb.Rotation(), wanted, 0.5f)) << mode << x;
            EXPECT_LT(Length(limb.AngularVelocity()), 0.01f) << mode << x;
        }
    }
}

TEST_F(Joints, ADriveAimedAnewEveryFrameFollowsAndAnythingElseChangedWithTheAimCountsToo) {
    RigidBody& limb = Body({},
                           fmt::format(R"({}, "ConfigurableJoint": {{"motion": "Locked", "anchor": [0, 0.25, 0],
        "slerpDrive": {{"spring": 1000, "damper": 10}}, "angularDrive": {{"spring": 1000, "damper": 10}}}})",
                                       Rod),
                           Weightless);
    ConfigurableJoint& joint = *limb.GetComponent<ConfigurableJoint>();
    // The target is the inverse of the wanted turn, so twist(40) leads to a CurrentAngles().x of
    // +40.
    const auto twist = [](float degrees) { return Inverse(AngleAxis(degrees, Vector::Right)); };
    RunSeconds(0.5f);
    for (int frame = 1; frame <= 50; ++frame) {
        // Creeps up by 0.8 degrees a step, and 50 * 0.8 gives the 40 degrees checked below. A new
        // aim that was ignored, or that started the drive over, would show as a lag.
        joint.SetTargetRotation(twist(frame * 0.8f));
        Steps(1);
    }
    RunSeconds(1);
    EXPECT_NEAR(joint.CurrentAngles().x, 40, 1);

    const AngleRange swing{-90, 90};
    // The aim of 60 lies beyond the new limit of 20, so 20 can come out only if both the limits
    // and the aim of this one frame took hold.
    joint.SetAngularMotion(JointMotion::Limited);
    joint.SetAngularLimits({{-20, 20}, swing, swing});
    joint.SetTargetRotation(twist(60));
    RunSeconds(1);
    EXPECT_NEAR(joint.CurrentAngles().x, 20, 1) << "limited and aimed in one frame";

    // The other order: the aim comes first and the limits after it. Stopping at -30 rather than at
    // the former -20 shows that the later change was not lost.
    joint.SetTargetRotation(twist(-60));
    joint.SetAngularLimits({{-30, 30}, swing, swing});
    RunSeconds(1);
    EXPECT_NEAR(joint.CurrentAngles().x, -30, 1) << "aimed, then limited";

    // The mode and the aim change together, and from here on the angular drive does the turning in
    // place of the slerp drive.
    joint.SetRotationDriveMode(RotationDriveMode::PerAxis);
    joint.SetTargetRotation(twist(10));
    RunSeconds(1);
    EXPECT_NEAR(joint.CurrentAngles().x, 10, 1) << "by the drive of each axis";
    // An empty drive has no spring to turn the limb. As it is weightless and at rest, it stays at
    // 10 degrees instead of going to -25.
    joint.SetAngularDrive(JointDrive{});
    joint.SetTargetRotation(twist(-25));
    RunSeconds(1);
    EXPECT_NEAR(joint.CurrentAngles().x, 10, 1) << "its drive let go as it was aimed";
}

TEST_F(Joints, SpringSagsByHookesLawAndRespectsItsForceLimit) {
    RigidBody& weight =
        Body({}, R"("SphereCollider": {}, "ConfigurableJoint": {"linearDrive": {"spring": 200, "damper": 30}})",
             R"("mass": 2)");
    ConfigurableJoint& joint = *weight.GetComponent<ConfigurableJoint>();
    joint.SetTargetPosition({0.5f, 0, 0});
    RunSeconds(4);
    // At rest the spring carries the weight: 200 * sag = 2 * G, so the ball hangs 2 * G / 200,
    // about 0.1 m, below its target, while x reaches 0.5 in full.
    EXPECT_TRUE(Near(weight.Position(), {0.5f, -2 * G / 200, 0}, 0.002f));

    // With the last field true the spring gives an acceleration instead of a force, so the mass of
    // 2 drops out and the sag halves to G / 200.
    joint.SetLinearDrive(JointDrive{200, 30, Infinity, true});
    RunSeconds(4);
    EXPECT_NEAR(weight.Position().y, -G / 200, 0.002f);

    // A spring this stiff would pull with thousands of newtons over a sag of 5 cm, so the limit of
    // 10 decides. Then 10 / 2 - G is the net acceleration, and after 50 steps of 0.02 s, one
    // second, it is also the speed.
    joint.SetLinearDrive(JointDrive{1e5f, 30, 10});
    Steps(50);
    EXPECT_NEAR(weight.Velocity().y, 10.0f / 2 - G, 0.05f);
}

TEST_F(Joints, HangingMassReadsBackItsWeightAndBreaksAWeakJoint) {
    RigidBody& hook = Body({}, Ball, R"("kinematic": true)");
    RigidBody& lamp = Body({0.5f, -1, 0}, Ball, R"("mass": 5)");
    FixedJoint& joint = lamp.Owner().AddComponent<FixedJoint>();
    joint.Connect(&hook);
    // Puts the anchor at the hook: (0.5, -1, 0) + (-0.5, 1, 0) is the origin. The lamp's centre is
    // therefore 0.5 m to the side, which gives the torque of 0.5 * 5 * G about Z.
    joint.SetAnchor({-0.5f, 1, 0});
    RunSeconds(1);
    EXPECT_TRUE(Near(joint.CurrentForce(), {0, 5 * G, 0}, 0.05f));
    EXPECT_TRUE(Near(joint.CurrentTorque(), {0, 0, 0.5f * 5 * G}, 0.05f));
    EXPECT_TRUE(Near(lamp.Position(), {0.5f, -1, 0}, 1e-3f));

    float broke = 0;
    const Ref<Joint> watched = joint;
    joint.OnBreak.Add([&](float force) { broke = force; });
    // Above the 5 * G, about 49, that the joint carries at rest, so the weight alone does not
    // break it. The extra pull of 100 brings the load to about 149, which is the force the
    // callback should report.
    joint.SetBreakForce(100);
    lamp.AddForce({0, -100, 0});
    Steps(10);
    EXPECT_NEAR(broke, 100 + 5 * G, 0.1f);
    // The reference turns empty, so a broken joint is destroyed and not merely switched off.
    EXPECT_FALSE(watched);
    EXPECT_LT(lamp.Velocity().y, -1);
}

TEST_F(Joints, RopeIsSlackUntilItsLengthInAnyDirection) {
    RigidBody& ball =
        Body({}, R"("SphereCollider": {}, "ConfigurableJoint": {"motion": "Limited", "linearLimit": 1})", Weightless);
    // A speed of 5 m/s covers 0.5 m in the first 5 steps, half the rope, so the velocity must
    // still be untouched.
    ball.SetVelocity({3, 4, 0});
    Steps(5);
    EXPECT_TRUE(Near(ball.Velocity(), {3, 4, 0}));
    Steps(20);
    // After 25 steps a free ball would be 2.5 m away. The rope stops it at length 1 along its
    // heading, (3, 4) / 5 = (0.6, 0.8), and it must neither bounce back nor slide off.
    EXPECT_TRUE(Near(ball.Position(), {0.6f, 0.8f, 0}, 0.002f));
}

TEST_F(Joints, JointIsReconnectedAndGoesSlackWithItsPartner) {
    RigidBody& holder = Body({}, R"("FixedJoint": {})", R"("kinematic": true)");
    Joint& joint = *holder.GetComponent<Joint>();
    RigidBody& first = Body({1, 0, 0}, Ball);
    RigidBody& second = Body({2, 0, 0}, Ball);
    joint.Connect(&first);
    Steps(40);
    EXPECT_NEAR(first.Position().y, 0, 1e-3f);

    // The second ball has been falling on its own for 40 steps. It is put back before connecting,
    // since the joint keeps the offset the two bodies have at that moment.
    second.Teleport({{2, 0, 0}});
    joint.Connect(&second);
    for (int i = 1; i <= 40; ++i) {
        holder.Owner().SetPosition({0, i * 0.01f, 0});
        Steps(1);
    }
    // Let go by the joint, the first ball has fallen for 0.8 s, about 3 m, while the second
    // followed the holder up by 40 * 0.01 = 0.4 m.
    EXPECT_LT(first.Position().y, -1);
    EXPECT_TRUE(Near(second.Position(), {2, 0.4f, 0}, 0.005f));

    // The joint must take hold again by itself when its partner returns. Without it the ball would
    // drop about 0.8 m in the 20 steps.
    second.Owner().SetActive(false);
    Steps(2);
    second.Owner().SetActive(true);
    Steps(20);
    EXPECT_NEAR(second.Position().y, 0.4f, 0.005f);

    // With its partner gone the joint must not pin the holder to the world. Free, the holder drops
    // about 1.8 m in 30 steps, from 0.4 to well below -1.
    holder.SetKinematic(false);
    second.Owner().Destroy();
    Steps(30);
    EXPECT_LT(holder.Position().y, -1);
}

TEST_F(Joints, HingeSwingsAtAPendulumsPeriodAndStopsAtItsLimits) {
    RigidBody& bob = Body(
        {0, -1, 0}, R"("SphereCollider": {"radius": 0.05}, "HingeJoint": {"anchor": [0, 1, 0], "axis": [0, 0, 1]})",
        R"("sleepThreshold": 0)");
    HingeJoint& hinge = *bob.GetComponent<HingeJoint>();
    // The z part points along the hinge's axis, so the hinge has to take it away. The x part alone
    // swings the bob.
    bob.SetVelocity({0.5f, 0, 0.5f});
    Steps(25);
    // For a pendulum 1 m long the quarter period is Pi / 2 / sqrt(G), about 0.5 s or 25 steps. The
    // bob is then at the top of its swing, v / sqrt(G) radians or about 9 degrees out.
    EXPECT_NEAR(hinge.CurrentAngle(), 0.5f / std::sqrt(G) * RadToDeg, 0.3f);
    ASSERT_TRUE(RunUntil([&] { return hinge.CurrentAngle() < 0; }));
    // The angle falls below zero after half a period, Pi / sqrt(G) or about 1 s. The tolerance of
    // 0.04 is two steps.
    EXPECT_NEAR(Time::Fixed(), Pi / std::sqrt(G), 0.04f);
    EXPECT_NEAR(bob.Position().z, 0, 1e-3f);

    hinge.SetLimits(AngleRange{-10, 170});
    // No spring and only a damper makes the drive a motor that works towards a speed. At 360
    // degrees a second it reaches the stop at 170 well within the 1.5 s, and is then held against
    // it.
    hinge.SetDrive({0, 100});
    hinge.SetTargetSpeed(360);
    RunSeconds(1.5f);
    EXPECT_NEAR(hinge.CurrentAngle(), 170, 0.2f);
}

TEST_F(Joints, DrivenRagdollHoldsAPoseWithoutJitter) {
    // Without sleep, a calm pose has to come from the solver and cannot come from bodies put to
    // rest.
    Physics::SetSleepThreshold(0);
    const Ragdoll doll({});
    doll.limbs[Ragdoll::Hips].body->SetKinematic(true);
    doll.Drive(1000, 10);
    for (const auto& [body, joint] : doll.Joints()) joint->SetTargetRotation(Inverse(Euler(0, 25, 0)));
    RunSeconds(1.5f);
    // Looks at the speed in every one of the 200 steps, since jitter that comes and goes would
    // slip past a single look at the end.
    for (int step = 0; step < 200; ++step) {
        Steps(1);
        ASSERT_LT(doll.TopSpeed(), 0.01f) << step;
    }
    for (const auto& [body, joint] : doll.Joints()) EXPECT_TRUE(Near(joint->CurrentAngles(), {0, 25, 0}, 1));
    EXPECT_LT(doll.Stretch(), 0.001f);
}

TEST_F(Joints, ARagdollCarriedByItsHipsIsWrittenOnceAStepLimbByLimbWhereItWasSimulated) {
    Physics::SetSleepThreshold(0);
    const Ragdoll doll({});
    RigidBody& hips = *doll.limbs[Ragdoll::Hips].body;
    hips.SetKinematic(true);
    doll.Drive(1000, 10);
    RunSeconds(0.5f);
    for (int step = 1; step <= 20; ++step) {
        hips.MovePosition(hips.Position() + Vec3(0.01f, 0, 0));
        // A new target every step keeps the limbs turning against each other, so that no limb's
        // transform is right merely because it was carried along by another's.
        for (const auto& [body, joint] : doll.Joints()) joint->SetTargetRotation(Euler(0, step, 0));
        const uint64_t movesBefore = SceneMoveCount();
        Steps(1);
        // Once for each limb: the hips are written last, which must not drag every limb once more.
        ASSERT_EQ(SceneMoveCount() - movesBefore, doll.limbs.size()) << step;
        for (const Ragdoll::Limb& limb : doll.limbs) {
            const Pose shown = limb.body->Owner().WorldPose(), simulated = limb.body->GetPose();
            ASSERT_TRUE(Near(shown.position, simulated.position, 1e-5f) && Near(shown.rotation, simulated.rotation))
                << step;
        }
    }
}

TEST_F(Joints, RagdollPulledTowardsAnAnimationWalksAndRecoversFromAShove) {
    Floor();
    const Ragdoll doll({});
    doll.Drive(1000, 10);
    std::vector<Vec3> rest;
    for (const auto& limb : doll.limbs) rest.push_back(limb.body->Position());

    for (int step = 0; step < 400; ++step) {
        // The goal moves 2 cm a step, which is 1 m/s, and stops after 4 m at step 200. It is
        // raised by 4 cm to make up for the sag of about 3.3 cm under gravity.
        const Vec3 walked(0, 0.04f, Min(step, 200) * 0.02f);
        if (step == 100) doll.limbs[2].body->AddForce({60, 0, 0}, ForceMode::Impulse);
        for (size_t i = 0; i < rest.size(); ++i) {
            RigidBody& body = *doll.limbs[i].body;
            // A damped spring on each limb, as an acceleration, so that light and heavy limbs
            // follow alike.
            body.AddForce((rest[i] + walked - body.Position()) * 300.0f - body.Velocity() * 10.0f,
                          ForceMode::Acceleration);
            if (step > 350) {
                // The pull has no term for gravity, so a limb settles where 300 * sag = G, that is
                // G / 300 below its goal. The check begins 150 steps after the goal has stopped,
                // when the shove of step 100 should have died away.
                ASSERT_TRUE(Near(body.Position(), rest[i] + walked + Vector::Down * G / 300.0f, 0.01f));
            }
        }
        Steps(1);
        ASSERT_LT(doll.Stretch(), 0.03f) << step;
    }
    EXPECT_LT(doll.TopSpeed(), 0.01f);
}

TEST_F(Joints, LimpRagdollFallsWithinItsLimitsAndSleeps) {
    Floor();
    for (int i = 0; i < 6; ++i) {
        const Ragdoll doll({i * 5.0f - 15, 0.3f * i, 0});
        // A different limb and heading for each doll: limbs 1 to 6, turned by 70 degrees from one
        // to the next. The dolls lie 5 m apart along x, so they do not meet.
        doll.limbs[1 + i].body->AddForce(Euler(0, i * 70.0f, 0) * Vec3(0, 0, 20), ForceMode::Impulse);
        float stretch = 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                // The condition also gathers the worst stretch while the run goes on. The loose
                // bound of 0.08 is for the fall and the tight one of 0.003 for the doll at rest.
                stretch = Max(stretch, doll.Stretch());
                return doll.limbs[0].body->IsSleeping();
            },
            6))
            << i;
        EXPECT_LT(stretch, 0.08f) << i;
        EXPECT_LT(doll.Stretch(), 0.003f) << i;
        EXPECT_LT(doll.limbs[2].body->Position().y, 0.7f) << i;
        for (const auto& [body, joint] : doll.Joints()) {
            const Vec3 limits(Ragdoll::TwistLimit, Ragdoll::SwingLimit, Ragdoll::SwingLimit);
            // The greatest excess of any of the three angles over its limit. A joint within its
            // limits gives a negative number.
            EXPECT_LT(MaxComponent(Abs(joint->CurrentAngles()) - limits), 1.5f) << i;
        }
    }
}

TEST_F(Joints, RagdollHungByOneHandNeitherStretchesNorExplodes) {
    Physics::SetSleepThreshold(0);
    // How far its joints may come apart while it is swung: its weight passes along them from the hand, which the
    // solve cannot move.
    const std::tuple<const char*, float, float> grips[] = {
        {R"("motion": "Locked")", 0, 0.018f},
        {R"("motion": "Locked")", 1000, 0.012f},
        {R"("linearDrive": {"spring": 7000, "damper": 300})", 0, 0.006f}};
    for (const auto& [grip, spring, greatestStretch] : grips) {
        // The time serves as the place along z. A round lasts 1000 steps or about 20 s, so the
        // next doll starts some 20 m away from the last.
        const Ragdoll doll({0, 0, Time::Now()});
        doll.Drive(spring, spring > 0 ? 10 : 0.2f);
        RigidBody& hand = *doll.limbs[Ragdoll::RightHand].body;
        // The holder is made at the hand's centre of mass, so the grip starts without any gap to
        // close.
        RigidBody& holder =
            Body(hand.WorldCenterOfMass(), fmt::format(R"("ConfigurableJoint": {{{}}})", grip), R"("kinematic": true)");
        Joint& joint = *holder.GetComponent<Joint>();
        joint.Connect(&hand);

        float stretch = 0, speed = 0;
        for (int step = 0; step < 1000; ++step) {
            // It is swung about for a while, and then left to hang.
            if (step < 250)
                holder.MovePosition(holder.Position() + Vec3(std::sin(step * 0.1f), 0, std::sin(step * 0.07f)) * 0.04f);
            for (const auto& limb : doll.limbs) {
                // Without drag for the 5 s of swinging, which is the harder case, then with some
                // drag, so that the remaining 15 s are enough for it to hang still.
                limb.body->SetDrag(step < 250 ? 0 : 0.8f);
                limb.body->SetAngularDrag(step < 250 ? 0 : 0.8f);
            }
            Steps(1);
            stretch = Max(stretch, doll.Stretch());
            speed = Max(speed, doll.TopSpeed());
        }
        EXPECT_LT(stretch, greatestStretch) << grip << spring;
        EXPECT_LT(speed, 25) << grip << spring;
        EXPECT_LT(doll.TopSpeed(), 0.1f) << grip << spring;
        EXPECT_LT(doll.Stretch(), 0.003f) << grip << spring;
        // The doll weighs 70, and the joint belongs to the holder, which feels the weight as a
        // downward pull. Hence the minus sign, where the lamp that hung on its own joint read
        // plus.
        EXPECT_NEAR(joint.CurrentForce().y, -70 * G, 10) << grip << spring;
    }
}

TEST_F(Joints, RagdollThrownByTheSameImpulseOnEveryLimbAtOneHandStaysWhole) {
    // Without gravity nothing outside adds momentum after the blow, so what the doll got can be
    // compared with what it still has 60 steps later.
    Physics::SetGravity({});
    const Ragdoll doll({});
    for (const auto& limb : doll.limbs) limb.body->SetMaxAngularSpeed(20);
    // The light hands and feet take as much as the chest, and far from their centres the blow would spin them at
    // thousands of turns a second.
    const Vec3 hand = doll.limbs[Ragdoll::RightHand].body->Position();
    for (const auto& limb : doll.limbs) limb.body->AddForceAtPosition({16, 6, 3}, hand, ForceMode::Impulse);
    float stretch = 0;
    for (int step = 0; step < 60; ++step) {
        Steps(1);
        stretch = Max(stretch, doll.Stretch());
        for (const auto& limb : doll.limbs) ASSERT_LE(Length(limb.body->AngularVelocity()), 20.01f) << step;
    }
    EXPECT_LT(stretch, 0.03f);
    // It flies off as a whole, with all that it was given.
    Vec3 momentum;
    float mass = 0;
    for (const auto& limb : doll.limbs) {
        momentum += limb.body->Velocity() * limb.body->Mass();
        mass += limb.body->Mass();
    }
    // Thirteen limbs took (16, 6, 3) each, so the whole moves at 13 times that divided by its
    // mass. Joints and the cap on spin may pass momentum about between limbs, but must not lose
    // any.
    EXPECT_TRUE(Near(momentum / mass, Vec3(16, 6, 3) * (13 / mass), 0.3f));
}

TEST_F(Joints, RagdollHeldByAKinematicHandComesAlongWhenTheHandLeapsAndSwingsOnFromThere) {
    const Ragdoll doll({});
    RigidBody& hand = *doll.limbs[Ragdoll::RightHand].body;
    hand.SetKinematic(true);
    doll.Drive(0, 2);
    // The hand hangs at arm's length from a pivot, as a carried body hangs from the view.
    SceneObject& pivot = SceneObject::Create("Pivot");
    // Placed before the hand becomes its child, as moving the pivot afterwards would take the hand
    // along.
    pivot.SetPosition(hand.Position() + Vec3(-1.3f, 0, 0));
    hand.Owner().SetParent(&pivot);
    for (const auto& limb : doll.limbs) {
        limb.body->SetDrag(1);
        limb.body->SetAngularDrag(1);
    }
    ASSERT_TRUE(RunUntil([&] { return doll.limbs[Ragdoll::Hips].body->IsSleeping(); }, 10));

    const Pose before = hand.GetPose();
    std::vector<Vec3> hung;
    for (const auto& limb : doll.limbs) hung.push_back(limb.body->Position());
    // A slow swing along z, to see whether the leap turns the velocities as well as the places.
    for (const auto& limb : doll.Joints()) limb.body->SetVelocity({0, 0, 0.5f});
    pivot.SetRotation(Euler(0, 90, 0));
    // The rigid motion that takes the hand from its old pose to its new one. Applied to where a
    // limb hung, it gives the place the limb should have been brought to.
    const Pose jump = hand.Owner().WorldPose() * Inverse(before);
    Steps(1);
    for (size_t i = 0; i < hung.size(); ++i) {
        EXPECT_TRUE(Near(doll.limbs[i].body->Position(), jump.TransformPoint(hung[i]), 0.03f)) << i;
    }
    // The quarter turn about Y takes z to x, so the swing of 0.5 along z should now be mostly
    // along x.
    const Vec3 swing = doll.limbs[Ragdoll::Hips].body->Velocity();
    EXPECT_GT(swing.x, 0.2f) << "its swing turned with it";
    EXPECT_LT(Abs(swing.z), 0.1f);
    float stretch = 0;
    for (int step = 0; step < 50; ++step) {
        stretch = Max(stretch, doll.Stretch());
        Steps(1);
    }
    EXPECT_LT(stretch, 0.02f);

    // A body that is also held by something else is left to its joints.
    RigidBody& post = Body(doll.limbs[Ragdoll::Hips].body->Position(), Crate, R"("kinematic": true)");
    FixedJoint& tie = post.Owner().AddComponent<FixedJoint>();
    tie.Connect(doll.limbs[Ragdoll::Hips].body);
    // One step with the tie in place before the hips are measured, so that the distance below
    // comes from the leap alone.
    Steps(1);
    const Vec3 hips = doll.limbs[Ragdoll::Hips].body->Position();
    pivot.SetRotation(Euler(0, 180, 0));
    Steps(1);
    // Carried along like before, the hips would have gone much further than 0.2 m. Tied to the
    // post, they stay by it.
    EXPECT_LT(Distance(doll.limbs[Ragdoll::Hips].body->Position(), hips), 0.2f);
}

/// Hangs the ragdoll at rest from its right hand, held still 1.3 m out from a pivot that the view's turn swings.
SceneObject& HangFromAPivot(const Ragdoll& doll) {
    // Needs the doll in its starting pose. The hand is parented after the pivot has its place,
    // since moving the pivot later would swing the hand, and the drag lets the limbs come to rest
    // so that callers can wait for sleep.
    RigidBody& hand = *doll.limbs[Ragdoll::RightHand].body;
    hand.SetKinematic(true);
    SceneObject& pivot = SceneObject::Create("Pivot");
    pivot.SetPosition(hand.Position() + Vec3(-1.3f, 0, 0));
    hand.Owner().SetParent(&pivot);
    for (const auto& limb : doll.limbs) {
        limb.body->SetDrag(1);
        limb.body->SetAngularDrag(1);
    }
    return pivot;
}

TEST_F(Joints, RagdollThatALeapOfItsHandWouldPutBeyondAWallStaysOnTheHandsSideOfIt) {
    const Ragdoll doll({});
    RigidBody& hand = *doll.limbs[Ragdoll::RightHand].body;
    SceneObject& pivot = HangFromAPivot(doll);
    ASSERT_TRUE(RunUntil([&] { return doll.limbs[Ragdoll::Hips].body->IsSleeping(); }, 10));

    // A shelf just below where the hand leaps to: the body, which hangs below the hand, would land under it.
    const Pose before = hand.GetPose();
    // The same quarter turn that the pivot gets below, worked out beforehand for the hand alone,
    // so that the shelf can be put there first.
    const Vec3 to = Euler(0, 90, 0) * (hand.Position() - pivot.Position()) + pivot.Position();
    const float shelf = to.y - 0.2f;
    Make("Shelf", {to.x, shelf, to.z}, R"("BoxCollider": {"size": [1.2, 0.05, 1.2]})");
    // Gives the shelf a step in the world before the leap. The places are noted after it, so they
    // are those the doll leaps from.
    Steps(1);
    std::vector<Vec3> hung;
    for (const auto& limb : doll.limbs) hung.push_back(limb.body->Position());
    pivot.SetRotation(Euler(0, 90, 0));
    const Pose jump = hand.Owner().WorldPose() * Inverse(before);
    Steps(1);
    for (size_t i = 0; i < hung.size(); ++i) {
        // The hand is led by the pivot and does make the leap, so neither check applies to it.
        if (doll.limbs[i].body == &hand) continue;
        const Vec3 at = doll.limbs[i].body->Position();
        EXPECT_GT(Distance(at, jump.TransformPoint(hung[i])), 0.5f) << i << ": left behind, for its joints to draw";
        // The shelf is 1.2 m wide, so 0.6 to either side of its middle and below its height is the
        // space beneath it.
        EXPECT_FALSE(Abs(at.x - to.x) < 0.6f && Abs(at.z - to.z) < 0.6f && at.y < shelf) << i << ": under the shelf";
    }
}

TEST_F(Joints, RagdollThatALeapOfItsHandLandsHalfInsideSomebodyIsPushedOutWhole) {
    // Below, level with and above the hips.
    for (const float height : {-0.3f, -0.1f, 0.1f}) {
        SCOPED_TRACE(height);
        // Placed by the time, as every height needs a doll of its own on a spot not used before.
        const Ragdoll doll({0, 0, Time::Now()});
        RigidBody& hand = *doll.limbs[Ragdoll::RightHand].body;
        SceneObject& pivot = HangFromAPivot(doll);
        ASSERT_TRUE(RunUntil([&] { return doll.limbs[Ragdoll::Hips].body->IsSleeping(); }, 10));

        // A flick of the view brings the body along as it hung, and its hips come down 17 cm deep in a guest who
        // stands there, whose animated bones no push can move.
        const Pose before = hand.GetPose();
        pivot.SetRotation(Euler(0, 90, 0));
        // Where the leap will take the hips, worked out before the step that carries it out, so
        // that the guest can be put into that spot in time.
        const Vec3 hips = (hand.Owner().WorldPose() * Inverse(before))
                              .TransformPoint(doll.limbs[Ragdoll::Hips].body->WorldCenterOfMass());
        SceneObject& guest =
            Make("Guest", hips + Vec3(0.1f, height, 0),
                 R"("RigidBody": {"kinematic": true}, "CapsuleCollider": {"radius": 0.15, "height": 1})");
        float stretch = 0;
        for (int step = 0; step < 10; ++step) {
            Steps(1);
            stretch = Max(stretch, doll.Stretch());
        }
        // Pushed out as one, where only the hips were pushed and left their thighs and spine 3 cm behind.
        EXPECT_GT(Distance(doll.limbs[Ragdoll::Hips].body->WorldCenterOfMass(), hips), 0.05f);
        // The hips coming free is not enough: if they were pushed alone, their joints to the
        // thighs and spine would open, which this bound catches.
        EXPECT_LT(stretch, 0.02f);
        // The hand now hangs under the pivot and not in the doll's own tree, so both roots are
        // destroyed, and the next height starts with neither doll nor guest in the way.
        for (SceneObject* gone : {&guest, &pivot, &doll.limbs[Ragdoll::Hips].body->Owner()}) gone->Destroy();
        Steps(1);
    }
}

TEST_F(Joints, ALimpRagdollWhoseLimbsStartWhollyInsideFurnitureComesOutOfIt) {
    // Knocked out where the animation had them: standing in a booth's seat, with the shins 0.37 m behind its front, and
    // at a bar, with a hand 0.3 m into the counter and 0.1 m under its top.
    struct Case {
        Vec3 center, size;
        std::vector<int> limbs;
    };
    // The seat reaches from the floor to 0.47, with its front at -0.065 + 0.435 = 0.37 in z. The
    // counter is centred at x = 0.76, so its faces are at 0.36 and 1.16, the latter 0.3 past x =
    // 0.86, and its top is at 1.52.
    const std::array cases{Case{{0, 0.235f, -0.065f}, {0.8f, 0.47f, 0.87f}, {7, 12}},
                           Case{{0.86f + 0.3f - 0.4f, 0.76f, 0}, {0.8f, 1.52f, 1}, {5}}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.limbs.front());
        SceneObject& floor = Floor();
        SceneObject& furniture = Block("Furniture", test.center, test.size);
        const Ragdoll doll({0, 0, 0});
        // Asks for the colliders within 1 mm of the limb's centre of mass. The limb's own collider
        // may be found there too, so there is room for several and each is compared with the
        // furniture.
        const auto inside = [&](int limb) {
            const Vec3 middle = doll.limbs[limb].body->WorldCenterOfMass();
            std::array<Ref<Collider>, 4> found;
            const int count = Physics::OverlapSphere(middle, 0.001f, found);
            return std::ranges::any_of(std::span(found).first(size_t(count)),
                                       [&](const Ref<Collider>& collider) { return &collider->Owner() == &furniture; });
        };
        // If a limb did not start inside, the check after the run would pass without proving
        // anything.
        for (const int limb : test.limbs) ASSERT_TRUE(inside(limb));
        RunSeconds(3);
        for (const int limb : test.limbs) {
            const Vec3 at = doll.limbs[limb].body->WorldCenterOfMass();
            EXPECT_FALSE(inside(limb)) << limb << " still inside at " << at.x << " " << at.y << " " << at.z;
        }
        for (const Ragdoll::Limb& limb : doll.limbs) limb.body->Owner().Destroy();
        floor.Destroy();
        furniture.Destroy();
        Steps(1);
    }
}

TEST_F(Joints, AKinematicBoneWithoutColliderMovesAsOneWithAColliderDoes) {
    // Two bones led by their transforms, each with a limb jointed below it, as a far guest's bones are. Only the first
    // bone has a collider, so only its motion could be felt until its limb goes limp; the other's is worked out when
    // asked for, and must come out the same. A second pair has limbs that were limp before their joints came.
    struct Rig {
        RigidBody* bone;
        RigidBody* limb;
        bool limpFirst;
    };
    // The collider's text brings its own comma, so that an empty one still leaves valid JSON. The
    // limb is let go either before the joint is added or later, at step 30 of the run.
    const auto rig = [&](float z, std::string_view collider, bool limpFirst) {
        const std::string bone = fmt::format(R"({}"RigidBody": {{"kinematic": true}})", collider);
        Rig made{Make("Bone", {0, 0, z}, bone).GetComponent<RigidBody>(),
                 Make("Limb", {0, -0.5f, z}, R"("RigidBody": {"kinematic": true})").GetComponent<RigidBody>(),
                 limpFirst};
        if (limpFirst) made.limb->SetKinematic(false);
        made.limb->Owner().AddComponent<FixedJoint>().Connect(made.bone);
        return made;
    };
    // In a pair the two rigs differ only in the collider and in 5 m along z, which is the offset
    // taken out when their limbs are compared.
    const std::array<std::pair<Rig, Rig>, 2> pairs{{{rig(0, fmt::format("{}, ", Ball), false), rig(5, "", false)},
                                                    {rig(10, fmt::format("{}, ", Ball), true), rig(15, "", true)}}};
    const auto lead = [](const Rig& rig, int step, bool limbToo) {
        // From step 20 on the path lies 1 m further along x: a single leap between two steps, with
        // the same steady motion before and after it.
        const float leap = step >= 20 ? 1 : 0;
        const Pose pose{{0.02f * float(step) + leap, 0.01f * float(step), rig.bone->Owner().Position().z},
                        Euler(0, 3 * float(step), 0)};
        rig.bone->Owner().SetWorldPose(pose);
        // While it is still led, the limb is given the place 0.5 m below the bone, the same offset
        // the joint was made with.
        if (limbToo) rig.limb->Owner().SetWorldPose(pose * Pose{{0, -0.5f, 0}});
    };
    for (int step = 1; step < 60; ++step) {
        for (const auto& [felt, unfelt] : pairs) {
            for (const Rig* each : {&felt, &unfelt}) {
                if (step == 30) each->limb->SetKinematic(false);
                // The limb is led only while it is kinematic: up to step 30 in the first pair,
                // never in the second. The bone is led up to step 45 and then left standing.
                if (step < 45) lead(*each, step, step < 30 && !each->limpFirst);
                // Brought up to date with its transform, as before a step.
                each->bone->Position();
            }
        }
        // Compares once before the step, with the new transforms just taken up, and once after it.
        // The bones' velocities must match exactly, while the limbs, 5 m apart, are allowed
        // rounding.
        for (int afterStep = 0; afterStep < 2; ++afterStep) {
            for (const auto& [felt, unfelt] : pairs) {
                ASSERT_EQ(unfelt.bone->Velocity(), felt.bone->Velocity()) << step;
                ASSERT_EQ(unfelt.bone->AngularVelocity(), felt.bone->AngularVelocity()) << step;
                const Vec3 offset(0, 0, 5);
                ASSERT_TRUE(Near(unfelt.limb->Position(), felt.limb->Position() + offset, 1e-5f)) << step;
                ASSERT_TRUE(Near(unfelt.limb->Velocity(), felt.limb->Velocity(), 1e-4f)) << step;
            }
            if (afterStep == 0) Steps(1);
        }
        // Led at 1 m/s along x and 0.5 upwards the bone has a speed of about 1.12, hence the
        // threshold of 1. At step 20 the leap must not be felt as speed, and from step 45 on the
        // bone stands still.
        const bool moving = step < 20 || (step > 20 && step < 45);
        for (const auto& [felt, unfelt] : pairs) EXPECT_EQ(Length(unfelt.bone->Velocity()) > 1, moving) << step;
    }
    for (const auto& [felt, unfelt] : pairs) {
        EXPECT_EQ(unfelt.bone->Velocity(), Vector::Zero);
        // The limb that went limp came along on its joint.
        EXPECT_TRUE(Near(unfelt.limb->Position(), unfelt.bone->GetPose().TransformPoint({0, -0.5f, 0}), 0.02f));
    }
}

class Articulations : public PhysicsTest {
protected:
    // Builds an immovable root turned by 30 degrees, so that mixing up local and world axes would
    // show, and a link 0.1 m ahead of it. The link is a bar that reaches from its own origin to
    // 0.4 along z. The settings go into the link's body and name its joint and drives.
    static ArticulationBody& Link(std::string_view settings) {
        SceneObject& root = Spawn(
            fmt::format(R"({{"rotation": [0, 30, 0], "components": {{"ArticulationBody": {{"immovable": true}}, {}}},
            "children": {{"Link": {{"position": [0, 0, 0.1], "components": {{"ArticulationBody": {{{}}},
                "BoxCollider": {{"size": [0.03, 0.03, 0.4], "center": [0, 0, 0.2]}}}}}}}}}})",
                        Crate, settings));
        return *root.Find("Link")->GetComponent<ArticulationBody>();
    }

    // Reads the drive, changes the target and writes the whole back, so that limits, stiffness and
    // damping stay as they were.
    static void Aim(ArticulationBody& link, Axis axis, float target) {
        ArticulationDrive drive = link.Drive(axis);
        drive.target = target;
        link.SetDrive(axis, drive);
    }
};

TEST_F(Articulations, LeverFollowsItsTargetAndKeepsItsStateWhileOff) {
    ArticulationBody& lever = Link(R"("jointType": "Revolute", "axis": "Y",
        "yDrive": {"lowerLimit": -20, "upperLimit": 140, "stiffness": 1000, "damping": 50})");
    // The aim of 120 lies within the limits and is reached. The aim of -90 lies beyond the lower
    // one, so the lever stops at -20 and has to fall asleep there too, although its target is out
    // of reach.
    for (const auto& [target, reached] : {std::pair(120.0f, 120.0f), {-90.0f, -20.0f}}) {
        Aim(lever, Axis::Y, target);
        RunSeconds(1.5f);
        EXPECT_NEAR(lever.JointPosition()[0], reached, 0.1f);
        EXPECT_TRUE(Near(lever.Owner().LocalRotation(), Euler(0, reached, 0), 0.1f));
        EXPECT_TRUE(lever.IsSleeping());
    }

    // Three steps into a swing from -20 towards 90 the lever is still on its way, so it has both a
    // position and a speed that could be lost.
    Aim(lever, Axis::Y, 90);
    Steps(3);
    const float position = lever.JointPosition()[0], speed = lever.JointVelocity()[0];
    ArticulationBody& root = *lever.ParentLink();
    // The link goes off before its root and comes on after it. Twenty steps pass in between, in
    // which neither value may change.
    lever.SetEnabled(false);
    root.SetEnabled(false);
    Steps(20);
    root.SetEnabled(true);
    lever.SetEnabled(true);
    EXPECT_NEAR(lever.JointPosition()[0], position, 1e-3f);
    EXPECT_NEAR(lever.JointVelocity()[0], speed, 0.01f);
    RunSeconds(1);
    EXPECT_NEAR(lever.JointPosition()[0], 90, 0.1f);
    EXPECT_TRUE(Near(lever.Owner().LocalPosition(), {0, 0, 0.1f}, 1e-3f));
}

TEST_F(Articulations, ButtonIsPressedToItsStopAndSpringsBack) {
    ArticulationBody& button = Link(R"("jointType": "Prismatic", "axis": "Z", "mass": 0.2,
        "zDrive": {"lowerLimit": 0, "upperLimit": 0.02, "stiffness": 1000, "damping": 50})");
    // Against a stiffness of 1000 a force of 10 gives 10 / 1000 = 0.01 m. A force of 500 would
    // give 0.5 m and is held at the stop of 0.02, and without force the button returns to 0.
    for (const auto& [force, travel] : {std::pair(10.0f, 0.01f), {500.0f, 0.02f}, {0.0f, 0.0f}}) {
        for (int step = 0; step < 40; ++step) {
            // Added anew before each step, as a force counts for one step.
            button.AddForce(button.Owner().Forward() * force);
            Steps(1);
        }
        EXPECT_NEAR(button.JointPosition()[0], travel, 2e-4f);
    }
}

TEST_F(Articulations, ButtonShovedOutPastItsStopAndTurnedComesBackToItsTarget) {
    ArticulationBody& button = Link(R"("jointType": "Prismatic", "axis": "Z", "mass": 0.2, "useGravity": false,
        "zDrive": {"lowerLimit": 0, "upperLimit": 0.035, "stiffness": 1000, "damping": 50, "target": 0.035})");
    const ArticulationBody& root = *button.ParentLink();
    // The pose of the link at joint position 0, worked out from the root, so that places along the
    // travel can be named without asking the button.
    const Pose slot{root.Position() + root.Rotation() * Vec3(0, 0, 0.1f), root.Rotation()};
    // Within a second it is back where its drive holds it, and never rests out of its travel on the way.
    const auto comesBack = [&](const std::string& shove) {
        bool sleptOutOfTravel = false;
        for (int step = 0; step < 50; ++step) {
            Steps(1);
            const float at = button.JointPosition()[0];
            // The travel with 1 mm to spare at either end. It is looked at after each step, since
            // a button that slept out of place and woke later would look right at the end.
            sleptOutOfTravel |= button.IsSleeping() && (at < -1e-3f || at > 0.036f);
        }
        EXPECT_FALSE(sleptOutOfTravel) << shove;
        EXPECT_NEAR(button.JointPosition()[0], 0.035f, 1e-3f) << shove;
        EXPECT_TRUE(Near(button.Rotation(), slot.rotation, 0.5f)) << shove;
        EXPECT_TRUE(Near(button.Position(), slot.TransformPoint({0, 0, 0.035f}), 2e-3f)) << shove;
    };
    RunSeconds(1);

    // Left out past the back of its travel and turned in its slot, as far as an arm walked through it took it.
    for (const auto& [out, turn] : {std::pair(-0.05f, Vec3()), {-0.246f, Vec3(24, 0, 0)}, {-0.0228f, Vec3(0, 10, 5)}}) {
        button.Teleport({slot.TransformPoint({0, 0, out}), slot.rotation * Euler(turn)});
        // The joint must report the place as it is, beyond the lower limit of 0, and not clamp it.
        EXPECT_NEAR(button.JointPosition()[0], out, 1e-3f);
        comesBack(fmt::format("left at {}", out));
    }
    // Pushed through by something that nothing stops, head-on and off its axis, which then goes on its way.
    for (const float side : {0.0f, 0.012f, -0.012f}) {
        // Starts with its near face at 0.48 - 0.025 = 0.455, just clear of the bar's end at 0.035
        // + 0.4 = 0.435. The side offsets of 0.012 stay within the bar's half width of 0.015, so
        // it hits off centre and does not miss.
        RigidBody& arm =
            Body(slot.TransformPoint({side, 0, 0.48f}), R"("BoxCollider": {"size": 0.05})", R"("kinematic": true)");
        float deepest = 1;
        for (int step = 0; step <= 20; ++step) {
            // Advances 1.2 cm a step to 0.24. Its face is then at 0.215, which would put a bar of
            // 0.4 at a joint position of about -0.185.
            arm.Move({slot.TransformPoint({side, 0, 0.48f - step * 0.012f}), slot.rotation});
            Steps(1);
            deepest = Min(deepest, button.JointPosition()[0]);
        }
        // Makes sure that the arm really pushed the button far past its stop, as otherwise coming
        // back would mean little.
        EXPECT_LT(deepest, -0.1f) << side;
        // Leaves sideways by 5 cm a step, so that the bar is let go gradually and not freed in one
        // moment.
        for (int step = 1; step <= 10; ++step) {
            arm.Move({slot.TransformPoint({side + step * 0.05f, 0, 0.24f}), slot.rotation});
            Steps(1);
        }
        arm.Owner().Destroy();
        comesBack(fmt::format("pushed {} off its axis", side));
    }

    // With no drive, its stop alone brings it back within its travel.
    button.SetDrive(Axis::Z, {.lowerLimit = 0, .upperLimit = 0.035f});
    button.Teleport({slot.TransformPoint({0, 0, -0.1f}), slot.rotation * Euler(0, 10, 0)});
    RunSeconds(1);
    // Nothing aims for a particular place now, so anywhere between the stops will do, with 1 mm to
    // spare.
    EXPECT_GT(button.JointPosition()[0], -1e-3f);
    EXPECT_LT(button.JointPosition()[0], 0.036f);
    EXPECT_TRUE(Near(button.Rotation(), slot.rotation, 0.5f));
}

TEST_F(Articulations, ButtonHeldOutPastItsStopStaysAwakeUntilItIsBack) {
    ArticulationBody& button = Link(R"("jointType": "Prismatic", "axis": "Z", "mass": 0.2, "useGravity": false,
        "zDrive": {"lowerLimit": 0, "upperLimit": 0.035, "stiffness": 1000, "damping": 50})");
    const ArticulationBody& root = *button.ParentLink();
    const Pose slot{root.Position() + root.Rotation() * Vec3(0, 0, 0.1f), root.Rotation()};
    RunSeconds(1);
    ASSERT_TRUE(button.IsSleeping());

    // Shoved out of its slot, and then held there by a block against its far end: nothing moves, but it is not
    // where it belongs.
    for (const auto& [out, turn] : {std::pair(-0.05f, Vec3()), {-0.02f, Vec3(0, 10, 0)}}) {
        button.Teleport({slot.TransformPoint({0, 0, out}), slot.rotation * Euler(turn)});
        // The end of the bar in the world, taken after the teleport. The block is 0.2 deep and
        // centred 0.1 beyond it, so for the unturned button its face just touches the bar and bars
        // the way back.
        const Vec3 farEnd = button.Owner().TransformPoint({0, 0, 0.4f});
        SceneObject& block =
            Block("Block", farEnd + slot.rotation * Vec3(0, 0, 0.1f), {0.3f, 0.3f, 0.2f}, ToEuler(button.Rotation()));
        RunSeconds(2);
        // Still out of its travel after 2 s, so the block did hold it and the check for
        // wakefulness is not met by a button that got back.
        EXPECT_LT(button.JointPosition()[0], -0.01f) << out;
        EXPECT_FALSE(button.IsSleeping()) << out;

        // Once the block goes, it is back in its slot, and only then does it rest.
        block.Destroy();
        RunSeconds(1.5f);
        EXPECT_NEAR(button.JointPosition()[0], 0, 1e-3f) << out;
        EXPECT_TRUE(Near(button.Rotation(), slot.rotation, 0.5f)) << out;
        EXPECT_TRUE(button.IsSleeping()) << out;
    }
}

TEST_F(Articulations, RootIsTeleportedAndReleasedWithItsLinks) {
    Floor().SetPosition({0, -1.5f, 0});
    ArticulationBody& head = Link(R"("jointType": "Spherical", "xDrive": {"driveType": "Target", "target": 10},
        "yDrive": {"driveType": "Target", "target": 40}, "zDrive": {"lowerLimit": 0, "upperLimit": 0})");
    ArticulationBody& root = *head.ParentLink();
    // An immovable root adds no degrees of freedom and a spherical joint has three, even with z
    // held between 0 and 0.
    EXPECT_EQ(root.DofCount() + head.DofCount(), 3);
    // Far from the drive targets of 10 and 40, so that reaching them at the end takes a real
    // movement.
    head.SetJointPosition({-30, 15, 0});
    EXPECT_TRUE(Near(head.JointPosition(), {-30, 15, 0}, 0.01f));

    RunSeconds(1);
    root.TeleportRoot({5, 0, 5}, Euler(0, 90, 0));
    // The link sits 0.1 ahead of the root along z, which the quarter turn about Y makes 0.1 along
    // x: 5 + 0.1 = 5.1.
    EXPECT_TRUE(Near(head.Position(), {5.1f, 0, 5}, 1e-3f));
    root.SetImmovable(false);
    RunSeconds(3);
    // Once released, the root has to fall with its link towards the floor 1.5 m down, while the
    // drives go on holding the joint's angles.
    EXPECT_LT(root.Position().y, -0.8f);
    EXPECT_TRUE(Near(head.JointPosition(), {10, 40, 0}, 0.5f));
}

TEST_F(Joints, LimpRagdollsFlungByABlowToOneLimbHardlyComeApartInFlightOrLandingOrRolling) {
    Floor();
    // The worst gap in the air; each body's worst from its first touch of the floor on, summed; and the worst once a
    // body has lain there for a while, tumbling and rolling to a stop.
    float flying = 0, landing = 0, lying = 0;
    for (int i = 0; i < 6; ++i) {
        const Ragdoll doll({i * 5.0f - 15, 0.5f, 10});
        const Quat heading = Euler(0, i * 60.0f, 0);
        for (const auto& limb : doll.limbs) limb.body->AddForce(heading * Vec3(0, 6, 9), ForceMode::VelocityChange);
        doll.limbs[2 + i].body->AddForce(heading * Vec3(40, 0, 0), ForceMode::Impulse);
        int touched = -1;
        float worstLanding = 0;
        for (int step = 0; step < 150; ++step) {
            Steps(1);
            for (const Ragdoll::Limb& limb : doll.limbs) {
                // The first steps do not count as a touch. By the time they do, a throw at 6 m/s
                // upwards has lifted the doll by some 0.65 m, so a low limb then means that it is
                // coming down.
                if (touched < 0 && step > 5 && limb.body->Position().y < 0.3f) touched = step;
            }
            const float stretch = doll.Stretch();
            if (touched < 0) {
                flying = Max(flying, stretch);
                continue;
            }
            worstLanding = Max(worstLanding, stretch);
            // Fifteen steps are 0.3 s after the first touch, when the landing itself is over.
            if (step - touched >= 15) lying = Max(lying, stretch);
        }
        // Summed and not maximised: 0.1 m over six bodies allows about 17 mm on average, and one
        // unlucky landing does not decide the result.
        landing += worstLanding;
    }
    EXPECT_LT(flying, 0.006f);
    EXPECT_LT(landing, 0.1f) << "six bodies";
    EXPECT_LT(lying, 0.008f);
}

TEST_F(Joints, ACoinHungOnATwistingChestStaysOnItsChainAndWithinItsLimits) {
    Physics::SetSleepThreshold(0);
    // A chest that dances the twist, and a light coin that hangs from it on a short chain, as the show-off's does.
    RigidBody& chest = Body({0, 1.3f, 0}, R"("BoxCollider": {"size": [0.3, 0.3, 0.2]})", R"("kinematic": true)");
    // The chain lets the coin turn 10 degrees either way about its first axis, 35 about the second
    // and from -5 to 70 about the third, the same numbers that the check in the loop uses.
    RigidBody& coin = *Make("Coin", {0, 1.15f, 0.15f}, R"("RigidBody": {"mass": 0.15, "drag": 0.3, "angularDrag": 1.5},
        "CylinderCollider": {"radius": 0.032, "height": 0.008, "axis": "Z", "center": [0, -0.032, 0]},
        "ConfigurableJoint": {"axis": [0, -1, 0], "secondaryAxis": [0, 0, 1], "motion": "Locked",
                              "angularMotion": "Limited", "angularLimits": [10, 35, [-5, 70]]})")
                           .GetComponent<RigidBody>();
    ConfigurableJoint& chain = *coin.Owner().GetComponent<ConfigurableJoint>();
    chain.Connect(&chest);
    // The same point of the chain as seen from the coin and from the chest. The two fall together
    // while the joint is whole, so their distance is how far it has come apart.
    const auto gap = [&] {
        return Distance(coin.GetPose().TransformPoint(chain.Anchor()),
                        chest.GetPose().TransformPoint(chain.ConnectedAnchor()));
    };
    float worstGap = 0, worstOver = 0;
    for (int step = 0; step < 250; ++step) {
        // Twisting 55 degrees each way, ever faster up to two and a half times a second, and swaying as it does.
        const float t = static_cast<float>(step) * Time::FixedStep;
        const float beat = 2 * Pi * Min(0.5f + t, 2.5f);
        chest.MoveRotation(Euler(8 * std::sin(beat * t * 0.5f), 55 * std::sin(beat * t), 0));
        chest.MovePosition(Vec3(0.06f * std::sin(beat * t * 0.5f), 1.3f, 0));
        Steps(1);
        worstGap = Max(worstGap, gap());
        const Vec3 angles = chain.CurrentAngles();
        // Takes the largest excess over any limit. Angles of (12, 30, 60) give 2, -5, -10 and -65,
        // so 2 counts, and the start at 0 keeps angles within the limits from counting at all.
        worstOver = std::max({worstOver, Abs(angles.x) - 10, Abs(angles.y) - 35, angles.z - 70, -5 - angles.z});
    }
    // Smaller steps left it 4.0 mm off the chest and 0.7 degrees beyond its limits as it whirled at 50 rad/s; a whole
    // step with the coin put back on its chain leaves the 2.6 mm that whole steps leave before it whirls, and swings
    // it 4.7 degrees beyond them at that speed.
    EXPECT_LT(worstGap, 0.003f);
    EXPECT_LT(worstOver, 6.0f);
}

}  // namespace
}  // namespace engine::test
