#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <numeric>
#include <vector>

#include <benchmark/benchmark.h>

#include "Yardstick.h"
#include "engine/platform/Digest.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/core/Game.h"
#include "game/minigames/billiards/balls/BilliardBall.h"
#include "game/minigames/billiards/driver/BilliardPreviewResult.h"
#include "game/minigames/billiards/driver/BilliardSimulationConfig.h"
#include "game/minigames/billiards/driver/BilliardSimulationDriver.h"
#include "game/minigames/billiards/driver/BilliardTableGeometry.h"
#include "game/minigames/billiards/simulation/BilliardSimulation.h"
#include "game/minigames/billiards/table/BilliardLogic.h"
#include "play/support/FinishedTutorial.h"
#include "support/AllocationCounter.h"
#include "support/TemporaryFolder.h"

namespace fernwick {
namespace {

using namespace engine;

constexpr float BreakSpeed = 18;  ///< Metres a second: the game's hardest shot.
constexpr float StepSeconds = 0.02f;
constexpr int LongestBreakSteps = 3000;

/// The club's pool table, loaded and baked as the billiards game finds it when a play begins.
struct ClubTable {
    ClubTable() : engine({.manualClock = true, .dataFolder = PrepareSaves(saves)}) {
        Scenes::Start("MainScene");
        Scenes::Find("Player/Janitor")->SetPosition({-2.6f, 0, 11.75f});
        while (Time::SinceSceneLoad() < 1) engine.Step();
        SceneObject& table = *Scenes::Find("Billiards/Table");
        logic = table.GetComponent<BilliardLogic>();
        driver = table.GetComponent<BilliardSimulationDriver>();
        geometry = table.GetComponent<BilliardTableGeometry>();
        driver->EnterEvent();
    }

    static std::string PrepareSaves(const test::TemporaryFolder& folder) {
        test::SaveFinishedTutorial(folder.Path());
        return folder.Path();
    }

    /// The rack as it stands, the cue ball aimed at the apex at break speed.
    void Rack(BilliardSimulation& sim) const {
        const BilliardSimulationConfig& config = driver->Config();
        sim.Configure(geometry->RailSegments(), geometry->RailBoxes(), geometry->Pockets(), geometry->TableBounds(),
                      config.ballRestitution, config.railRestitution, config.railEndExtension, config.stopSpeed,
                      config.rollingFriction, config.maxImpactEventsPerStep);
        sim.ClearBalls();
        int cue = -1;
        Vec2 apex(0);
        float nearestApex = 1e9f;
        const std::vector<Ref<BilliardBall>>& balls = logic->AllBilliardBalls();
        for (size_t i = 0; i < balls.size(); ++i) {
            const Vec3 at = balls[i]->StartPosition();
            const float drag = balls[i]->IsPlayBall() ? config.cueBallDrag : config.objectBallDrag;
            const int index = sim.AddBall({at.x, at.z}, Vec2(0), 0.042f, drag, int(i));
            if (balls[i]->IsPlayBall()) {
                cue = index;
            } else if (at.z < nearestApex) {
                nearestApex = at.z;
                apex = {at.x, at.z};
            }
        }
        if (cue < 0) return;
        const Vec2 from = sim.GetBall(cue).Position;
        const Vec2 way = apex - from;
        sim.SetVelocity(cue, way / std::sqrt(way.x * way.x + way.y * way.y) * BreakSpeed);
    }

    /// Where every ball came to rest, and which were pocketed.
    static uint64_t Hash(const BilliardSimulation& sim) {
        std::vector<float> state;
        for (int i = 0; i < sim.BallCount(); ++i) {
            const BilliardSimBall ball = sim.GetBall(i);
            state.insert(state.end(), {ball.Position.x, ball.Position.y, ball.Active ? 1.0f : 0.0f});
        }
        return XxHash(std::as_bytes(std::span(state)));
    }

