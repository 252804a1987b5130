#pragma once

#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/jobs/JobHandle.h"
#include "engine/jobs/JobType.h"

namespace engine {

/// Keeps the dependency graph behind `Jobs` and hands each job's batches to the workers once nothing holds it back.
/// Workers touch only a slot's dependents, its counts of holds and batches and whether it has finished; everything
/// else belongs to the main thread. A worker with nothing to do sleeps until a batch comes, and the main thread,
/// waiting for a job, runs the batches of that job that are still queued, then sleeps until a worker ends it.
class JobScheduler {
public:
    JobScheduler();
    ~JobScheduler();

    JobHandle Add(const JobType& type, void* job, int count, int batchSize, std::span<const JobHandle> after);
    void Kick();
    void Complete(JobHandle handle);
    void CompleteAll();
    bool IsCompleted(JobHandle handle);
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
    /// Gives the queue room for every batch that could be in it at once, whichever threads run them and however late
    /// the workers come to them.
    void MakeRoomInQueue(const Slot& slot);
    /// A job of one batch that is waited for before anything has kicked it is run by the waiting thread: handing it to
    /// a worker would only add the hand-over, and a worker's waking, to the wait.
    void RunHereIfAlone(Slot& slot);
    void ReleaseHold(Slot& slot);
    /// Queues the batches of a job that nothing holds back any longer.
    void Queue(Slot& slot);
    void Queue(std::span<Slot* const> slots);
    /// Whether the waiting main thread is about to run these itself, each the next that it waits for.
    bool RunsNextHere(std::span<Slot* const> slots) const;
    void RunBatch(Slot& slot, int begin, int end);
    /// Runs one queued batch of the job on this thread, if there is any.
    bool RunQueued(const Slot& slot);
    void Finish(Slot& slot);
    void WaitFor(const Slot& slot);
    void Retire(Slot& slot);
    void Work(int index);
    void StopWorkers();

    std::unique_ptr<Pool> _pool;
    std::vector<std::unique_ptr<Slot>> _slots;
    std::vector<Slot*> _free;
    std::vector<Slot*> _unkicked;
    std::vector<Slot*> _released;  ///< What a kick lets go.
    std::vector<JobHandle> _waitingFor;
    std::mutex _dependentsMutex;
    size_t _largestJob = 0;       ///< The most room that a job has taken in a slot, in the slot's words.
    size_t _batchesInFlight = 0;  ///< Of the jobs added and not yet retired.
    size_t _queueRoom = 0;        ///< The room that the queue has been given, in batches.
    int _workerCount = 0;
    bool _deterministic = false;
};

}  // namespace engine
