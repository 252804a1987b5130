/*
 * Starts a colour grade at values that leave the picture unchanged: contrast and saturation are
 * factors, so they begin at 1, while the exposure push and hue turn begin at 0.
 */
#include "engine/render/pipeline/ColorGradePass.h"

namespace engine {

const PropertyId ColorGradePass::ExposureLerpId("_ExposureLerp");
const PropertyId ColorGradePass::ContrastId("_Contrast");
const PropertyId ColorGradePass::SaturationId("_Saturation");
const PropertyId ColorGradePass::HueShiftId("_HueShift");

ColorGradePass::ColorGradePass(std::string name) : RenderPass(std::move(name), PassPoint::AfterTransparents) {
    _properties.SetFloat(ExposureLerpId, 0);
    _properties.SetFloat(ContrastId, 1);
    _properties.SetFloat(SaturationId, 1);
    _properties.SetFloat(HueShiftId, 0);
}

}  // namespace engine
