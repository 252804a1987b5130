#pragma once

#include "engine/render/material/PropertyId.h"

/// What the shaders in content/shaders/outline are told.
namespace fernwick::OutlineProperties {

inline const engine::PropertyId OutlineColor("_OutlineColor");
inline const engine::PropertyId OutlineWidth("_OutlineWidth");
inline const engine::PropertyId OutlineWidthMax("_OutlineWidthMax");
inline const engine::PropertyId TintColor("_TintColor");
inline const engine::PropertyId AnimationSpeed("_AnimationSpeed");
inline const engine::PropertyId ActivateTime("_ActivateTime");
inline const engine::PropertyId ActivateState("_ActivateState");
inline const engine::PropertyId ZTest("_ZTest");
inline const engine::PropertyId StencilReference("_StencilReference");
inline const engine::PropertyId UseDistanceCorrection("_UseDistanceCorrection");
inline const engine::PropertyId UseUV4("_UseUV4");
inline const engine::PropertyId GlobalShineColor("_GlobalShineColor");

inline constexpr std::string_view DistanceCorrectionKeyword = "USE_DISTANCE_CORRECTION";
inline constexpr std::string_view UV4Keyword = "USE_UV4";

}  // namespace fernwick::OutlineProperties
