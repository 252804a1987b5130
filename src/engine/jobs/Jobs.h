#pragma once

#include <concepts>
#include <initializer_list>
#include <span>
#include <utility>

#include "engine/jobs/JobHandle.h"
#include "engine/jobs/JobType.h"

/// Work for the worker threads. A job is a lambda or a plain struct with `Run`; it is moved into the scheduler, which
/// allocates nothing once it is warm, and is destroyed on the main thread.
///
/// Only the main thread schedules and waits. A job must not touch the scene: give it copies of the poses that it
/// needs, and keep whatever it points at alive until it is complete. An exception ends its batch and is logged.
namespace engine::Jobs {

/// WorkerIndex stays below this.
inline constexpr int MaxThreads = 128;

JobHandle Submit(const JobType& type, void* job, int count, int batchSize, JobHandle after);

/// Calls `body(begin, end)` for pieces of 0..count, none longer than `batchSize`, on several threads at once.
template <std::invocable<int, int> Body>
JobHandle ParallelForRanges(int count, int batchSize, Body body, JobHandle after = {}) {
    return Submit(JobTypeOf<Body>, &body, count, batchSize, after);
}

/// Calls `job(index)` or `job.Run(index)` for each index in 0..count, on several threads at once.
template <class Job>
JobHandle ParallelFor(int count, int batchSize, Job job, JobHandle after = {}) {
    auto body = [job = std::move(job)](int begin, int end) mutable {
        for (int index = begin; index < end; ++index) {
            if constexpr (std::invocable<Job&, int>) {
                job(index);
            } else {
                job.Run(index);
            }
        }
    };
    return ParallelForRanges(count, batchSize, std::move(body), after);
}

/// Calls `job()` or `job.Run()` once.
template <class Job>
JobHandle Schedule(Job job, JobHandle after = {}) {
    auto body = [job = std::move(job)](int, int) mutable {
        if constexpr (std::invocable<Job&>) {
            job();
        } else {
            job.Run();
        }
    };
    return ParallelForRanges(1, 1, std::move(body), after);
}

/// One handle that is complete when all of these are.
JobHandle Combine(std::span<const JobHandle> handles);
inline JobHandle Combine(std::initializer_list<JobHandle> handles) { return Combine(std::span(handles)); }

/// Lets the scheduled jobs start. None does before this, a Complete, or the end of the frame.
void Kick();
void CompleteAll();

/// 0 on the main thread, 1..WorkerCount on the workers: an index into scratch space of ThreadCount entries.
int WorkerIndex();
int WorkerCount();
inline int ThreadCount() { return WorkerCount() + 1; }
/// Completes all jobs first. With no workers, jobs run on the main thread when it waits and at the end of the frame.
void SetWorkerCount(int count);

/// The engine calls this between frames.
void AdvanceFrame();
/// For the manual clock: a job that nobody waits for reads as completed from the next frame on, never sooner or later.
void SetDeterministic(bool deterministic);

}  // namespace engine::Jobs
