#include "game/actors/outline/ActorOutlineCreator.h"

#include "engine/render/renderers/Renderer.h"
#include "game/grab/pickups/Pickup.h"
#include "game/visuals/outline/OutlineRenderer.h"

namespace fernwick {

void ActorOutlineCreator::Describe(Schema<ActorOutlineCreator>& schema) {
    schema.Extends<ActorModule>()
        .Field("actorRagdollPickups", &ActorOutlineCreator::_actorRagdollPickups)
        .Field("meshRenderers", &ActorOutlineCreator::_meshRenderers);
}

void ActorOutlineCreator::ApplyTransformForOutlineMeshes() {
    for (size_t i = 0; i < _actorRagdollPickups.size(); ++i) {
        PlaceUnder(_meshRenderers.at(i)->Owner(), _actorRagdollPickups[i]->Owner());
    }
}

void ActorOutlineCreator::ResetTransformForOutlineMeshes() {
    for (size_t i = 0; i < _actorRagdollPickups.size(); ++i) PlaceUnder(_meshRenderers.at(i)->Owner(), Owner());
}

void ActorOutlineCreator::PlaceUnder(SceneObject& outline, SceneObject& parent) const {
    outline.SetParent(&parent, Keep::WorldPose);
    outline.SetLocalPose({});
}

void ActorOutlineCreator::SetupOutline() {
    for (size_t i = 0; i < _actorRagdollPickups.size(); ++i) {
        const Ref<OutlineRenderer> outline = _actorRagdollPickups[i]->Outlinable();
        if (!outline) continue;
        auto& renderers = outline->RenderersToOutline();
        const Ref<Renderer>& mesh = _meshRenderers.at(i);
        if (std::ranges::count(renderers, mesh) == 0) renderers.push_back(mesh);
    }
}

}  // namespace fernwick
