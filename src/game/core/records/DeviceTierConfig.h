#pragma once

#include "game/core/Game.h"
#include "game/core/records/Record.h"

namespace engine {
struct RenderSettings;
}

namespace fernwick {

enum class DeviceTier { Low, Medium, High };

/// What one class of device can afford.
struct DeviceTierSettings {
    static void Describe(Schema<DeviceTierSettings>& schema);

    int frameRate = 60;
    int solverIterations = 6;
    float sleepThreshold = 0.005f;       ///< Joules per kilogram.
    float cullDistance = 14;             ///< Metres beyond which pickups lose their physics.
    float restoreDistance = 11;          ///< Metres within which they get it back.
    float pickupSleepThreshold = 0.03f;  ///< Joules per kilogram, for pickups that are near.
};

/// Sorts devices into tiers by memory and cores, and holds the settings of each tier.
class DeviceTierConfig final : public Record {
public:
    static void Describe(Schema<DeviceTierConfig>& schema);

    /// This device's tier: the lower of the two below. A run on the manual clock must be the same on any machine,
    /// and is always `High`.
    DeviceTier Classify() const;
    DeviceTier ClassifyByMemory(int memoryMb) const;
    DeviceTier ClassifyByCores(int cores) const;

    int GetFrameRate(DeviceTier tier) const { return Of(tier).frameRate; }
    int GetSolverIterations(DeviceTier tier) const { return Of(tier).solverIterations; }
    float GetSleepThreshold(DeviceTier tier) const { return Of(tier).sleepThreshold; }
    float GetCullDistance(DeviceTier tier) const { return Of(tier).cullDistance; }
    float GetRestoreDistance(DeviceTier tier) const { return Of(tier).restoreDistance; }
    float GetPickupSleepThreshold(DeviceTier tier) const { return Of(tier).pickupSleepThreshold; }
    /// Null where the tier keeps the usual settings.
    Asset<RenderSettings> GetRenderPipeline(DeviceTier tier) const;

private:
    const DeviceTierSettings& Of(DeviceTier tier) const;

    // Each limit still belongs to the tier that it names.
    int _lowEndMaxSystemMemoryMb = 4096;
    int _mediumMaxSystemMemoryMb = 6144;
    int _lowEndMaxProcessorCount = 4;
    int _mediumMaxProcessorCount = 6;

    DeviceTierSettings _lowEnd{.frameRate = 30,
                               .solverIterations = 4,
                               .sleepThreshold = 0.01f,
                               .cullDistance = 10,
                               .restoreDistance = 7.5f,
                               .pickupSleepThreshold = 0.06f};
    DeviceTierSettings _medium{.cullDistance = 12, .restoreDistance = 9.5f, .pickupSleepThreshold = 0.04f};
    DeviceTierSettings _high;
    Asset<RenderSettings> _lowTierRenderPipeline;
};

}  // namespace fernwick
