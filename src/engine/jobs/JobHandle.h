#pragma once

#include <cstdint>

namespace engine {

/// Stands for a scheduled job. It is two numbers, free to copy and safe to keep for ever; a default one is complete.
/// Main thread only.
class JobHandle {
public:
    JobHandle() = default;

    /// Starts everything that has been scheduled, and helps with the work until this job is done.
    void Complete() const;

    /// Asks without waiting. Call Complete before touching the job's data all the same.
    bool IsCompleted() const;

    /// True for a handle that never stood for a job.
    bool IsEmpty() const { return _generation == 0; }

    bool operator==(const JobHandle&) const = default;

private:
    friend class JobScheduler;

    JobHandle(uint32_t slot, uint32_t generation) : _slot(slot), _generation(generation) {}

    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

}  // namespace engine
