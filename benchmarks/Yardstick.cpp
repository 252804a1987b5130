#include "Yardstick.h"

#include <chrono>
#include <cstdlib>
#include <numeric>

#include <btBulletDynamicsCommon.h>

#include "engine/jobs/Jobs.h"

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

/// Times the yardstick in short bursts spread over a run, so that it stands for the machine over the whole run and not
/// for the moment before it: on a shared machine a core runs a third slower for a while and then faster again, several
/// times a second. The world is made and settled once. Its first step in a burst brings it back into the caches that
/// the work between the bursts has taken over, and is not counted; the middle one of the others stands for the moment,
/// whatever interrupted one of them, and the mean of the moments for the run, as the run's own mean takes in its slow
/// and fast stretches alike.
class YardstickSampler {
public:
    static constexpr int Bursts = 16;        ///< Spread evenly over the run's iterations, and one more at its end.
    static constexpr int StepsPerBurst = 3;  ///< Timed steps in each burst, after the one that warms the caches.

    void Burst() {
        BareBullet& world = World();
        world.Step();
        std::array<double, StepsPerBurst> steps;
        for (double& step : steps) step = SecondsOf([&] { world.Step(); });
        std::ranges::nth_element(steps, steps.begin() + StepsPerBurst / 2);
        _moments += steps[StepsPerBurst / 2];
        ++_bursts;
    }

    double Seconds() const { return _moments / _bursts; }

private:
    static BareBullet& World() {
        static BareBullet world;
        return world;
    }

    double _moments = 0;  ///< Seconds, the sum of each burst's middle step.
    int _bursts = 0;
};

/// The yardstick in yardsticks: near 1 if it is measured soundly, and its 99th percentile is what work that is the same
/// in every iteration scores on this machine, as many iterations as the club's frame has.
void Yardstick(benchmark::State& state) {
    BareBullet bullet;
    std::vector<double> seconds;
    seconds.reserve(static_cast<size_t>(state.max_iterations));
    MeasureInYardsticks(
        state, [&] { seconds.push_back(SecondsOf([&] { bullet.Step(); })); }, [&] { bullet.Step(); });
    ReportPercentile99(state, seconds);
}
BENCHMARK(Yardstick)->Unit(benchmark::kMillisecond)->Iterations(3000);

}  // namespace

YardstickProp::YardstickProp(int index) : isCylinder(index % 2 == 1) {
    constexpr int PerRow = 55;
    constexpr float Spacing = 0.6f;
    position = {(index % PerRow - PerRow / 2) * Spacing, Size.y / 2, (index / PerRow - PerRow / 2) * Spacing};
}

void MeasureInYardsticks(benchmark::State& state, const std::function<void()>& iteration,
                         const std::function<void()>& warmUp, int warmUpSteps) {
    // FERNWICK_WORKERS=N times the frames on N workers rather than the default; with 0 the main thread does all the
    // frame's work itself, so that an instruction count over it holds all of it and does not vary from run to run.
    if (const char* workers = std::getenv("FERNWICK_WORKERS")) Jobs::SetWorkerCount(std::atoi(workers));
    // Burst k comes before the first iteration past k sixteenths of the run. After any pause of a few milliseconds,
    // even one spent spinning, the work after it runs up to twice as long and comes back up to speed over ten to
    // twenty milliseconds, so untimed iterations follow each burst: the timed ones run as they would without them.
    constexpr auto WarmUp = std::chrono::milliseconds(20);
    const std::function<void()>& warmUpStep = warmUp ? warmUp : iteration;
    const auto untimed = [&] {
        if (warmUpSteps > 0) {
            for (int step = 0; step < warmUpSteps; ++step) warmUpStep();
            return;
        }
        const auto until = std::chrono::steady_clock::now() + WarmUp;
        do {
            warmUpStep();
        } while (std::chrono::steady_clock::now() < until);
    };
    const auto iterations = static_cast<int64_t>(state.max_iterations);
    int64_t bursts = 0, done = 0;
    const auto due = [&] {
        return bursts < YardstickSampler::Bursts && done * YardstickSampler::Bursts >= bursts * iterations;
    };
    YardstickSampler yardstick;
    for (; due(); ++bursts) yardstick.Burst();
    untimed();
    double seconds = 0;
    auto start = std::chrono::steady_clock::now();
    for ([[maybe_unused]] auto _ : state) {
        if (due()) {
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.PauseTiming();
            for (; due(); ++bursts) yardstick.Burst();
            untimed();
            state.ResumeTiming();
            start = std::chrono::steady_clock::now();
        }
        iteration();
        ++done;
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (; bursts <= YardstickSampler::Bursts; ++bursts) yardstick.Burst();
    state.counters["yardsticks"] = seconds / static_cast<double>(state.iterations()) / yardstick.Seconds();
}

void ReportPercentile99(benchmark::State& state, std::vector<double> seconds) {
    std::ranges::sort(seconds);
    const double mean = std::reduce(seconds.begin(), seconds.end()) / static_cast<double>(seconds.size());
    state.counters["p99"] = state.counters["yardsticks"] * seconds[seconds.size() * 99 / 100] / mean;
}

}  // namespace engine::bench
