#pragma once

#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/jobs/JobHandle.h"
#include "engine/jobs/JobType.h"

namespace engine {

/// Keeps the dependency graph behind `Jobs` and hands each job to the thread pool once nothing holds it back.
/// Workers touch only a slot's dependents and its count of holds; everything else belongs to the main thread.
class JobScheduler {
public:
    JobScheduler();
    ~JobScheduler();

    JobHandle Add(const JobType& type, void* job, int count, int batchSize, std::span<const JobHandle> after);
    void Kick();
    void Complete(JobHandle handle);
    void CompleteAll();
    bool IsCompleted(JobHandle handle) const;
    void AdvanceFrame();

    static int WorkerIndex();
    int WorkerCount() const { return _workerCount; }
    void SetWorkerCount(int count);
    void SetDeterministic(bool deterministic) { _deterministic = deterministic; }

private:
    struct Slot;
    struct Pool;

    /// Null once the job has been retired.
    Slot* Find(JobHandle handle) const;
    Slot& TakeSlot();
    /// A job of one batch that is waited for before anything has kicked it is run by the waiting thread: handing it to
    /// a worker would only add the hand-over, and a worker's waking, to the wait.
    void RunHereIfAlone(Slot& slot);
    void ReleaseHold(Slot& slot);
    void Run(Slot& slot);
    void Retire(Slot& slot);

    std::unique_ptr<Pool> _pool;
    std::vector<std::unique_ptr<Slot>> _slots;
    std::vector<Slot*> _free;
    std::vector<Slot*> _unkicked;
    std::vector<JobHandle> _waitingFor;
    std::mutex _dependentsMutex;
    size_t _largestJob = 0;  ///< The most room that a job has taken in a slot, in the slot's words.
    int _workerCount = 0;
    bool _deterministic = false;
};

}  // namespace engine
