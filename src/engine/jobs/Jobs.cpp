/*
 * Forwards the free functions of `Jobs` and the handle's own methods to one shared scheduler,
 * built by the first call that needs it.
 */
#include "engine/jobs/Jobs.h"

#include "engine/jobs/JobScheduler.h"

namespace engine {
namespace {

JobScheduler& Scheduler() {
    static JobScheduler scheduler;
    return scheduler;
}

}  // namespace

void JobHandle::Complete() const {
    if (!IsEmpty()) Scheduler().Complete(*this);
}

// An empty handle reads as completed without reaching the scheduler.
bool JobHandle::IsCompleted() const { return IsEmpty() || Scheduler().IsCompleted(*this); }

JobHandle Jobs::Submit(const JobType& type, void* job, int count, int batchSize, JobHandle after) {
    // The span holds one handle even when `after` is empty, and points at the parameter, so it
    // lasts only for this call.
    return Scheduler().Add(type, job, count, batchSize, {&after, 1});
}

JobHandle Jobs::Combine(std::span<const JobHandle> handles) {
    auto nothing = [](int, int) {};
    // A count of 0 leaves no index to run: the job only ties `handles` together.
    return Scheduler().Add(JobTypeOf<decltype(nothing)>, &nothing, 0, 1, handles);
}

void Jobs::Kick() { Scheduler().Kick(); }
void Jobs::CompleteAll() { Scheduler().CompleteAll(); }
int Jobs::WorkerIndex() { return JobScheduler::WorkerIndex(); }
int Jobs::WorkerCount() { return Scheduler().WorkerCount(); }
void Jobs::SetWorkerCount(int count) { Scheduler().SetWorkerCount(count); }
void Jobs::AdvanceFrame() { Scheduler().AdvanceFrame(); }
void Jobs::SetDeterministic(bool deterministic) { Scheduler().SetDeterministic(deterministic); }

}  // namespace engine
