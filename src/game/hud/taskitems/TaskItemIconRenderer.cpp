#include "game/hud/taskitems/TaskItemIconRenderer.h"

#include <cmath>

#include "engine/render/pipeline/Camera.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/ui/draw/Sprite.h"
#include "game/grab/pickups/Pickup.h"
#include "game/hud/taskitems/TaskItem.h"
#include "game/hud/taskitems/TaskItemLogic.h"

namespace fernwick {

using Self = TaskItemIconRenderer;

void TaskItemIconRenderer::Describe(Schema<TaskItemIconRenderer>& schema) {
    schema.Required("taskItemLogic", &Self::_taskItemLogic)
        .Required("camera", &Self::_camera)
        .Field("resolution", &Self::_resolution)
        .Field("viewDirection", &Self::_viewDirection)
        .Field("fill", &Self::_fill)
        .Field("studioLayer", &Self::_studioLayerName)
        .AfterRead(&Self::CheckSettings);
}

void TaskItemIconRenderer::CheckSettings() {
    if (_resolution <= 0) throw std::invalid_argument("an icon needs a resolution above 0");
    if (Length(_viewDirection) < 1e-4f) throw std::invalid_argument("an icon needs a view direction");
    _studioLayer = Layers::Index(_studioLayerName);
    if (_studioLayer < 0) throw std::invalid_argument("there is no layer " + _studioLayerName);
}

void TaskItemIconRenderer::Start() {
    _camera->SetEnabled(false);
    _rendering = StartRoutine(RenderAll());
}

// A frame after the items have found their rewards, which stand where they are shown by then.
Routine TaskItemIconRenderer::RenderAll() {
    co_await NextFrame();
    for (const Ref<TaskItem>& item : _taskItemLogic->TaskItems()) {
        if (item) RenderIcon(*item);
    }
}

bool TaskItemIconRenderer::RenderIcon(TaskItem& item) {
    const Ref<Pickup> pickup = item.GetPickup();
    if (!pickup) return false;
    // Its meshes only, skinned or not: a line or an effect on it may reach far off.
    std::optional<Bounds> bounds;
    std::vector<std::pair<Ref<SceneObject>, int>> layers;
    const auto take = [&](const Renderer& renderer) {
        if (!renderer.IsEnabled() || !renderer.Owner().IsActive()) return;
        const Bounds part = renderer.WorldBounds();
        if (bounds) {
            bounds->Encapsulate(part);
        } else {
            bounds = part;
        }
        layers.emplace_back(&renderer.Owner(), renderer.Owner().Layer());
    };
    for (const Ref<MeshRenderer>& renderer : pickup->Owner().GetComponentsInChildren<MeshRenderer>()) {
        if (renderer) take(*renderer);
    }
    for (const Ref<SkinnedMeshRenderer>& renderer : pickup->Owner().GetComponentsInChildren<SkinnedMeshRenderer>()) {
        if (renderer) take(*renderer);
    }
    if (!bounds) return false;

    // Turned to the reward from in front and a little above, and just far enough off that each corner of its box lies
    // within the picture, the farthest reaching the given share of the way to the picture's edge.
    const Vec3 toCamera = Normalized(item.Owner().TransformDirection(_viewDirection));
    SceneObject& eye = _camera->Owner();
    eye.SetPosition(bounds->center + toCamera);
    eye.LookAt(bounds->center);
    const float reach = std::tan(_camera->FieldOfView() * 0.5f * DegToRad) * std::clamp(_fill, 0.1f, 1.0f);
    float distance = 0.01f;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 offset = bounds->Corner(corner) - bounds->center;
        const float side = std::max(std::abs(Dot(offset, eye.Right())), std::abs(Dot(offset, eye.Up())));
        distance = std::max(distance, side / reach + Dot(offset, toCamera));
    }
    eye.SetPosition(bounds->center + toCamera * distance);

    // For the one picture, the reward alone stands in the camera's layer.
    for (const auto& [object, layer] : layers) object->SetLayer(_studioLayer);
    auto picture = std::make_shared<RenderTexture>(RenderTextureSettings{.width = _resolution, .height = _resolution});
    _camera->SetCullingMask(LayerMask::Of(_studioLayer));
    _camera->SetTarget(picture);
    _camera->Render();
    _camera->SetTarget({});
    for (const auto& [object, layer] : layers) {
        if (object) object->SetLayer(layer);
    }
    item.SetIcon(Sprite::Of(picture));
    return true;
}

}  // namespace fernwick
