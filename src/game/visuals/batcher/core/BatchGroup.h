#pragma once

#include "engine/jobs/JobHandle.h"
#include "game/visuals/batcher/core/BatchableBehaviour.h"
#include "game/visuals/batcher/core/ChangeRequestQueue.h"
#include "game/visuals/batcher/jobs/CollectJobs.h"

namespace fernwick {

class BatchElementPool;

/// Draws those of its elements that rest as one mesh, with the `MeshRenderer` on its own object, which must not move.
/// `KqBatcher` drives it while it is enabled; while it is not, everything stays as it was.
class BatchGroup : public Component {
public:
    static void Describe(Schema<BatchGroup>& schema);

    // These take effect before the next picture. Of several requests for one element, the last wins.
    void AddObjectToGroup(BatchableBehaviour& element);
    void RemoveObjectFromGroup(BatchableBehaviour& element);
    void ForceReBatch() { _needToBeForceReBatched = true; }

    int ElementsCount() const { return static_cast<int>(_elements.size()); }
    std::span<const Ref<BatchableBehaviour>> Elements() const { return _elements; }
    TransformBasedBatchSharedData GetSharedData(int dataIndex) const;

    BatchState GetBatchState() const { return _batchState; }
    MeshRenderer& GetRenderer() const { return *_renderer; }
    /// Null until something has been merged.
    const Asset<Mesh>& BatchedMesh() const { return _batchedMesh; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// While false, the group is left as it is.
    virtual bool CanBatchGroupCheck() const { return true; }
    /// Without this, elements are not tested for rest.
    virtual bool AutoUpdateElementsBatchState() const { return true; }
    /// With this, the distances of the object's `LodGroup` are in twentieths of the merged mesh's size.
    virtual bool SupportLODs() const { return false; }
    /// What the merged mesh has even if no element does.
    virtual VertexAttributeFlags GetBaseVertexFlags() const { return VertexAttributeFlags::Nothing; }

    /// The last element takes the place of the one that goes.
    virtual void RemoveInternalData(int index);
    virtual void OnElementBatchAddSucceeded(BatchableBehaviour&) {}
    virtual void OnElementBatchAddRejected(BatchableBehaviour&) {}
    virtual void OnGroupPostUpdate() {}

private:
    friend class GroupBatchBuilder;
    friend class KqBatcher;

    // The batcher's calls, in the order of a frame.
    void UpdateGroup();
    JobHandle ScheduleCollectJob(int groupIndex, bool forced);
    /// Once that job is done: whether the merged mesh is to be dropped, kept or rebuilt.
    BatchState Evaluate(bool forced);
    /// The elements as the last collect job found them, for a rebuild.
    std::span<const BatchElementData> Candidates();
    void SendOnAddedToBatchQueue(std::span<const BatchElementData> elementsData);
    Mesh& SetupMesh();
    void PostBatchUpdate();

    void ReviewElements();
    /// Whether the element at this place is bound to be as mergeable as the review last found it, from what the
    /// review kept of it and without reading the element itself.
    bool KeepsItsReview(int index) const;
    void ProcessRequest(const ListChangeRequest<Ref<BatchableBehaviour>>& request);
    void AddInternalData(BatchableBehaviour& element);
    bool CanTake(const CustomMeshData& mesh) const;
    /// Null if the element at this place is destroyed, or has been taken over by another group.
    BatchableBehaviour* OwnElement(int index) const;

    Ref<MeshRenderer> _renderer;
    Asset<Mesh> _batchedMesh;
    BatchElementPool* _pool = nullptr;  ///< The batcher's, which outlives the scene.
    int _slabHandle = -1;

    // In step with each other and with the slab.
    std::vector<Ref<BatchableBehaviour>> _elements;
    std::vector<int> _elementIds;
    InternalTransformAccessCollection _transforms;
    /// What the review last found of an element that was mergeable, read without the element itself: while nothing
    /// comes or goes at its object, the element and its renderer are the ones it found, so their look is that of
    /// the renderer's count. No renderer until such a review.
    struct Reviewed {
        const MeshRenderer* renderer = nullptr;
        const Mesh* mesh = nullptr;
        const MeshData* snapshot = nullptr;
        uint32_t hierarchy = 0;
        uint32_t look = 0;
    };
    std::vector<Reviewed> _reviewed;
    ChangeRequestQueue<Ref<BatchableBehaviour>> _modificationRequests;

    // The collect job's own while it runs.
    JobHandle _collectJob;
    std::vector<BatchElementData> _perGroupCandidates;
    std::vector<int> _perGroupHashData;
    PerGroupResult _result;
    /// What the rest test found and has not yet been written out as candidates.
    std::optional<GroupCollectData> _unwrittenCandidates;

    /// What the merged mesh holds, as the last merge wrote it, so that the next one can leave in place the vertices of
    /// the elements that have not changed: when one prop of hundreds leaves, the others need not be written again.
    struct Merged {
        int id = 0;
        int elementIndex = 0;
        int verticesStart = 0;
        const MeshData* source = nullptr;
        int firstVertex = 0;
        int vertexCount = 0;
        Mat4 transform{1};
    };
    struct LastMerge {
        uint64_t meshVersion = 0;  ///< Of the merged mesh after the merge: anything else that edits it makes it differ.
        VertexLayout layout;
        Mat4 parentTransform{1};
        std::vector<Merged> elements;  ///< In the order of their places in the group.
    };
    LastMerge _lastMerge;

    BatchState _batchState = BatchState::Undefined;
    uint64_t _hash = 0;  ///< Of which elements were last found resting; 0 has the mesh rebuilt.
    bool _canBatchGroup = false;
    bool _needToBeForceReBatched = false;
};

}  // namespace fernwick
