/*
 * Gives C++ code shared ids for the brush shader's inputs, so that painters need not repeat the
 * strings. Each string has to match the shader's own name for the input, and being inline, each id
 * is one object across the program.
 */
#pragma once

#include "engine/render/material/PropertyId.h"
#include "game/core/Game.h"

namespace fernwick {

/// The inputs of shaders/painting/brush.
namespace BrushProperties {
inline const PropertyId Color("_BrushColor");
inline const PropertyId Size("_BrushSize");
inline const PropertyId Hardness("_BrushHardness");
inline const PropertyId Segments("_BrushSegments");
inline const PropertyId Opacity("_BrushOpacity");
inline const PropertyId WorldPos("_BrushWorldPos");
inline const PropertyId WorldPosPrev("_BrushWorldPosPrev");
inline const PropertyId UVPos("_BrushUVPos");
inline const PropertyId GreaterThan("_GreaterThan");
inline const PropertyId LessThan("_LessThan");
}  // namespace BrushProperties

}  // namespace fernwick
