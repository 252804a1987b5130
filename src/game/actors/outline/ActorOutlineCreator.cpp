/*
 * Pairs outline meshes with body parts by index, hangs them on those parts and enters them in the
 * parts' outlines. When a skin module reports a new skin, the meshes are exchanged for those of
 * the worn model. That exchange goes by object name, so neither the pairing nor the hierarchy
 * changes.
 */
#include "game/actors/outline/ActorOutlineCreator.h"

#include "engine/render/model/Model.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "game/actors/skins/ActorSkinModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/visuals/outline/OutlineRenderer.h"

namespace fernwick {

void ActorOutlineCreator::Describe(Schema<ActorOutlineCreator>& schema) {
    schema.Extends<ActorModule>()
        .Field("actorRagdollPickups", &ActorOutlineCreator::_actorRagdollPickups)
        .Field("meshRenderers", &ActorOutlineCreator::_meshRenderers);
}

void ActorOutlineCreator::Inject(Container& services) { _skin = services.TryResolve<ActorSkinModule>(); }

void ActorOutlineCreator::OnEnable() {
    // The skin module is optional. PutOnWornBody uses _skin without a check, which holds because
    // it is called only through this subscription.
    if (_skin) ListenWhileEnabled(_skin, &ActorSkinModule::OnSkinSetup, &ActorOutlineCreator::PutOnWornBody);
}

void ActorOutlineCreator::ApplyTransformForOutlineMeshes() {
    for (size_t i = 0; i < _actorRagdollPickups.size(); ++i) {
        // The at() throws when there are fewer meshes than parts, rather than reading past the
        // end.
        PlaceUnder(_meshRenderers.at(i)->Owner(), _actorRagdollPickups[i]->Owner());
    }
}

void ActorOutlineCreator::ResetTransformForOutlineMeshes() {
    for (size_t i = 0; i < _actorRagdollPickups.size(); ++i) PlaceUnder(_meshRenderers.at(i)->Owner(), Owner());
}

void ActorOutlineCreator::PlaceUnder(SceneObject& outline, SceneObject& parent) const {
    outline.SetParent(&parent, Keep::WorldPose);
    // Overrides the world pose that the change of parent has just kept, so the mesh sits exactly
    // on its parent.
    outline.SetLocalPose({});
}

void ActorOutlineCreator::SetupOutline() {
    for (size_t i = 0; i < _actorRagdollPickups.size(); ++i) {
        const Ref<OutlineRenderer> outline = _actorRagdollPickups[i]->Outlinable();
        if (!outline) continue;
        auto& renderers = outline->RenderersToOutline();
        const Ref<Renderer>& mesh = _meshRenderers.at(i);
        // The search keeps a second call from entering the same mesh twice.
        if (std::ranges::count(renderers, mesh) == 0) renderers.push_back(mesh);
    }
}

void ActorOutlineCreator::PutOnWornBody() {
    const auto worn = _skin->LodRenderers();
    // The first LOD renderer stands for the whole body: its mesh names the model file that the
    // parts are looked up in. Without such a mesh or path the outlines stay as they are.
    if (worn.empty() || !worn[0] || !worn[0]->SharedMesh()) return;
    const std::string& path = worn[0]->SharedMesh()->ModelPath();
    if (path.empty()) return;
    const Asset<Model> model = Assets::Load<Model>(path);
    for (const Ref<Renderer>& renderer : _meshRenderers) {
        const Ref<MeshRenderer> outline = renderer.As<MeshRenderer>();
        if (!outline) continue;
        // A part that the worn model lacks keeps the mesh it had.
        if (const Asset<Mesh> part = model->TryFindMesh(outline->Owner().Name())) outline->SetSharedMesh(part);
    }
}

}  // namespace fernwick
