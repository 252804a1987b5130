/*
 * Copies blend shape weights from the skinned renderers of the nearest level to their counterparts
 * in the other levels. ForEachPair finds the counterparts by position and gives each pair a fixed
 * slot, under which MatchFor caches the shape indices. Start fills that cache, and Step, run as a
 * late update under the culling element's activity, uses it to copy.
 */
#include "game/actors/culling/LODBlendshapesShadowing.h"

#include "engine/render/renderers/LodGroup.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/spatial/culling/CullingGroupElement.h"

namespace fernwick {
namespace {

using Self = LODBlendshapesShadowing;

// The pointer does not own the mesh; it tells whether the renderer still has the mesh that was
// matched.
const Mesh* MeshOf(const SkinnedMeshRenderer& renderer) {
    return renderer.SharedMesh() ? &*renderer.SharedMesh() : nullptr;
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
    // The update type and handle have to be the same as those registered in OnEnable.
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Late, _updateHandle);
}

LODBlendshapesShadowing::ShapeMatch& LODBlendshapesShadowing::MatchFor(size_t slot, const SkinnedMeshRenderer& from,
                                                                       const SkinnedMeshRenderer& to) {
    // Growing the list can move its entries, so a reference returned earlier must not be kept
    // across another call.
    if (_matches.size() <= slot) _matches.resize(slot + 1);
    ShapeMatch& match = _matches[slot];
    if (match.from == MeshOf(from) && match.to == MeshOf(to)) return match;
    // Each level's mesh keeps only the shapes that move it, so they are matched by name.
    match = {.from = MeshOf(from), .to = MeshOf(to), .shapes = std::move(match.shapes)};
    // The old vector was moved through the assignment to keep its memory; clearing it drops the
    // stale indices but not the capacity.
    match.shapes.clear();
    if (match.from) {
        for (const BlendShape& shape : match.from->BlendShapes())
            match.shapes.push_back(to.BlendShapeIndex(shape.name));
    }
    return match;
}

void LODBlendshapesShadowing::Copy(const SkinnedMeshRenderer& from, SkinnedMeshRenderer& to, size_t slot) {
    const ShapeMatch& match = MatchFor(slot, from, to);
    for (size_t shape = 0; shape < match.shapes.size(); ++shape) {
        // If the nearest mesh has smile and blink and the plainer one only blink, the match is
        // {-1, 0}: smile is skipped, and weight 1 is written to shape 0.
        if (match.shapes[shape] >= 0) to.SetBlendShapeWeight(match.shapes[shape], from.BlendShapeWeight(int(shape)));
    }
}

template <typename Visit>
void LODBlendshapesShadowing::ForEachPair(const Visit& visit) const {
    // Level 0 is indexed below, so an empty list of levels has to end here.
    if (!_lodGroup || _lodGroup->Levels().empty()) return;
    const std::vector<LodGroup::Level>& levels = _lodGroup->Levels();
    for (size_t i = 0; i < levels[0].size(); ++i) {
        const Ref<SkinnedMeshRenderer> nearest = levels[0][i].As<SkinnedMeshRenderer>();
        if (!nearest) continue;
        for (size_t level = 1; level < levels.size(); ++level) {
            if (i >= levels[level].size()) continue;
            // Slots never collide, as i stays below the size of level 0: with three renderers
            // there, renderer 1 of level 2 gets (2 - 1) * 3 + 1 = 4.
            if (const Ref<SkinnedMeshRenderer> plainer = levels[level][i].As<SkinnedMeshRenderer>())
                visit(*nearest, *plainer, (level - 1) * levels[0].size() + i);
        }
    }
}

void LODBlendshapesShadowing::Start() {
    // Matched as the guest comes in, dressed, so that its first steps in view take no new memory.
    ForEachPair([this](SkinnedMeshRenderer& nearest, SkinnedMeshRenderer& plainer, size_t slot) {
        MatchFor(slot, nearest, plainer);
    });
}

void LODBlendshapesShadowing::Step(float) {
    ForEachPair([this](SkinnedMeshRenderer& nearest, SkinnedMeshRenderer& plainer, size_t slot) {
        // An unseen level is left with old weights; all its matched shapes are written again in
        // the first step that finds it visible.
        if (plainer.IsVisible()) Copy(nearest, plainer, slot);
    });
}

}  // namespace fernwick
