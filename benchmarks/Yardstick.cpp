#include "Yardstick.h"

#include <chrono>

#include <btBulletDynamicsCommon.h>

namespace engine::bench {
namespace {

btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }

class BareBullet {
public:
    BareBullet() {
        Add(_floor, 0, {0, -YardstickProp::FloorSize.y / 2, 0});
        for (int i = 0; i < YardstickProp::Count; ++i) {
            const YardstickProp prop(i);
            Add(prop.isCylinder ? static_cast<btCollisionShape&>(_cylinder) : _box, 1, prop.position);
        }
        constexpr int SettlingSteps = 25;
        for (int i = 0; i < SettlingSteps; ++i) Step();
    }

    void Step() { _world.stepSimulation(0.02f, 0); }

private:
    void Add(btCollisionShape& shape, float mass, Vec3 position) {
        btVector3 inertia(0, 0, 0);
        shape.calculateLocalInertia(mass, inertia);
        btRigidBody& body = _bodies.emplace_back(mass, nullptr, &shape, inertia);
        body.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(position)));
        if (mass > 0) body.setActivationState(DISABLE_DEACTIVATION);
        _world.addRigidBody(&body);
    }

    btBoxShape _floor{ToBullet(YardstickProp::FloorSize / 2.0f)};
    btBoxShape _box{ToBullet(YardstickProp::Size / 2.0f)};
    btCylinderShape _cylinder{ToBullet(YardstickProp::Size / 2.0f)};
    std::deque<btRigidBody> _bodies;

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
};

template <class Work>
double SecondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double YardstickSeconds() {
    BareBullet bullet;
    std::array<double, 31> samples;
    for (double& sample : samples) sample = SecondsOf([&] { bullet.Step(); });
    std::ranges::sort(samples);
    return samples[samples.size() / 2];
}

void Yardstick(benchmark::State& state) {
    BareBullet bullet;
    MeasureInYardsticks(state, [&] { bullet.Step(); });
}
BENCHMARK(Yardstick)->Unit(benchmark::kMillisecond);

}  // namespace

YardstickProp::YardstickProp(int index) : isCylinder(index % 2 == 1) {
    constexpr int PerRow = 55;
    constexpr float Spacing = 0.6f;
    position = {(index % PerRow - PerRow / 2) * Spacing, Size.y / 2, (index / PerRow - PerRow / 2) * Spacing};
}

void MeasureInYardsticks(benchmark::State& state, const std::function<void()>& iteration) {
    const double yardstick = YardstickSeconds();
    const double seconds = SecondsOf([&] {
        for ([[maybe_unused]] auto _ : state) iteration();
    });
    state.counters["yardsticks"] = seconds / static_cast<double>(state.iterations()) / yardstick;
}

}  // namespace engine::bench
