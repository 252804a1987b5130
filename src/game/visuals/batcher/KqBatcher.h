#pragma once

#include "engine/scene/System.h"
#include "game/visuals/batcher/core/BatchElementPool.h"
#include "game/visuals/batcher/core/ChangeRequestQueue.h"
#include "game/visuals/batcher/core/GroupBatchBuilder.h"

namespace fernwick {

class IBatchInstancingGroup;

/// What the batcher held at the end of its last frame.
struct KqBatcherStats {
    int TotalRegisteredBatches = 0;
    int TotalActiveBatches = 0;
    int TotalRegisteredMeshes = 0;
    int TotalBatchedMeshes = 0;
    int TotalVerticesCount = 0;
    int DynamicBatchedMeshesLastFrame = 0;  ///< Elements written in that frame; 0 if nothing was rebuilt.
};

/// Keeps the merged meshes of all `BatchGroup`s up to date, in three passes a frame. After the late update it
/// collects: workers test which elements rest. Before rendering it resolves: workers rebuild the meshes whose
/// selection has changed. Before culling it finalises: groups and elements swap over, so nothing is drawn twice.
class KqBatcher final : public System {
public:
    static KqBatcher& Instance() { return GetSystem<KqBatcher>(); }

    KqBatcher();
    ~KqBatcher() override;

    // These take effect at the next collect pass. Of several requests for one group, the last wins.
    void RegisterGroup(BatchGroup& group);
    void RemoveGroup(BatchGroup& group);
    std::span<const Ref<BatchGroup>> Groups() const { return _groups; }

    /// For changing it: waits for the collect jobs, which read it.
    BatchElementPool& Pool();
    BatcherSettings& Settings() { return _settings; }
    const KqBatcherStats& Stats() const { return _stats; }

private:
    /// How a group takes part in a frame.
    enum class Role { None, Normal, Forced };

    static Role RoleOf(const BatchGroup& group);

    void ScheduleCollectJobsForFrame();
    void UpdateGroups();
    bool HasLateCollectDirtyState() const;
    void BatchMeshes();
    void ResolveCollectedGroupsAndBatch();
    void FinalizeBatchedMeshes();
    void CountGroups();

    BatcherSettings _settings;
    BatchElementPool _pool;

    std::vector<Ref<BatchGroup>> _groups;
    std::vector<int> _groupIds;
    /// Each group as an instancing one, or null: asked once, as a cast that fails is slow and a class never changes.
    std::vector<IBatchInstancingGroup*> _instancing;
    ChangeRequestQueue<Ref<BatchGroup>> _modificationRequests;

    std::vector<Role> _roles;  ///< Of each group, as of the last collect pass.
    int _collectScheduledFrame = -1;

    GroupBatchBuilder _builder;
    std::vector<Ref<BatchGroup>> _changedGroups;  ///< Those whose mesh is rebuilt or dropped in this frame.
    KqBatcherStats _stats;
};

}  // namespace fernwick
