/*
 * Copies bones, bind poses and mesh from the engine's renderer, and registers with the current
 * skinner while enabled. Initialize has to run before OnEnable for that to happen, as Awake sees
 * to when autoInitialize is set.
 */
#include "game/actors/skinner/KqSkinnedMeshRenderer.h"

#include "game/actors/skinner/KqMeshSkinner.h"

namespace fernwick {

void KqSkinnedMeshRenderer::Describe(Schema<KqSkinnedMeshRenderer>& schema) {
    schema.Field("autoInitialize", &KqSkinnedMeshRenderer::autoInitialize)
        .Field("materials", &KqSkinnedMeshRenderer::materials)
        .Field("sharesDraws", &KqSkinnedMeshRenderer::sharesDraws)
        .Field("skinnedMeshRenderer", &KqSkinnedMeshRenderer::_skinnedMeshRenderer);
}

void KqSkinnedMeshRenderer::Awake() {
    if (!_skinnedMeshRenderer) _skinnedMeshRenderer = GetComponent<SkinnedMeshRenderer>();
    if (autoInitialize) Initialize();
}

// Does not register by itself. It makes new bone marks, so a registered renderer has to be
// unregistered first.
void KqSkinnedMeshRenderer::Initialize() {
    if (!_skinnedMeshRenderer) return;
    _initialized = true;
    _bones.clear();
    for (const Ref<SceneObject>& bone : _skinnedMeshRenderer->Bones())
        _bones.push_back(std::make_unique<BoneMark>(bone));
    _mesh = _skinnedMeshRenderer->SharedMesh();
    _bindPoses.clear();
    if (_mesh) _bindPoses.assign(_mesh->BindPoses().begin(), _mesh->BindPoses().end());
}

std::span<const Asset<Material>> KqSkinnedMeshRenderer::Materials() const {
    if (!materials.empty() || !_skinnedMeshRenderer) return materials;
    return _skinnedMeshRenderer->SharedMaterials();
}

void KqSkinnedMeshRenderer::OnEnable() {
    if (_initialized && KqMeshSkinner::Instance()) KqMeshSkinner::Instance()->RegisterRenderer(*this);
}

// OnDestroy calls this too; a second call changes nothing, because UnregisterRenderer returns at
// once for a renderer no longer in the list.
void KqSkinnedMeshRenderer::OnDisable() {
    if (_initialized && KqMeshSkinner::Instance()) KqMeshSkinner::Instance()->UnregisterRenderer(*this);
}

}  // namespace fernwick
