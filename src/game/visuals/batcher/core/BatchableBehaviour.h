#pragma once

#include "engine/render/renderers/MeshRenderer.h"
#include "game/core/Game.h"
#include "game/visuals/batcher/data/BatchRecords.h"

namespace fernwick {

class BatchGroup;

/// Anything that a batch group may be offered.
class IBatchBehaviour {
public:
    virtual ~IBatchBehaviour() = default;
};

/// Puts one sub-mesh of its object's `MeshRenderer` at the disposal of a `BatchGroup`. While the object rests, the
/// group draws that sub-mesh and the renderer leaves it out.
class BatchableBehaviour : public Component, public virtual IBatchBehaviour {
public:
    static void Describe(Schema<BatchableBehaviour>& schema);

    MeshRenderer& GetRenderer() const { return *_renderer; }
    const Asset<Mesh>& GetMesh() const { return _mesh; }
    int SubMeshIndex() const { return _subMesh; }
    const CustomMeshData& MeshDataInstance() const { return _meshDataInstance; }

    bool IsInGroup() const { return _parentGroup.Get() != nullptr; }
    /// The group that took it last; empty once that one has let it go.
    Ref<BatchGroup> ParentGroup() const { return _parentGroup; }
    int LocalElementIndex() const { return _localElementIndex; }
    /// Throws unless it is in a group.
    TransformBasedBatchSharedData SharedData() const;
    /// Whether it has rested long enough for its group to draw it.
    bool IsBatched() const { return IsInGroup() && SharedData().batchState != BatchState::CannotBeBatched; }

protected:
    void Awake() override;

    /// Asked in every frame. A renderer that has been switched off, or given another look, keeps to itself.
    virtual bool CanBeMerged() const;
    virtual TransformBasedBatchSharedData CreateDefaultSharedData() const;

    virtual void OnAwake() {}
    virtual void OnElementAddedToGroup() {}
    /// It is about to be written into a merged mesh, for the first time or again.
    virtual void OnElementWillBeBatched() {}
    /// The renderers of its group have been switched.
    virtual void OnPostUpdate() {}

    int _subMesh = 0;  ///< Which one is merged, and so which material slot.

private:
    friend class BatchGroup;

    void OnDestroy() override { DrawItself(true); }
    /// `CanBeMerged`, asked again only once its renderer's look or its mesh's contents may have changed since it
    /// last said yes.
    bool StillMergeable();
    void OnRemoveFromGroup();
    /// Draws itself exactly while its group cannot merge it.
    void UpdateBatchState() { DrawItself(SharedData().batchState == BatchState::CannotBeBatched); }
    void DrawItself(bool itself);

    Ref<MeshRenderer> _renderer;
    Asset<Mesh> _mesh;
    Asset<Material> _material;
    std::shared_ptr<const MeshData> _snapshot;
    CustomMeshData _meshDataInstance;

    Ref<BatchGroup> _parentGroup;
    int _localElementIndex = -1;
    /// The renderer's `LookVersion` when it was last found mergeable; empty while it was not.
    std::optional<uint32_t> _mergeableLook;
};

}  // namespace fernwick
