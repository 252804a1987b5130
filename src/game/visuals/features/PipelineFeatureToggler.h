#pragma once

#include "engine/render/pipeline/Rendering.h"

/// Switches a render pass on or off, by its name or its class. Each returns whether it found one, and warns if not.
/// All cameras share one list of passes, so the forms that take a camera act on that list too.
namespace fernwick::PipelineFeatureToggler {

bool ForceSetActive(engine::RenderPass& feature, bool active);

/// The first of exactly that name.
bool SetFeatureActive(std::string_view featureName, bool active);
bool SetFeatureActiveForCamera(std::string_view featureName, const engine::Camera* camera, bool active);

namespace detail {
bool ReportMissingType(const std::type_info& type);
}

/// The first of that class.
template <class Feature>
bool SetFeatureActive(bool active) {
    for (const engine::Ref<engine::RenderPass>& pass : engine::Rendering::Passes()) {
        if (pass.As<Feature>()) return ForceSetActive(*pass, active);
    }
    return detail::ReportMissingType(typeid(Feature));
}

template <class Feature>
bool SetFeatureActiveForCamera(const engine::Camera*, bool active) {
    return SetFeatureActive<Feature>(active);
}

}  // namespace fernwick::PipelineFeatureToggler
