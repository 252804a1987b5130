/*
 * Classifies the device once, on waking, and copies that tier's values into the engine's global
 * time, physics and rendering settings.
 */
#include "game/core/records/ApplicationConfigurator.h"

#include "engine/physics/Physics.h"
#include "engine/render/pipeline/RenderSettings.h"
#include "engine/render/pipeline/Rendering.h"
#include "engine/scene/Engine.h"
#include "game/core/records/DeviceTierConfig.h"

namespace fernwick {
namespace {

constexpr int FallbackFrameRate = 30;

}  // namespace

void ApplicationConfigurator::Describe(Schema<ApplicationConfigurator>& schema) {
    schema.Field("deviceTierConfig", &ApplicationConfigurator::_deviceTierConfig);
}

void ApplicationConfigurator::Awake() {
    // Vsync would tie frames to the display's refresh instead of the target rate set below. There
    // may be no window at all.
    if (Window* window = Engine::Current().GetWindow()) window->SetVsync(false);
    if (!_deviceTierConfig) return Time::SetTargetFrameRate(FallbackFrameRate);

    const DeviceTier tier = _deviceTierConfig->Classify();
    Time::SetTargetFrameRate(_deviceTierConfig->GetFrameRate(tier));
    Physics::SetSolverIterations(_deviceTierConfig->GetSolverIterations(tier));
    Physics::SetSleepThreshold(_deviceTierConfig->GetSleepThreshold(tier));
    // A null pipeline leaves the current rendering settings alone; otherwise their values are
    // copied, and the asset itself is not changed.
    if (const auto settings = _deviceTierConfig->GetRenderPipeline(tier)) Rendering::Settings() = *settings;
}

}  // namespace fernwick
