#pragma once

#include "bake/geometry/Cutting.h"
#include "bake/models/Items.h"

namespace bake {

/// One shape of a recipe, in its own space.
struct Shape {
    PolyMesh mesh;
    Field distance;              ///< Empty for a shape that cannot be blended.
    Mat4 toItem;                 ///< Where fields such as "from" and "to" put it within its item.
    bool isFlat = false;         ///< It has no inside, and casts no occlusion.
    bool hasOwnFinish = false;   ///< Its faces are coloured already.
    std::vector<Bounds> blocks;  ///< For a collider, where one box round it all would not do.
};

struct ShapeInput {
    const ModelRecipe& recipe;
    Fields& item;
    Value size;  ///< The value of the field that names the shape.
    const Style& style;

    /// A field that counts sides or segments, scaled by the detail in force.
    int Count(std::string_view field, int fallback, int min) const;
};

/// Nothing if the item is a group, a blend or a bare node.
std::optional<Shape> ReadShape(const ModelRecipe& recipe, Fields& item, const Style& style);

}  // namespace bake
