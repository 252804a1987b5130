#pragma once

#include <functional>

#include <benchmark/benchmark.h>

#include "engine/base/Math.h"

namespace engine::bench {

/// Runs the benchmark's loop over `iteration`, and reports its mean time as the counter "yardsticks". A yardstick is
/// one step of bare Bullet with 300 awake props, measured just before, so the figure compares between machines.
void MeasureInYardsticks(benchmark::State& state, const std::function<void()>& iteration);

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
