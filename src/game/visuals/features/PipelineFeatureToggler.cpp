/*
 * Looks a pass up by name and hands it to ForceSetActive, whose true means that a pass was there,
 * not that its state changed.
 */
#include "game/visuals/features/PipelineFeatureToggler.h"

#include "engine/base/Log.h"
#include "engine/base/TypeName.h"

namespace fernwick::PipelineFeatureToggler {

namespace {

// Appears in the warnings only and takes no part in the search.
constexpr std::string_view RendererName = "Forward";

}  // namespace

bool ForceSetActive(RenderPass& feature, bool active) {
    feature.SetActive(active);
    return true;
}

bool SetFeatureActive(std::string_view featureName, bool active) {
    if (const Ref<RenderPass> feature = Rendering::FindPass(featureName)) return ForceSetActive(*feature, active);
    Log::Warning("[PipelineFeatureToggler] Фича с именем '{}' не найдена в рендерере '{}'", featureName, RendererName);
    return false;
}

bool SetFeatureActiveForCamera(std::string_view featureName, const Camera*, bool active) {
    return SetFeatureActive(featureName, active);
}

// Being no template, it keeps the logging and type name headers out of the header.
bool detail::ReportMissingType(const std::type_info& type) {
    Log::Warning("[PipelineFeatureToggler] Фича типа {} не найдена в рендерере '{}'", TypeName(type), RendererName);
    return false;
}

}  // namespace fernwick::PipelineFeatureToggler
