/*
 * Drives the registered batch groups through each frame with three passes hooked into the frame
 * loop. Collecting applies queued registrations, lets each group update itself and runs the rest
 * tests; resolving turns the outcomes into a list of groups to rebuild or drop and schedules the
 * builder; finalizing finishes the builder, has the changed groups swap over and counts the
 * statistics. `_roles` and `_groups` are matched by index, so resolving relies on a collect having
 * run since the groups last changed.
 */
#include "game/visuals/batcher/KqBatcher.h"

#include "engine/scene/FrameLoop.h"
#include "game/visuals/batcher/core/BatchGroup.h"
#include "game/visuals/batcher/core/IBatchInstancingGroup.h"

namespace fernwick {
namespace {

constexpr int AfterTheScripts = 100;
constexpr int BeforeTheRenderer = -100;

}  // namespace

KqBatcher::KqBatcher() : _settings(*Assets::Load<BatcherSettings>(BatcherSettings::Address)) {
    FrameLoop::Insert(Phase::LateUpdate, "KqBatcher.Collect", this, &KqBatcher::ScheduleCollectJobsForFrame,
                      AfterTheScripts);
    FrameLoop::Insert(Phase::BeginRender, "KqBatcher.Resolve", this, &KqBatcher::BatchMeshes, AfterTheScripts);
    FrameLoop::Insert(Phase::Culling, "KqBatcher.Finalize", this, &KqBatcher::FinalizeBatchedMeshes, BeforeTheRenderer);
}

KqBatcher::~KqBatcher() = default;

void KqBatcher::RegisterGroup(BatchGroup& group) {
    _modificationRequests.Request(RequestType::Add, group.InstanceId(), group, _groupIds);
}

void KqBatcher::RemoveGroup(BatchGroup& group) {
    _modificationRequests.Request(RequestType::Remove, group.InstanceId(), group, _groupIds);
}

BatchElementPool& KqBatcher::Pool() { return _pool; }

// A missing renderer rules a group out even when a rebuild was forced, while a forced rebuild goes
// ahead even when the group's own check says no.
KqBatcher::Role KqBatcher::RoleOf(const BatchGroup& group) {
    if (!group._renderer) return Role::None;
    if (group._needToBeForceReBatched) return Role::Forced;
    return group._canBatchGroup ? Role::Normal : Role::None;
}

void KqBatcher::ScheduleCollectJobsForFrame() {
    if (!_settings.enabled) return;
    // This has to come before the roles are worked out: it changes the list of groups, and each
    // group's update sets the `_canBatchGroup` that `RoleOf` reads.
    UpdateGroups();

    _roles.clear();
    for (int index = 0; index < std::ssize(_groups); ++index) {
        const Role role = _roles.emplace_back(RoleOf(*_groups[index]));
        if (role == Role::None) continue;
        // The rest test of the whole club takes a few microseconds, less than a worker takes to wake. A worker that
        // took a group's and lost its core on a busy processor held the frame up until it got one back, so each group
        // is tested here, before the next is scheduled: a job of one batch that nothing has kicked runs where it is
        // waited for.
        _groups[index]->ScheduleCollectJob(index, role == Role::Forced).Complete();
    }
    _collectScheduledFrame = Time::FrameCount();
}

void KqBatcher::UpdateGroups() {
    while (_modificationRequests.Count() > 0) {
        const ListChangeRequest<Ref<BatchGroup>> request = _modificationRequests.TakeNext();
        if (request.Type == RequestType::Add) {
            _groups.push_back(request.Value);
            _groupIds.push_back(request.InstanceID);
            _instancing.push_back(Cast<IBatchInstancingGroup>(request.Value.Get()));
        } else {
            // The same swap is made in all three lists, so an index goes on naming one group in
            // each of them.
            EraseSwapBack(_groups, request.Index);
            EraseSwapBack(_groupIds, request.Index);
            EraseSwapBack(_instancing, request.Index);
        }
    }
    for (size_t index = 0; index < _groups.size(); ++index) {
        BatchGroup* group = _groups[index];
        Guarded("BatchGroup::UpdateGroup", [group] { group->UpdateGroup(); });
        IBatchInstancingGroup* instancing = _instancing[index];
        if (instancing && instancing->AutoRefreshInstancingData()) instancing->UploadInstancingData();
    }
}

// Scripts can still act between collecting and rendering. If one calls `ForceReBatch` on a group
// collected as `Normal`, its role is now `Forced`, the two differ, and `BatchMeshes` collects
// again.
bool KqBatcher::HasLateCollectDirtyState() const {
    if (_modificationRequests.Count() > 0) return true;
    for (size_t index = 0; index < _groups.size(); ++index) {
        const BatchGroup& group = *_groups[index];
        if (group._modificationRequests.Count() > 0 || RoleOf(group) != _roles[index]) return true;
    }
    return false;
}

void KqBatcher::BatchMeshes() {
    const bool collected = _collectScheduledFrame == Time::FrameCount();
    // If the batcher is switched off after this frame's collect, the results at hand are still
    // resolved; from the next frame on this returns here.
    if (!collected && !_settings.enabled) return;
    if (!collected || HasLateCollectDirtyState()) ScheduleCollectJobsForFrame();
    ResolveCollectedGroupsAndBatch();
}

void KqBatcher::ResolveCollectedGroupsAndBatch() {
    for (size_t index = 0; index < _groups.size(); ++index) {
        if (_roles[index] == Role::None) continue;
        BatchGroup& group = *_groups[index];
        const BatchState before = group.GetBatchState();
        const BatchState outcome = group.Evaluate(_roles[index] == Role::Forced);
        // Only the change to `CannotBeBatched` counts, so a group with nothing at rest is not
        // processed anew every frame. A new group goes from `Undefined` to it, which counts, and
        // so its renderer is switched off once.
        const bool dropped = outcome == BatchState::CannotBeBatched && before != outcome;
        if (dropped || outcome == BatchState::ReBatchingRequired) _changedGroups.push_back(group);
        if (outcome == BatchState::ReBatchingRequired) Guarded("GroupBatchBuilder::Add", [&] { _builder.Add(group); });
    }
    _builder.Schedule(_settings.batchMode);
}

void KqBatcher::FinalizeBatchedMeshes() {
    _stats = {.DynamicBatchedMeshesLastFrame = _builder.ElementCount()};
    _builder.Finish();
    for (BatchGroup* group : _changedGroups) {
        Guarded("BatchGroup::PostBatchUpdate", [group] { group->PostBatchUpdate(); });
    }
    _changedGroups.clear();
    CountGroups();
}

void KqBatcher::CountGroups() {
    for (const BatchGroup* group : _groups) {
        if (!group) continue;
        ++_stats.TotalRegisteredBatches;
        _stats.TotalRegisteredMeshes += group->ElementsCount();
        if (group->GetBatchState() == BatchState::CannotBeBatched || !group->BatchedMesh()) continue;
        ++_stats.TotalActiveBatches;
        // An entry other than 0 marks a selected element: {5, 0, 9} adds 2.
        _stats.TotalBatchedMeshes += static_cast<int>(std::ranges::count_if(group->_perGroupHashData, std::identity()));
        _stats.TotalVerticesCount += group->BatchedMesh()->VertexCount();
    }
}

}  // namespace fernwick
