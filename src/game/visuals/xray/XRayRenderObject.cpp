/*
 * Gathers the renderers to show and keeps this object listed with the x-ray pass between OnEnable
 * and OnDisable.
 */
#include "game/visuals/xray/XRayRenderObject.h"

#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "game/visuals/xray/XRayRenderObjectsPass.h"

namespace fernwick {

void XRayRenderObject::Describe(Schema<XRayRenderObject>& schema) {
    schema.Field("renderers", &XRayRenderObject::_renderers);
}

void XRayRenderObject::Awake() {
    // A list filled in by content is left as it is. Otherwise inactive children are searched too,
    // because the pass itself checks at each draw which are active.
    if (!_renderers.empty()) return;
    for (const Ref<SkinnedMeshRenderer>& skin : GetComponentsInChildren<SkinnedMeshRenderer>(Inactive::Include))
        _renderers.push_back(skin);
}

void XRayRenderObject::OnEnable() { XRayRenderSystem::Instance().Pass().Add(*this); }
// A system already gone at shutdown is not made again for this.
void XRayRenderObject::OnDisable() {
    if (XRayRenderSystem* system = FindSystem<XRayRenderSystem>()) system->Pass().Remove(*this);
}

}  // namespace fernwick
