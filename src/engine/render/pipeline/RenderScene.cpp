#include "engine/render/pipeline/RenderScene.h"

#include "engine/base/TypeName.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/render/pipeline/DrawQueue.h"
#include "engine/render/renderers/BlackoutVolume.h"
#include "engine/render/renderers/LodGroup.h"
#include "engine/render/renderers/RoomOpening.h"

namespace engine {
namespace {

constexpr float ReferenceFieldOfView = 60;

bool MayShow(const Renderer& renderer, const RenderView& view) {
    return !renderer.IsHidden() && !renderer.IsForcedOff() && !renderer.IsOutOfDetail() &&
           LayerMask{view.layerMask}.Contains(renderer.Owner().Layer());
}

}  // namespace

void RenderScene::Add(Renderer& renderer) {
    renderer._sceneIndex = static_cast<int>(_renderers.size());
    _renderers.push_back(&renderer);
}

void RenderScene::Remove(Renderer& renderer) {
    if (renderer._sceneIndex < 0) return;
    _renderers.back()->_sceneIndex = renderer._sceneIndex;
    _renderers[std::exchange(renderer._sceneIndex, -1)] = _renderers.back();
    _renderers.pop_back();
}

void RenderScene::ChooseDetail(const RenderView& view, float detailBias) {
    const float zoom = view.projection[1][1] * std::tan(ReferenceFieldOfView * DegToRad / 2);
    const float reach = view.camera->IsOrthographic() ? Infinity : zoom * detailBias;
    for (LodGroup* group : lodGroups) group->Choose(view.position, reach);
}

bool RenderScene::IsInSight(const Renderer& renderer, const Bounds& bounds, const RenderView& view) const {
    if (!view.frustum.Intersects(bounds) ||
        std::ranges::any_of(blackouts, [&](const BlackoutVolume* volume) { return volume->Holds(bounds); })) {
        return false;
    }
    // Only a camera in perspective has an eye to look through an opening from, and walls hide only what they stand
    // before.
    if (!view.camera || view.camera->IsOrthographic() || renderer.ShowsThroughWalls()) return true;
    const Vec3 eye = view.position;
    if (!std::ranges::all_of(roomOpenings,
                             [&](const RoomOpening* room) { return room->MayShow(bounds, eye, view.frustum); })) {
        return false;
    }
    const auto eyesRoom =
        std::ranges::find_if(roomOpenings, [&](const RoomOpening* room) { return room->EnclosesEye(eye); });
    return eyesRoom == roomOpenings.end() || std::ranges::all_of(roomOpenings, [&](const RoomOpening* room) {
               return room->MayShowThrough(**eyesRoom, bounds, eye);
           });
}

void RenderScene::UpdateVisibility(const RenderView& view) {
    _changed.clear();
    for (Renderer* renderer : _renderers) {
        const bool visible = MayShow(*renderer, view) && IsInSight(*renderer, renderer->WorldBounds(), view);
        if (std::exchange(renderer->_visible, visible) != visible && renderer->OnVisibilityChanged.HasListeners()) {
            _changed.emplace_back(renderer);
        }
    }
    // Listeners may switch renderers on and off, so they hear only once the walk is over.
    for (const Ref<Renderer>& renderer : _changed) {
        if (renderer && renderer->IsActiveAndEnabled()) renderer->OnVisibilityChanged(renderer->_visible);
    }
    OnCull(view);
}

void RenderScene::Collect(const RenderView& view, DrawQueue& queue) {
    for (size_t i = 0; i < _renderers.size(); ++i) {
        Renderer& renderer = *_renderers[i];
        if (!MayShow(renderer, view) || renderer.IsDrawnElsewhere()) continue;
        const Bounds bounds = renderer.WorldBounds();
        if (!IsInSight(renderer, bounds, view)) continue;
        // A renderer made in code has no type of its own until it is described.
        const std::string& kind = renderer.Type() ? renderer.Type()->Name() : TypeName(typeid(renderer));
        queue.BeginRenderer(bounds, renderer.SortingOrder(), renderer._hiddenSubMeshes, kind);
        Guarded("Renderer::Submit", [&] { renderer.Submit(queue, view); });
    }
}

}  // namespace engine
