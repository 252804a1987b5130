#pragma once

#include "bake/clips/BodyRig.h"
#include "bake/clips/ClipRecipe.h"
#include "bake/clips/RecipeFile.h"

namespace bake::clips {

/// Reads a clip with those that it derives from. Poses, waves, gait settings and parameters pile up along that line;
/// of any other setting the last one counts. `rig` is null where there is no skeleton.
ClipRecipe ReadClip(const std::string& name, const RecipeFile& file, const BodyRig* rig);

}  // namespace bake::clips
