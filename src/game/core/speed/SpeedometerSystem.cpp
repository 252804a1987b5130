/*
 * Gathers the poses of all registered speedometers on the calling thread, then measures them in a
 * parallel job. The job writes straight into `_data`, so every method that reads or resizes that
 * vector first calls `CompletePendingUpdateJob`. The list, `_data` and `_samples` share their
 * indices, which is how a speedometer finds its record.
 */
#include "game/core/speed/SpeedometerSystem.h"

#include "engine/jobs/Jobs.h"
#include "engine/scene/FrameLoop.h"
#include "game/core/utilities/NumberUtilities.h"

namespace fernwick {
namespace {

constexpr int AfterAnimators = 1000;

/// Measures every speedometer at once, one to a worker's turn.
struct SpeedometerJob {
    std::span<SpeedometerData> SpeedometerDatas;
    std::span<const SpeedometerSample> Samples;
    float FixedDeltaTime = 0;
    float Time = 0;

    // Each index touches its own record and sample only, so the turns need no locks and may run in
    // any order.
    void Execute(int i) const { SpeedometerDatas[i].Measure(Samples[i], FixedDeltaTime, Time); }
};

}  // namespace

void SpeedometerSystem::Awake() {
    FrameLoop::Insert(Phase::Animation, "SpeedometerScheduleSystem", this, &SpeedometerSystem::ScheduleUpdateJob,
                      AfterAnimators);
    FrameLoop::Insert(Phase::EndRender, "Speedometers", this, &SpeedometerSystem::CompletePendingUpdateJob);
}

void SpeedometerSystem::Register(Speedometer& speedometer) {
    if (_erased || speedometer.AddedToList()) return;
    // Adding a record may reallocate `_data`, and a running job would go on writing to the old
    // memory.
    CompletePendingUpdateJob();
    _speedometers.Add(speedometer);
    _data.emplace_back();
}

void SpeedometerSystem::Unregister(Speedometer& speedometer) {
    if (!speedometer.AddedToList()) return;
    CompletePendingUpdateJob();
    // The last element fills the hole in both containers alike: with four speedometers, removing
    // slot 1 brings slot 3 there in each.
    RemoveAtSwapBack(_data, _speedometers.RemoveSwapBack(speedometer));
}

std::optional<SpeedometerData> SpeedometerSystem::TryGetData(const Speedometer& speedometer) {
    if (!speedometer.AddedToList()) return std::nullopt;
    CompletePendingUpdateJob();
    const SpeedometerData& data = _data[speedometer.ElementIndex()];
    return data.IsValid ? std::optional(data) : std::nullopt;
}

void SpeedometerSystem::CompletePendingUpdateJob() {
    // The handle is emptied as it is waited for, so of many reads in a frame only the first has a
    // job to wait for.
    if (!_job.IsEmpty()) std::exchange(_job, {}).Complete();
}

void SpeedometerSystem::EraseData() {
    CompletePendingUpdateJob();
    // Keeps `Register` from adding speedometers that are enabled after this.
    _erased = true;
    _speedometers.Clear();
    _data.clear();
}

void SpeedometerSystem::ScheduleUpdateJob() {
    CompletePendingUpdateJob();
    const int count = _speedometers.Length();
    if (count == 0) return;

    // Reused from frame to frame, which is possible only because the previous job has been
    // completed above.
    _samples.clear();
    for (const Speedometer* speedometer : _speedometers) {
        _samples.push_back({speedometer->Owner().WorldPose(), speedometer->Owner().LocalPose()});
    }
    // The job holds spans, not copies: both vectors must keep their size and place until it is
    // complete.
    const SpeedometerJob job{_data, _samples, Time::FixedStep, Time::Now()};
    _job = Jobs::ParallelFor(count, Utilities::GetJobBatchSize(count), [job](int i) { job.Execute(i); });
    Jobs::Kick();
}

}  // namespace fernwick
