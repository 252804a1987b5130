/*
 * Each update completes the previous handles, drops systems that are gone, then schedules and
 * kicks off the next batch.
 */
#include "game/core/jobs/UltimateJobManager.h"

#include "engine/base/Lists.h"
#include "engine/jobs/Jobs.h"

namespace fernwick {

void UltimateJobManager::Unregister(IJobManageable& jobManageable) { RemoveOnce(_jobManageables, Ref(jobManageable)); }

void UltimateJobManager::Update() {
    CompleteJobs();
    std::erase(_jobManageables, nullptr);
    // Registering or unregistering from within `ScheduleJob` would change the vector under this
    // loop.
    for (const Ref<IJobManageable>& system : _jobManageables) _handles.push_back(system->ScheduleJob());
    Jobs::Kick();
}

void UltimateJobManager::CompleteJobs() {
    for (const JobHandle& handle : _handles) handle.Complete();
    _handles.clear();
}

}  // namespace fernwick
