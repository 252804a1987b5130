#pragma once

#include "engine/jobs/JobHandle.h"
#include "game/core/Game.h"

namespace fernwick {

class IJobManageable {
public:
    virtual ~IJobManageable() = default;
    /// The last frame's job is complete by now. Must not register or unregister anything.
    virtual JobHandle ScheduleJob() = 0;
};

/// Gives systems one moment at the start of the frame to collect their last job and schedule the next, so that the
/// work has a whole frame to run in. A system that dies first must complete its own job before freeing its data.
class UltimateJobManager final : public Component {
public:
    static void Describe(Schema<UltimateJobManager>& schema) { schema.ExecutionOrder(-1000); }

    /// Registering twice schedules twice.
    void Register(IJobManageable& jobManageable) { _jobManageables.push_back(jobManageable); }
    void Unregister(IJobManageable& jobManageable);

private:
    void Update() override;
    void OnDisable() override { CompleteJobs(); }
    void CompleteJobs();

    std::vector<Ref<IJobManageable>> _jobManageables;
    std::vector<JobHandle> _handles;
};

}  // namespace fernwick
