#pragma once

#include "engine/render/material/PropertyBlock.h"
#include "engine/render/pipeline/RenderPass.h"

namespace engine {

/// A grade of each camera's whole picture: its exposure pushed towards white by "_ExposureLerp" (0..1), its contrast
/// and saturation scaled by "_Contrast" and "_Saturation" (1 leaves them), and its hue turned by "_HueShift" degrees.
///
/// It draws nothing of its own. While one is active the step that finishes the picture, which reads every pixel of
/// the scene once anyway, grades it on the way, so the cost is a few sums a pixel rather than another pass over a
/// screen that a software renderer pays dearly for. The first active one is used; the interface stays sharp.
class ColorGradePass final : public RenderPass {
public:
    static const PropertyId ExposureLerpId;
    static const PropertyId ContrastId;
    static const PropertyId SaturationId;
    static const PropertyId HueShiftId;

    /// Neutral until its values are set.
    explicit ColorGradePass(std::string name);

    PropertyBlock& Properties() { return _properties; }
    const PropertyBlock& Properties() const { return _properties; }

    void Record(CommandBuffer&, const RenderView&) override {}

private:
    PropertyBlock _properties;
};

}  // namespace engine
