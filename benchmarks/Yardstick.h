#pragma once

#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/base/Math.h"

namespace engine::bench {

/// Runs the benchmark's loop over `iteration`, and reports its mean time as the counter "yardsticks". A yardstick is
/// one step of bare Bullet with 300 awake props, timed in short bursts between the iterations of the same run, so the
/// figure compares between machines and between moments of a busy one. After each burst, iterations run untimed for a
/// few milliseconds (`warmUp` if it is given, `iteration` otherwise), so that the bursts leave the timed ones as they
/// were. With `warmUpSteps` above nought it is that many, whatever the time: a benchmark whose iterations play on a
/// world, such as the club's evening, then times the same steps of it in every run.
void MeasureInYardsticks(benchmark::State& state, const std::function<void()>& iteration,
                         const std::function<void()>& warmUp = {}, int warmUpSteps = 0);

/// Reports the 99th percentile of the iterations' own times in `seconds`, as the counter "p99", in the yardsticks that
/// `MeasureInYardsticks` found.
void ReportPercentile99(benchmark::State& state, std::vector<double> seconds);

/// The yardstick's scene, for benchmarks that build the same one: boxes and cylinders of 1 kg, in turn, in rows on a
/// floor whose top is at height 0.
struct YardstickProp {
    static constexpr int Count = 300;
    static constexpr Vec3 FloorSize{100, 1, 100};
    static constexpr Vec3 Size{0.2f, 0.3f, 0.2f};

    explicit YardstickProp(int index);

    Vec3 position;
    bool isCylinder;
};

}  // namespace engine::bench
