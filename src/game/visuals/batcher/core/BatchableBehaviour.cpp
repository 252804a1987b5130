/*
 * Ties one sub-mesh of a renderer to a batch group and switches who draws it. `Awake` records the
 * mesh, its contents and the material, and the merge tests later compare the renderer with that
 * record. The rest state itself lives in the group, reached through `_parentGroup` and
 * `_localElementIndex`, so it can be read only between joining and leaving.
 */
#include "game/visuals/batcher/core/BatchableBehaviour.h"

#include "engine/render/renderers/LodGroup.h"
#include "game/visuals/batcher/BatcherUtils.h"
#include "game/visuals/batcher/core/BatchGroup.h"
#include "game/visuals/batcher/jobs/RestTest.h"

namespace fernwick {

void BatchableBehaviour::Describe(Schema<BatchableBehaviour>& schema) {
    schema.Field("subMesh", &BatchableBehaviour::_subMesh);
}

void BatchableBehaviour::Awake() {
    const Ref<MeshRenderer> renderer = GetComponent<MeshRenderer>();
    if (!renderer || !renderer->SharedMesh())
        throw MissingReference("A batch element needs a MeshRenderer with a mesh");
    _mesh = renderer->SharedMesh();
    // Holding the snapshot keeps its address from being reused, so comparing addresses is enough
    // to tell whether the mesh's contents have been replaced.
    _snapshot = _mesh->Snapshot();
    _meshDataInstance = BatcherUtils::DescribeSubMesh(*_mesh, _subMesh);
    _material = renderer->SharedMaterial(_subMesh);
    _renderer = renderer;
    OnAwake();
}

TransformBasedBatchSharedData BatchableBehaviour::SharedData() const {
    return _parentGroup->GetSharedData(_localElementIndex);
}

bool BatchableBehaviour::CanBeMerged() const {
    const MeshRenderer* renderer = _renderer.Get();
    if (!renderer || !renderer->IsActiveAndEnabled() || renderer->IsHidden()) return false;
    const std::vector<Asset<Material>>& materials = renderer->SharedMaterials();
    // The slot is checked against the list's size before it is read, as the renderer may have been
    // given fewer materials since `Awake`: with `_subMesh` 1 and one material left, the test ends
    // at 1 < 1.
    return renderer->SharedMesh() == _mesh && &_mesh->Contents() == _snapshot.get() &&
           _subMesh < std::ssize(materials) && materials[_subMesh] == _material && renderer->Properties().IsEmpty();
}

bool BatchableBehaviour::StillMergeable() {
    // Most elements lie still and look the same for minutes: their renderer's count says so on one line, where the
    // whole test reads half a dozen scattered ones.
    const MeshRenderer* renderer = _renderer.Get();
    // While this holds, `CanBeMerged` and any override of it are not asked.
    if (renderer && _mergeableLook == renderer->LookVersion() && &_mesh->Contents() == _snapshot.get()) return true;
    // Cleared before the test, so that after a no the next call runs the whole test again, even at
    // an unchanged version.
    _mergeableLook.reset();
    if (!CanBeMerged()) return false;
    _mergeableLook = renderer->LookVersion();
    return true;
}

TransformBasedBatchSharedData BatchableBehaviour::CreateDefaultSharedData() const {
    // `batchState` keeps its default, `CannotBeBatched`, so a new element draws itself until it
    // has rested for `FirstRestTime`.
    return {.lastPosition = Owner().Position(),
            .lastRotation = Owner().Rotation(),
            .lastScale = Owner().WorldScale(),
            .lastTime = Time::Now(),
            .remainingTime = FirstRestTime};
}

void BatchableBehaviour::OnRemoveFromGroup() {
    _parentGroup = nullptr;
    DrawItself(true);
}

void BatchableBehaviour::DrawItself(bool itself) {
    // Does nothing if the sub-mesh is already in the wanted state, so repeated calls leave the
    // level of detail alone too.
    if (!_renderer || _renderer->IsSubMeshHidden(_subMesh) == !itself) return;
    _renderer->SetSubMeshHidden(_subMesh, !itself);

    // A merged mesh has one level of detail, and another level would be drawn on top of it.
    const Ref<LodGroup> details = GetComponentInParent<LodGroup>(Inactive::Include);
    if (!details) return;
    // A negative level means that no level is to be forced for this renderer.
    if (const int level = details->LevelOf(*_renderer); level >= 0)
        details->ForceLevel(itself ? LodGroup::Automatic : level);
}

}  // namespace fernwick
