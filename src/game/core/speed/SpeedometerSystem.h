#pragma once

#include "engine/jobs/JobHandle.h"
#include "game/core/speed/Speedometer.h"

namespace fernwick {

/// Measures all speedometers in one job a frame, from their poses just after animation.
class SpeedometerSystem final : public Component {
public:
    static void Describe(Schema<SpeedometerSystem>& schema) { schema.NoSettings(); }
    ~SpeedometerSystem() override { CompletePendingUpdateJob(); }

    bool IsSystemReady() const { return !_erased; }
    void Register(Speedometer& speedometer);
    void Unregister(Speedometer& speedometer);
    /// Nothing before its first measurement. May wait for the job.
    std::optional<SpeedometerData> TryGetData(const Speedometer& speedometer);

    void CompletePendingUpdateJob();
    /// Forgets every speedometer, and takes no more.
    void EraseData();

private:
    static constexpr int StartCapacity = 512;

    void Awake() override;
    void OnDestroy() override { EraseData(); }
    void ScheduleUpdateJob();

    StaticList<Speedometer> _speedometers{StartCapacity};
    std::vector<SpeedometerData> _data;  ///< Parallel to the list.
    std::vector<SpeedometerSample> _samples;
    JobHandle _job;
    bool _erased = false;
};

}  // namespace fernwick
