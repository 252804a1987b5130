/*
 * Times the building of a navigation mesh and a path search through one, both on the same
 * generated level. The level is a plain list of triangle corners, made afresh by each benchmark
 * before its loop starts.
 */
#include <benchmark/benchmark.h>

#include "engine/base/Geometry.h"
#include "engine/base/Random.h"
#include "engine/navigation/NavMesh.h"

namespace {

using namespace engine;

/// A floor and a ceiling the size of the club, with 200 pieces of furniture between them.
NavMeshSource FurnishedLevel() {
    NavMeshSource source;
    const auto addBox = [&](const Bounds& box) {
        // Each three indices are one triangle, so a box adds twelve.
        for (const int corner : {0, 1, 3, 0, 3, 2, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,  //
                                 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 3, 7, 1, 7, 5}) {
            source.triangles.push_back(box.Corner(corner));
        }
    };
    for (const float height : {-0.1f, 5.1f}) addBox({{0, height, 0}, {16, 0.1f, 17}});
    // The fixed seed furnishes every run alike, which keeps timings comparable.
    RandomGenerator random(1);
    for (int i = 0; i < 200; ++i) {
        // Both height ranges have equal ends, so only place, width and depth vary.
        addBox(
            {random.Range(Vec3(-15, 0.4f, -16), Vec3(15, 0.4f, 16)), random.Range(Vec3(0.1f, 0.4f, 0.1f), Vec3(0.4f))});
    }
    return source;
}

void NavMeshBuild(benchmark::State& state) {
    const NavMeshSource source = FurnishedLevel();
    for (auto _ : state) benchmark::DoNotOptimize(NavMesh(source).RegionCount());
}
BENCHMARK(NavMeshBuild)->Unit(benchmark::kMillisecond);

void NavMeshPathAcrossLevel(benchmark::State& state) {
    // Built outside the loop, so the search alone is timed.
    const NavMesh mesh(FurnishedLevel());
    for (auto _ : state) benchmark::DoNotOptimize(mesh.FindPath({-14, 0, -15}, {14, 0, 15}));
}
BENCHMARK(NavMeshPathAcrossLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
