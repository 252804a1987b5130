/*
 * Turns memory size and core count into a tier and looks up what that tier is given. Each measure
 * is graded on its own against two inclusive limits, and the weaker grade decides. The tier then
 * selects one of three settings blocks, which the getters read through `Of`.
 */
#include "game/core/records/DeviceTierConfig.h"

#include "engine/platform/Device.h"
#include "engine/render/pipeline/RenderSettings.h"
#include "engine/scene/Time.h"

namespace fernwick {

namespace {

// With the default memory limits, 4096 MB is `Low`, 4097 to 6144 is `Medium`, and 6145 is `High`.
// The low limit is tested first, so it wins if the two limits overlap.
DeviceTier TierOf(int amount, int lowEndMax, int mediumMax) {
    if (amount <= lowEndMax) return DeviceTier::Low;
    return amount <= mediumMax ? DeviceTier::Medium : DeviceTier::High;
}

}  // namespace

void DeviceTierSettings::Describe(Schema<DeviceTierSettings>& schema) {
    schema.Field("frameRate", &DeviceTierSettings::frameRate)
        .Field("solverIterations", &DeviceTierSettings::solverIterations)
        .Field("sleepThreshold", &DeviceTierSettings::sleepThreshold)
        .Field("cullDistance", &DeviceTierSettings::cullDistance)
        .Field("restoreDistance", &DeviceTierSettings::restoreDistance)
        .Field("pickupSleepThreshold", &DeviceTierSettings::pickupSleepThreshold);
}

void DeviceTierConfig::Describe(Schema<DeviceTierConfig>& schema) {
    schema.Extends<Record>()
        .Field("lowEndMaxSystemMemoryMb", &DeviceTierConfig::_lowEndMaxSystemMemoryMb)
        .Field("mediumMaxSystemMemoryMb", &DeviceTierConfig::_mediumMaxSystemMemoryMb)
        .Field("lowEndMaxProcessorCount", &DeviceTierConfig::_lowEndMaxProcessorCount)
        .Field("mediumMaxProcessorCount", &DeviceTierConfig::_mediumMaxProcessorCount)
        .Field("lowEnd", &DeviceTierConfig::_lowEnd)
        .Field("medium", &DeviceTierConfig::_medium)
        .Field("high", &DeviceTierConfig::_high)
        .Field("lowTierRenderPipeline", &DeviceTierConfig::_lowTierRenderPipeline);
}

DeviceTier DeviceTierConfig::Classify() const {
    if (Time::IsManual()) return DeviceTier::High;
    // `min` relies on the enum being declared from weakest to strongest. With the default limits,
    // 8192 MB and 4 cores grade as `High` and `Low`, which gives `Low`.
    return std::min(ClassifyByMemory(Device::MemoryMegabytes()), ClassifyByCores(Device::ProcessorCount()));
}

DeviceTier DeviceTierConfig::ClassifyByMemory(int memoryMb) const {
    return TierOf(memoryMb, _lowEndMaxSystemMemoryMb, _mediumMaxSystemMemoryMb);
}

DeviceTier DeviceTierConfig::ClassifyByCores(int cores) const {
    return TierOf(cores, _lowEndMaxProcessorCount, _mediumMaxProcessorCount);
}

Asset<RenderSettings> DeviceTierConfig::GetRenderPipeline(DeviceTier tier) const {
    // Even for `Low` the result is null if no pipeline was configured.
    return tier == DeviceTier::Low ? _lowTierRenderPipeline : nullptr;
}

const DeviceTierSettings& DeviceTierConfig::Of(DeviceTier tier) const {
    if (tier == DeviceTier::Low) return _lowEnd;
    return tier == DeviceTier::Medium ? _medium : _high;
}

}  // namespace fernwick
