#pragma once

#include "engine/render/material/PropertyId.h"

namespace fernwick {

/// The inputs of shaders/painting/brush.
namespace BrushProperties {
inline const engine::PropertyId Color("_BrushColor");
inline const engine::PropertyId Size("_BrushSize");
inline const engine::PropertyId Hardness("_BrushHardness");
inline const engine::PropertyId Segments("_BrushSegments");
inline const engine::PropertyId Opacity("_BrushOpacity");
inline const engine::PropertyId WorldPos("_BrushWorldPos");
inline const engine::PropertyId WorldPosPrev("_BrushWorldPosPrev");
inline const engine::PropertyId UVPos("_BrushUVPos");
inline const engine::PropertyId GreaterThan("_GreaterThan");
inline const engine::PropertyId LessThan("_LessThan");
}  // namespace BrushProperties

}  // namespace fernwick