    const test::TemporaryFolder saves;
    Engine engine;
    Ref<BilliardLogic> logic;
    Ref<BilliardSimulationDriver> driver;
    Ref<BilliardTableGeometry> geometry;
};

/// The worst piece of work, in the yardsticks of the same run. Each piece (a step of the break, an aim) is done many
/// times over and its own cost is the fastest of its runs, so that a moment the machine took the core away is not
/// counted as the work's; the slowest single run is reported beside it as `worstRun`.
void ReportWorst(benchmark::State& state, const std::vector<double>& seconds, const std::vector<int>& pieces) {
    if (seconds.empty()) return;
    const double mean = std::reduce(seconds.begin(), seconds.end()) / static_cast<double>(seconds.size());
    std::vector<double> fastest(static_cast<size_t>(*std::ranges::max_element(pieces)) + 1,
                                std::numeric_limits<double>::infinity());
    for (size_t i = 0; i < seconds.size(); ++i) {
        double& piece = fastest[static_cast<size_t>(pieces[i])];
        piece = std::min(piece, seconds[i]);
    }
    std::erase(fastest, std::numeric_limits<double>::infinity());
    const double yardsticks = state.counters.at("yardsticks");
    state.counters["worst"] = yardsticks * *std::ranges::max_element(fastest) / mean;
    state.counters["worstRun"] = yardsticks * *std::ranges::max_element(seconds) / mean;
}

/// One step of the ball simulation during a break at 18 m/s on the club table's baked cushions and pockets, break
/// after break. Prints a hash of the table where the first break settled, which is the same on every run.
void BilliardBreakStep(benchmark::State& state) {
    ClubTable club;
    BilliardSimulation sim;
    club.Rack(sim);
    std::vector<BilliardSimEvent> events;
    events.reserve(64);
    std::vector<double> seconds;
    std::vector<int> stepOfBreak;
    seconds.reserve(static_cast<size_t>(state.max_iterations));
    stepOfBreak.reserve(static_cast<size_t>(state.max_iterations));
    std::optional<uint64_t> settled;
    int steps = 0;
    bench::MeasureInYardsticks(state, [&] {
        const auto start = std::chrono::steady_clock::now();
        events.clear();
        sim.Step(StepSeconds, events);
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        stepOfBreak.push_back(steps);
        if (sim.IsSettled() || ++steps >= LongestBreakSteps) {
            if (!settled) settled = ClubTable::Hash(sim);
            club.Rack(sim);
            steps = 0;
        }
    });
    ReportWorst(state, seconds, stepOfBreak);
    bench::ReportPercentile99(state, seconds);
    if (settled) std::printf("billiard break settled, hash %016llx\n", static_cast<unsigned long long>(*settled));
}
BENCHMARK(BilliardBreakStep)->Unit(benchmark::kMicrosecond)->Iterations(20000);

/// The aim's preview from the rack, traced at full speed, over 360 aims a degree apart.
void BilliardPreviewTrace(benchmark::State& state) {
    ClubTable club;
    const Vec3 cue = club.logic->AllBilliardBalls().front()->IsPlayBall()
                         ? club.logic->AllBilliardBalls().front()->Owner().Position()
                         : Scenes::Find("Billiards/Table/Balls/CueBall")->Position();
    BilliardPreviewResult result;
    std::vector<double> seconds;
    std::vector<int> aims;
    seconds.reserve(static_cast<size_t>(state.max_iterations));
    aims.reserve(static_cast<size_t>(state.max_iterations));
    int degree = 0;
    int traced = 0;
    size_t allocations = 0;
    bench::MeasureInYardsticks(state, [&] {
        const float radians = float(degree) * 0.017453292f;
        const test::AllocationCounter traceAllocations;
        const auto start = std::chrono::steady_clock::now();
        traced +=
            club.driver->TryTracePreview(cue, {std::sin(radians), 0, std::cos(radians)}, BreakSpeed, 2.5f, 1, result);
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        allocations += traceAllocations.Count();
        aims.push_back(degree);
        degree = (degree + 1) % 360;
    });
    ReportWorst(state, seconds, aims);
    // The preview is traced again at every move of the aim, and takes no new memory once its lists have grown.
    state.counters["allocationsPerTrace"] = static_cast<double>(allocations) / static_cast<double>(seconds.size());
    if (traced == 0) state.SkipWithError("no aim could be traced");
}
BENCHMARK(BilliardPreviewTrace)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace
}  // namespace fernwick
