#pragma once

#include "engine/render/pipeline/Rendering.h"
#include "game/core/Game.h"

/// Switches a render pass on or off, by its name or its class. Each returns whether it found one, and warns if not.
/// All cameras share one list of passes, so the forms that take a camera act on that list too.
namespace fernwick::PipelineFeatureToggler {

bool ForceSetActive(RenderPass& feature, bool active);

/// The first of exactly that name.
bool SetFeatureActive(std::string_view featureName, bool active);
bool SetFeatureActiveForCamera(std::string_view featureName, const Camera* camera, bool active);

namespace detail {
bool ReportMissingType(const std::type_info& type);
}

/// The first of that class.
template <class Feature>
bool SetFeatureActive(bool active) {
    for (const Ref<RenderPass>& pass : Rendering::Passes()) {
        if (pass.As<Feature>()) return ForceSetActive(*pass, active);
    }
    return detail::ReportMissingType(typeid(Feature));
}

template <class Feature>
bool SetFeatureActiveForCamera(const Camera*, bool active) {
    return SetFeatureActive<Feature>(active);
}

}  // namespace fernwick::PipelineFeatureToggler
