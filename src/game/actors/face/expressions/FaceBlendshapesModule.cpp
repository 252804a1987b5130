/*
 * Collects the values of all writers and turns them into blend shape weights on the actor's
 * skinned meshes. The tables are built on first use by `TryInitializeDict`, which the calls that
 * take a channel run before they touch them. A write stores the writer's value, and `Rewrite` then
 * applies the limiter, the damping rules and the scale to 100 before handing the weight to the
 * renderers. The limiter is eased by a tween and read whenever a channel is rewritten.
 */
#include "game/actors/face/expressions/FaceBlendshapesModule.h"

#include <algorithm>
#include <limits>

#include "engine/base/EnumNames.h"
#include "engine/scene/Tweens.h"
#include "game/actors/references/BodyReferencesModule.h"

namespace fernwick {
namespace {

constexpr float LimiterTweenDuration = 0.5f;

bool IsChannel(FaceBlendshapes channel) {
    const int index = static_cast<int>(channel);
    return index > 0 && index < FaceBlendshapesCount;
}

}  // namespace

void FaceBlendshapesModule::Describe(Schema<FaceBlendshapesModule>& schema) {
    schema.Extends<ActorModule>().Field("blendshapeSubracts", &FaceBlendshapesModule::_blendshapeSubracts);
}

void FaceBlendshapesModule::Inject(Container& services) { services.Fill(_bodyReferences); }

void FaceBlendshapesModule::TryInitializeDict() {
    if (_initialized) return;
    _initialized = true;
    _blendshapesArray = {};
    // -1 is not a weight that a channel normally gets, so the first write of each passes the
    // comparison in `Rewrite`, even when it is 0.
    _currentWeights.fill(-1);
    for (auto& rules : _blendshapeSubractsArray) rules.clear();

    _rendererBlendshapeIDs.clear();
    if (_bodyReferences) {
        for (const Ref<SkinnedMeshRenderer>& renderer : _bodyReferences->SkinRenderers()) {
            RendererShapes& shapes = _rendererBlendshapeIDs.emplace_back();
            shapes.renderer = renderer;
            shapes.ids.fill(-1);
            RefreshRenderer(shapes);
        }
    }
    for (const BlendshapeSubstract& rule : _blendshapeSubracts) {
        for (const int channel : rule.Minuend.GetSetBitIndices()) {
            // These pointers go into `_blendshapeSubracts`, so that vector must not grow or shrink
            // without this table being built again.
            if (channel < FaceBlendshapesCount) _blendshapeSubractsArray[channel].push_back(&rule);
        }
    }
}

void FaceBlendshapesModule::RefreshRenderer(RendererShapes& shapes) const {
    const Mesh* mesh = shapes.renderer && shapes.renderer->SharedMesh() ? shapes.renderer->SharedMesh().get() : nullptr;
    // Looking the shapes up by name is done once per mesh; a null mesh falls through and clears
    // the indices.
    if (mesh == shapes.mesh && mesh) return;
    shapes.mesh = mesh;
    shapes.ids.fill(-1);
    if (!mesh) return;
    const std::span<const BlendShape> blendShapes = mesh->BlendShapes();
    for (int index = 0; index < static_cast<int>(blendShapes.size()); ++index) {
        const std::optional<FaceBlendshapes> channel = ParseEnum<FaceBlendshapes>(blendShapes[index].name);
        if (channel && *channel != FaceBlendshapes::None) shapes.ids[static_cast<int>(*channel)] = index;
    }
}

void FaceBlendshapesModule::SetBlendshapeValue(FaceBlendshapes channel, float value, int influencer) {
    if (!IsChannel(channel)) return;
    TryInitializeDict();
    _blendshapesArray[static_cast<int>(channel)].Set(influencer, value);
    Rewrite(channel);
}

void FaceBlendshapesModule::Rewrite(FaceBlendshapes channel) {
    const int index = static_cast<int>(channel);
    // The limiter comes before the clamp: a value of 1.5 under a limiter of 0.5 gives 0.75, not
    // 0.5.
    float weight = Clamp01(_blendshapesArray[index].MaxValue() * _blendShapeExtraLimiter);
    for (const BlendshapeSubstract* rule : _blendshapeSubractsArray[index]) {
        const float damping =
            IsChannel(rule->Subtrahend) ? Clamp01(_blendshapesArray[static_cast<int>(rule->Subtrahend)].MaxValue()) : 0;
        // Slides between 1 and the multiplier: with `Multiplier` 0.3 and the subtrahend at 0.5 the
        // factor is 0.65, so 0.8 becomes 0.52. Several rules multiply together.
        weight *= 1 + (rule->Multiplier - 1) * damping;
    }
    weight *= 100;

    // A swapped mesh numbers its shapes its own way, so the indices are looked up again before anything is written.
    bool meshChanged = false;
    for (RendererShapes& shapes : _rendererBlendshapeIDs) {
        const Mesh* before = shapes.mesh;
        RefreshRenderer(shapes);
        meshChanged |= before != shapes.mesh;
    }
    // After a mesh swap an unchanged weight is written too, as the new mesh may hold another.
    if (!meshChanged && Approximately(weight, _currentWeights[index])) return;
    _currentWeights[index] = weight;
    for (const RendererShapes& shapes : _rendererBlendshapeIDs) {
        if (shapes.renderer && shapes.ids[index] >= 0) shapes.renderer->SetBlendShapeWeight(shapes.ids[index], weight);
    }
}

float FaceBlendshapesModule::GetBlendshapeValue(FaceBlendshapes channel, int influencer) {
    if (!IsChannel(channel)) return 0;
    TryInitializeDict();
    return _blendshapesArray[static_cast<int>(channel)].Get(influencer);
}

float FaceBlendshapesModule::GetBlendshapeMaxValue(FaceBlendshapes channel) {
    if (!IsChannel(channel)) return 0;
    TryInitializeDict();
    return _blendshapesArray[static_cast<int>(channel)].MaxValue();
}

int FaceBlendshapesModule::GetBlendshapeID(FaceBlendshapes channel) {
    if (!IsChannel(channel)) return -1;
    TryInitializeDict();
    for (RendererShapes& shapes : _rendererBlendshapeIDs) {
        // Refreshed first, as the mesh may have been swapped since the last write.
        RefreshRenderer(shapes);
        if (shapes.ids[static_cast<int>(channel)] >= 0) return shapes.ids[static_cast<int>(channel)];
    }
    return -1;
}

void FaceBlendshapesModule::ResetCache() {
    _initialized = false;
    TryInitializeDict();
}

void FaceBlendshapesModule::TweenLimiter(float value) {
    // Two tweens at once would both write the limiter; the new one starts from wherever the old
    // one got to.
    _limiterTween.Kill();
    _limiterTween = Tweens::To(
        this, [this] { return _blendShapeExtraLimiter; }, [this](float limit) { _blendShapeExtraLimiter = limit; },
        value, LimiterTweenDuration);
}

void FaceBlendshapesModule::SetBlendShapeExtraLimiter(float value) { TweenLimiter(value); }

void FaceBlendshapesModule::SetBlendShapeExtraLimiterForTime(float value, float time) {
    TweenLimiter(value);
    RestartRoutine(_limiterRoutine, LimiterRoutine(time));
}

Routine FaceBlendshapesModule::LimiterRoutine(float time) {
    // The wait includes the easing in: with a `time` of 2 the limiter moves for 0.5 seconds, stays
    // for 1.5 and then returns to 1 over another 0.5.
    co_await Seconds(time);
    TweenLimiter(1);
}

}  // namespace fernwick
