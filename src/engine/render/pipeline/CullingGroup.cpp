/*
 * Compares the visibility and distance band of spheres with their stored state during culling, and
 * raises OnStateChanged where either differs.
 */
#include "engine/render/pipeline/CullingGroup.h"

#include <algorithm>

#include "engine/render/pipeline/RenderScene.h"

namespace engine {

CullingGroup::CullingGroup() { GetSystem<RenderScene>().OnCull.Add(this, &CullingGroup::Cull); }

int CullingGroup::Add(const BoundingSphere& sphere) {
    _entries.push_back({sphere});
    return Count() - 1;
}

void CullingGroup::RemoveSwapBack(int index) {
    _entries.at(index) = _entries.back();
    _entries.pop_back();
}

void CullingGroup::Cull(const RenderView& view) {
    const Ref<CullingGroup> self = this;
    for (int index = 0; self && index < Count(); ++index) {
        Entry& entry = _entries[index];
        const float distance = Distance(view.position, entry.sphere.center) - entry.sphere.radius;
        const bool visible = view.frustum.Intersects(entry.sphere.center, entry.sphere.radius);
        // With limits 10 and 20, distance 10 gives band 0, 10.5 band 1 and 25 band 2.
        const int band = static_cast<int>(std::ranges::lower_bound(_limits, distance) - _limits.begin());
        if (visible == entry.visible && band == entry.band) continue;
        // The new state is stored before listeners run, and entry is not used afterwards, because
        // adding a sphere may move the vector's storage.
        OnStateChanged({index, visible, std::exchange(entry.visible, visible), band, std::exchange(entry.band, band)});
    }
}

}  // namespace engine
