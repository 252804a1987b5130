/*
 * Passes each view that has a camera on to the current mesh skinner, if there is one, for as long
 * as the feature is enabled.
 */
#include "game/actors/skinner/KqMeshRenderFeature.h"

#include "engine/render/pipeline/Rendering.h"
#include "game/actors/skinner/KqMeshSkinner.h"

namespace fernwick {

void KqMeshRenderingPass::Record(CommandBuffer& commands, const RenderView& view) {
    if (!view.camera) return;
    if (const Ref<KqMeshSkinner>& skinner = KqMeshSkinner::Instance()) skinner->Flush(commands, view);
}

void KqMeshRenderFeature::OnEnable() { Rendering::AddPass(_pass); }

void KqMeshRenderFeature::OnDisable() { Rendering::RemovePass(_pass); }

}  // namespace fernwick
