/*
 * Times frames of a generated hall, from scene work without the main camera's picture up to whole
 * frames drawn in software. One builder makes the camera, lights, props and room, and its
 * arguments set how many props there are and how finely props and walls are divided. The engine
 * must exist before the hall is built, and a shared runner then steps it and reports draws and
 * triangles.
 */
#include "Yardstick.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/mesh/Primitives.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/render/pipeline/Rendering.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Engine.h"

namespace engine::bench {
namespace {

void Place(const Asset<Mesh>& mesh, Vec3 position, Vec3 scale) {
    MeshRenderer& renderer = SceneObject::Create("Shape").AddComponent<MeshRenderer>();
    renderer.SetSharedMesh(mesh);
    renderer.SetSharedMaterial(Assets::Load<Material>("materials/toon"));
    renderer.Owner().SetLocalPosition(position);
    renderer.Owner().SetLocalScale(scale);
}

/// A hall of 20 by 16 metres with twelve lights, seen from one end, with props all over its floor.
void BuildHall(int props, int propSegments, bool tiledShell) {
    SceneObject::Create("Camera").AddComponent<Camera>().Owner().SetPosition({0, 1.6f, -7.9f});
    // Four columns by three rows, 5 apart: light 7 hangs at x 7.5, z 0. The hues go once round the
    // colour wheel.
    for (int i = 0; i < 12; ++i) {
        Light& light = SceneObject::Create("Light").AddComponent<Light>();
        light.Owner().SetPosition({i % 4 * 5 - 7.5f, 3, i / 4 * 5 - 5});
        light.SetColor(Color::FromHsv(i / 12.0f, 0.7f, 1));
    }
    // All props share this one mesh, so their number does not multiply the vertex data.
    const auto sphere = std::make_shared<Mesh>(Primitives::Sphere(propSegments));
    const int side = CeilToInt(std::sqrt(props));
    for (int i = 0; i < props; ++i) {
        // A square grid with heights in seven levels. Of 1000 props the side is 32, and prop 999,
        // in column 7 of row 31, lands at about x -2.8, y 1.7, z 7.2.
        Place(sphere, {(i % side * 10.0f) / side - 5, i % 7 * 0.3f + 0.2f, (i / side * 9.0f) / side - 1.5f},
              Vec3(0.4f));
    }

    // Turned inside out, a cube is a room.
    MeshData shell = Primitives::Cube();
    std::vector<Vec3> positions, normals;
    std::vector<uint32_t> indices;
    // Tiled, the six faces have 6 * 36 * 36 * 2 = 15,552 triangles, and otherwise 12, over the
    // same area on screen.
    const int cells = tiledShell ? 36 : 1;
    for (int face = 0; face < 6; ++face) {
        const auto corner = [&](int i) {
            return Vec3(shell.Get(VertexAttribute::Position, face * 4 + i)) * Vec3(20, 5, 16);
        };
        // Indices count through the whole mesh, so each face's are offset by the vertices of the
        // faces before it.
        const auto first = static_cast<uint32_t>(positions.size());
        for (int i = 0; i < Square(cells + 1); ++i) {
            // Column and row as fractions of the face: with 36 cells, vertex 38 is column 1 of row
            // 1, at 1/36 both ways.
            const Vec2 at = Vec2(i % (cells + 1), i / (cells + 1)) / static_cast<float>(cells);
            positions.push_back(corner(0) + (corner(1) - corner(0)) * at.x + (corner(2) - corner(0)) * at.y);
            normals.push_back(-Vec3(shell.Get(VertexAttribute::Normal, face * 4)));
            const uint32_t low = first + i;
            const uint32_t high = low + cells + 1;
            // The last column and row start no cell. With a single cell, low is 0 and high is 2,
            // which gives the triangles 0, 3, 2 and 0, 1, 3, both wound the same way.
            if (at.x < 1 && at.y < 1) indices.insert(indices.end(), {low, high + 1, high, low, low + 1, high + 1});
        }
    }
    // Emptied only now, since the corners and normals above are read from the cube.
    shell = {};
    shell.Write(VertexAttribute::Position, positions);
    shell.Write(VertexAttribute::Normal, normals);
    shell.SetIndices(indices);
    Place(std::make_shared<Mesh>(std::move(shell)), {0, 2.5f, 0}, Vector::One);
}

void RunFrames(benchmark::State& state, Engine& engine) {
    // Two untimed frames keep first-time work out of the measurement.
    for (int frame = 0; frame < 2; ++frame) engine.Step();
    MeasureInYardsticks(state, [&] { engine.Step(); });
    state.counters["draws"] = Rendering::Stats().draws;
    state.counters["triangles"] = Rendering::Stats().triangles;
}

void RenderCull1000(benchmark::State& state) {
    Engine engine({.manualClock = true});
    BuildHall(1000, 4, false);
    RunFrames(state, engine);
}
BENCHMARK(RenderCull1000)->Unit(benchmark::kMicrosecond);

/// Tiny meshes on a tiny screen, which leaves the cost of the draws themselves.
void RenderSubmit1000(benchmark::State& state) {
    Engine engine({.screenSize = {64, 36}, .manualClock = true});
    engine.SetDrawsMainCamera(true);
    BuildHall(1000, 4, false);
    RunFrames(state, engine);
}
// Real time, because the renderer's other threads do not show in the main thread's processor time.
BENCHMARK(RenderSubmit1000)->Unit(benchmark::kMillisecond)->UseRealTime();

/// A whole frame of 150,000 triangles at 1280 by 720. LP_NUM_THREADS sets the software renderer's threads.
void RenderHall(benchmark::State& state) {
    Engine engine({.manualClock = true});
    engine.SetDrawsMainCamera(true);
    Rendering::Settings().samples = static_cast<int>(state.range(0));
    BuildHall(260, 24, state.range(1) != 0);
    RunFrames(state, engine);
}
// Four runs: each sample count with the plain and the tiled shell. The processor time reported is
// that of all threads together.
BENCHMARK(RenderHall)
    ->ArgNames({"samples", "tiled"})
    ->ArgsProduct({{1, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace engine::bench
