/*
 * Times physics steps over props and ragdolls in different states of motion, in units of the
 * yardstick. Each benchmark fills a stage of its own with bodies, then hands over a script that
 * moves them, or none. The stage runs the script and one step per frame, first untimed and then
 * timed, and reports how many bodies are still awake at the end.
 */
#include "Yardstick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "support/physics/Ragdoll.h"

namespace engine::bench {
namespace {

/// An engine with the yardstick's floor, in which each frame holds one physics step.
class Stage {
public:
    Stage() {
        SceneObject& floor = SceneObject::Create("Floor");
        // Lowered by half its thickness, so that the floor's top lies at height 0.
        floor.SetPosition({0, -YardstickProp::FloorSize.y / 2, 0});
        floor.AddComponent<BoxCollider>().SetSize(YardstickProp::FloorSize);
    }

    // The index alone decides place and shape, so the same count always gives the same scene. The
    // body is returned for the caller to adjust.
    RigidBody& AddProp(int index) {
        const YardstickProp prop(index);
        SceneObject& object = SceneObject::Create("Prop");
        object.SetPosition(prop.position);
        if (prop.isCylinder) {
            CylinderCollider& cylinder = object.AddComponent<CylinderCollider>();
            cylinder.SetRadius(YardstickProp::Size.x / 2);
            cylinder.SetHeight(YardstickProp::Size.y);
        } else {
            object.AddComponent<BoxCollider>().SetSize(YardstickProp::Size);
        }
        return object.AddComponent<RigidBody>();
    }

    /// `script` runs before each frame.
    void Measure(
        benchmark::State& state, const std::function<void()>& script = [] {}) {
        const auto frame = [&] {
            script();
            _engine.Step(Time::FixedStep);
        };
        // The script runs in these frames too, so that timing starts with the scene already in its
        // usual motion.
        constexpr int SettlingFrames = 50;
        for (int i = 0; i < SettlingFrames; ++i) frame();
        MeasureInYardsticks(state, frame);
        state.counters["awake"] = Physics::AwakeBodyCount();
    }

private:
    Engine _engine{{.manualClock = true}};
};

void PhysicsAwakeProps(benchmark::State& state) {
    Stage stage;
    // A threshold of 0 keeps resting props from falling asleep, which would take them out of the
    // work measured.
    for (int i = 0; i < YardstickProp::Count; ++i) stage.AddProp(i).SetSleepThreshold(0);
    stage.Measure(state);
}
BENCHMARK(PhysicsAwakeProps)->Unit(benchmark::kMillisecond);

/// Props that lie still reuse their contacts. These are shoved to and fro, and reuse nothing.
void PhysicsSlidingProps(benchmark::State& state) {
    Stage stage;
    std::vector<RigidBody*> props;
    for (int i = 0; i < YardstickProp::Count; ++i) props.push_back(&stage.AddProp(i));
    stage.Measure(state, [&] {
        // The direction turns by 180 degrees a second: forward at 0 s, backward at 1 s, forward
        // again at 2 s. Setting it before each step keeps friction from stopping the props.
        for (RigidBody* prop : props) prop->SetVelocity(Euler(0, Time::Now() * 180, 0) * Vector::Forward * 0.5f);
    });
}
BENCHMARK(PhysicsSlidingProps)->Unit(benchmark::kMillisecond);

void PhysicsSleepingProps(benchmark::State& state) {
    Stage stage;
    // The sleep threshold is left alone here, and the awake counter shows how many props did not
    // drop off.
    for (int i = 0; i < 3000; ++i) stage.AddProp(i);
    stage.Measure(state);
}
BENCHMARK(PhysicsSleepingProps)->Unit(benchmark::kMillisecond);

/// Thirty dancers: the hips are carried and each joint gets a new target in every step.
void Ragdolls(benchmark::State& state) {
    Stage stage;
    std::vector<test::Ragdoll> dolls;
    for (int i = 0; i < 30; ++i) {
        // Six to a row, 2.5 apart: doll 29 stands at x 12.5, z 10. The reference is good only
        // until the next emplace_back, which may move the dolls.
        const test::Ragdoll& doll = dolls.emplace_back(Vec3(i % 6 * 2.5f, 0, i / 6 * 2.5f));
        doll.Drive(1000, 10);
        doll.limbs[test::Ragdoll::Hips].body->SetKinematic(true);
    }
    stage.Measure(state, [&] {
        const float beat = Time::Now() * 3;
        const Quat pose = Euler(0, 20 * std::sin(beat), 10 * std::cos(beat));
        for (const test::Ragdoll& doll : dolls) {
            RigidBody& hips = *doll.limbs[test::Ragdoll::Hips].body;
            // The cosine's swings cancel out over a cycle of about two seconds, so the hips sway
            // about their place instead of drifting off.
            hips.MovePosition(hips.Position() + Vector::Forward * 0.01f * std::cos(beat));
            for (const auto& [body, joint] : doll.Joints()) joint->SetTargetRotation(pose);
        }
    });
}
BENCHMARK(Ragdolls)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine::bench
