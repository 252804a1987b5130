/*
 * Keeps the list of marked objects and draws their renderers in the x-ray material. Record filters
 * them into _drawn, offers that list to the skin drawer, if there is one, and draws what remains.
 * The objects are held by plain pointer, so each must be removed before it is destroyed.
 */
#include "game/visuals/xray/XRayRenderObjectsPass.h"

#include "engine/render/pipeline/Camera.h"
#include "engine/render/pipeline/Rendering.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "game/visuals/xray/XRayRenderObject.h"

namespace fernwick {

XRayRenderObjectsPass::XRayRenderObjectsPass()
    : RenderPass("XRayRenderObjects", PassPoint::AfterTransparents),
      _material(Assets::Load<Material>("materials/xray")) {
    SetActive(false);
}

void XRayRenderObjectsPass::Add(XRayRenderObject& object) {
    // Adding an object twice has no effect, so it is drawn once and one Remove takes it off.
    if (std::ranges::find(_objects, &object) == _objects.end()) _objects.push_back(&object);
}

void XRayRenderObjectsPass::Remove(XRayRenderObject& object) { std::erase(_objects, &object); }

// Nothing else needs the poses bent here: a whole crowd's is several megabytes.
void XRayRenderObjectsPass::LetGoOfPoses() {
    for (const XRayRenderObject* object : _objects) {
        for (const Ref<Renderer>& renderer : object->Renderers()) {
            // The cast gives null for an empty reference and for a renderer that is no skin, and
            // both are passed over.
            if (auto* skin = dynamic_cast<SkinnedMeshRenderer*>(renderer.Get())) skin->LetGoOfBentPose();
        }
    }
}

void XRayRenderObjectsPass::Record(CommandBuffer& commands, const RenderView& view) {
    if (!view.camera || view.camera->Owner().Tag() != Camera::MainTag) return;
    _drawn.clear();
    for (const XRayRenderObject* object : _objects) {
        for (const Ref<Renderer>& renderer : object->Renderers()) {
            // Only the level of detail that the view itself would show: the others stand in for it.
            if (!renderer || !renderer->Owner().IsActive() || !renderer->IsEnabled() || renderer->IsOutOfDetail())
                continue;
            // Squares are compared to spare a root: 25 metres becomes 625. The distance is to the
            // owner's position, not to its bounds.
            if (DistanceSquared(renderer->Owner().Position(), view.position) > Square(MaxDistance)) continue;
            if (!view.frustum.Intersects(renderer->WorldBounds())) continue;
            _drawn.push_back(renderer.Get());
        }
    }
    // This must come before the loop below: the drawer takes what it has drawn off the list, and
    // the rest would otherwise be drawn twice.
    if (_skinDrawer) _skinDrawer->DrawInMaterial(commands, _drawn, *_material);
    for (Renderer* renderer : _drawn) commands.DrawRenderer(*renderer, *_material, DrawCall::AllSubMeshes);
}

XRayRenderSystem::XRayRenderSystem() { Rendering::AddPass(_pass); }
// Members are destroyed after this body has run, so the pass is still whole when it is taken out
// of the rendering.
XRayRenderSystem::~XRayRenderSystem() { Rendering::RemovePass(_pass); }

}  // namespace fernwick
