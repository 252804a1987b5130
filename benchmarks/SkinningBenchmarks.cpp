#include "Yardstick.h"
#include "engine/animation/Animator.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/render/pipeline/CommandBuffer.h"
#include "engine/render/pipeline/Rendering.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Prefab.h"
#include "game/actors/skinner/KqMeshSkinner.h"

namespace engine::bench {
namespace {

/// Counts draws, and does nothing with them.
struct NullSink final : IDrawSink {
    void Draw(const DrawCall&) override { ++draws; }
    int draws = 0;
};

/// Thirty dancing guests in view, and what the processor does a frame to bend them: the whole mesh of each on the
/// processor (gpu 0), or the bones alone for the mesh skinner, which leaves the mesh to the graphics card (gpu 1).
/// The frame's animation is in both, and the drawing itself in neither, since here the graphics card is software.
void SkinThirtyGuests(benchmark::State& state) {
    const bool gpu = state.range(0) != 0;
    Engine engine({.manualClock = true});
    Camera& camera = *Instantiate(Prefab::FromData(Data::Parse(R"({"tag": "MainCamera", "position": [0, 1.5, -9],
        "components": {"Camera": {"fieldOfView": 70}}})")))
                          .GetComponent<Camera>();
    if (gpu) Instantiate(Prefab::FromData(Data::Parse(R"({"components": {"KqMeshSkinner": {}}})")));
    const char* people[] = {"tourist", "granny", "sailor", "hostess", "punk", "goth"};
    std::vector<Ref<SkinnedMeshRenderer>> renderers;
    for (int i = 0; i < 30; ++i) {
        const std::string skinned = gpu ? R"({"components": {"KqSkinnedMeshRenderer": {}}})" : "{}";
        SceneObject& guest = Instantiate(Prefab::FromData(Data::Parse(fmt::format(
            R"({{"model": "models/people/guests/{}", "position": [{}, 0, {}], "rotation": [0, 180, 0],
                "components": {{"Animator": {{"controller": {{"layers": {{"Base": {{"states": {{
                    "Dance": "clips/people/dances#Disco"}}}}}}}}}}, "LodGroup": {{"distances": [100]}}}},
                "children": {{"Mesh_LOD0": {}}}}})",
            people[i % 6], i % 6 * 1.2f - 3, i / 6 * 1.2f, skinned))));
        guest.GetComponent<Animator>()->Advance(i * 0.1f);
        renderers.push_back(guest.Find("Mesh_LOD0")->GetComponent<SkinnedMeshRenderer>());
    }
    const RenderView view = camera.MakeView({1280, 720});
    NullSink sink;
    CommandBuffer commands;
    for (int frame = 0; frame < 3; ++frame) engine.Step();
    const Vec3 hand = renderers[0]->Bones()[20]->Position();
    engine.Step();
    state.counters["moved"] = Distance(hand, renderers[0]->Bones()[20]->Position());
    MeasureInYardsticks(state, [&] {
        engine.Step();
        if (gpu) {
            commands.Clear();
            fernwick::KqMeshSkinner::Instance()->Flush(commands, view);
        } else {
            for (const Ref<SkinnedMeshRenderer>& renderer : renderers) renderer->Submit(sink, view);
        }
    });
    state.counters["vertices"] = static_cast<double>(renderers[0]->SharedMesh()->Contents().vertexCount);
}
BENCHMARK(SkinThirtyGuests)->ArgName("gpu")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine::bench
