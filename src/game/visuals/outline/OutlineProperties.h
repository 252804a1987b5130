/*
 * Names the shader properties and keywords in one place, so that C++ code and shaders agree on the
 * spelling. Being inline, each id is one object for the whole program, built from its string
 * during start-up.
 */
#pragma once

#include "engine/render/material/PropertyId.h"
#include "game/core/Game.h"

/// What the shaders in content/shaders/outline are told.
namespace fernwick::OutlineProperties {

inline const PropertyId OutlineColor("_OutlineColor");
inline const PropertyId OutlineWidth("_OutlineWidth");
inline const PropertyId OutlineWidthMax("_OutlineWidthMax");
inline const PropertyId TintColor("_TintColor");
inline const PropertyId AnimationSpeed("_AnimationSpeed");
inline const PropertyId ActivateTime("_ActivateTime");
inline const PropertyId ActivateState("_ActivateState");
inline const PropertyId ZTest("_ZTest");
inline const PropertyId StencilReference("_StencilReference");
inline const PropertyId UseDistanceCorrection("_UseDistanceCorrection");
inline const PropertyId UseUV4("_UseUV4");
inline const PropertyId GlobalShineColor("_GlobalShineColor");
inline const PropertyId BaseMap("_BaseMap");

// Goes with UseDistanceCorrection: a fill material gets the number and the keyword from one flag,
// so the two must change together.
inline constexpr std::string_view DistanceCorrectionKeyword = "USE_DISTANCE_CORRECTION";
inline constexpr std::string_view UV4Keyword = "USE_UV4";

}  // namespace fernwick::OutlineProperties
