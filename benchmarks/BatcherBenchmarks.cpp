#include "Yardstick.h"
#include "engine/render/mesh/Primitives.h"
#include "engine/scene/Engine.h"
#include "game/visuals/batcher/KqBatcher.h"
#include "game/visuals/batcher/groups/DefaultBatchGroup.h"
#include "game/visuals/batcher/jobs/RestTest.h"

namespace fernwick {
namespace {

constexpr int ElementCount = 1000;

/// An element that is handed to its group directly, so that nothing but the batcher runs.
class LooseElement final : public BatchableBehaviour {};

/// A thousand props of about 300 vertices, merged. There is no camera, so a frame is the batcher's work alone.
class RestingProps {
public:
    explicit RestingProps(int groupCount) {
        const auto mesh = std::make_shared<Mesh>(Primitives::Sphere(24));
        for (int i = 0; i < groupCount; ++i) groups.push_back(NewRenderer(nullptr).AddComponent<DefaultBatchGroup>());
        for (int i = 0; i < ElementCount; ++i) {
            SceneObject& prop = NewRenderer(mesh);
            prop.SetPosition({i % 40, 0, i / 40});
            groups[i % groupCount]->AddObjectToGroup(prop.AddComponent<LooseElement>());
        }
        while (Time::Now() < FirstRestTime + 1) engine.Step();
    }

    static void Report(benchmark::State& state) {
        const KqBatcherStats& stats = KqBatcher::Instance().Stats();
        state.counters["merged"] = stats.TotalBatchedMeshes;
        state.counters["rebuilt"] = stats.DynamicBatchedMeshesLastFrame;
        state.counters["vertices"] = stats.TotalVerticesCount;
    }

    Engine engine{{.manualClock = true}};
    std::vector<Ref<BatchGroup>> groups;

private:
    static SceneObject& NewRenderer(Asset<Mesh> mesh) {
        MeshRenderer& renderer = SceneObject::Create("Prop").AddComponent<MeshRenderer>();
        renderer.SetSharedMesh(std::move(mesh));
        renderer.SetSharedMaterial(Assets::Load<Material>("materials/toon"));
        return renderer.Owner();
    }
};

void Batcher(benchmark::State& state) {
    RestingProps props(static_cast<int>(state.range(0)));
    bench::MeasureInYardsticks(state, [&] { props.engine.Step(); });
    RestingProps::Report(state);
}
BENCHMARK(Batcher)->ArgName("groups")->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond)->UseRealTime();

/// A frame in which one of the groups is rebuilt, as when a prop in it is knocked over.
void BatcherRebuild(benchmark::State& state) {
    RestingProps props(static_cast<int>(state.range(0)));
    bench::MeasureInYardsticks(state, [&] {
        props.groups.front()->ForceReBatch();
        props.engine.Step();
    });
    RestingProps::Report(state);
}
BENCHMARK(BatcherRebuild)->ArgName("groups")->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace fernwick
