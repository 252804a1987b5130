#include "game/actors/culling/LODBlendshapesShadowing.h"

#include "engine/render/renderers/LodGroup.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/spatial/culling/CullingGroupElement.h"

namespace fernwick {
namespace {

using Self = LODBlendshapesShadowing;

/// Each level's mesh keeps only the shapes that move it, so they are matched by name.
void CopyBlendShapes(const SkinnedMeshRenderer& from, SkinnedMeshRenderer& to) {
    if (!from.SharedMesh()) return;
    const std::span<const BlendShape> shapes = from.SharedMesh()->BlendShapes();
    for (size_t shape = 0; shape < shapes.size(); ++shape) {
        const int index = to.BlendShapeIndex(shapes[shape].name);
        if (index >= 0) to.SetBlendShapeWeight(index, from.BlendShapeWeight(int(shape)));
    }
}

}  // namespace

void LODBlendshapesShadowing::Describe(Schema<LODBlendshapesShadowing>& schema) {
    schema.Field("lodGroup", &Self::_lodGroup).Required("actorCullingModule", &Self::_actorCullingModule);
}

void LODBlendshapesShadowing::Inject(Container& services) { services.Fill(_persistentUpdateService); }

void LODBlendshapesShadowing::Awake() {
    if (!_lodGroup) _lodGroup = GetComponent<LodGroup>();
    _updateHandle.AddHandleActivity(_actorCullingModule);
}

void LODBlendshapesShadowing::OnEnable() {
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Late, {this, &Self::Step}, _updateHandle, true);
}

void LODBlendshapesShadowing::OnDisable() {
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Late, _updateHandle);
}

void LODBlendshapesShadowing::Step(float) {
    if (!_lodGroup || _lodGroup->Levels().empty()) return;
    const std::vector<LodGroup::Level>& levels = _lodGroup->Levels();
    for (size_t i = 0; i < levels[0].size(); ++i) {
        const Ref<SkinnedMeshRenderer> nearest = levels[0][i].As<SkinnedMeshRenderer>();
        if (!nearest) continue;
        for (size_t level = 1; level < levels.size(); ++level) {
            if (i >= levels[level].size()) continue;
            const Ref<SkinnedMeshRenderer> plainer = levels[level][i].As<SkinnedMeshRenderer>();
            if (plainer && plainer->IsVisible()) CopyBlendShapes(*nearest, *plainer);
        }
    }
}

}  // namespace fernwick
