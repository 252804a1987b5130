#pragma once

#include "bake/geometry/PolyMesh.h"
#include "bake/models/ModelRecipe.h"

namespace bake {

struct MaterialRef {
    std::string address = "materials/toon";
    std::string texture;

    bool IsPlain() const { return texture.empty() && address == MaterialRef().address; }
    auto operator<=>(const MaterialRef&) const = default;
};

/// Hands what lies near a place over to one more bone, less and less towards the edge of its reach: a chin to the
/// jaw, while the rest of the head stays with the head.
struct Hinge {
    int bone = -1;
    Vec3 at{0};
    Vec3 reach{Infinity};
    float core = 0;  ///< The share of the reach within which the bone has it all.

    /// 0 to 1.
    float ShareAt(Vec3 point) const;
};

/// What an item hands down to the items within it.
struct Style {
    Finish finish;
    MaterialRef material;
    std::vector<int> bones;
    Hinge hinge;
    std::vector<std::string> tags;
    float detail = 1;     ///< Scales the number of sides and segments.
    float smooth = 0;     ///< In a blend: the width of the fillet where a solid joins those before it.
    float density = 1;    ///< In a blend: how many of the triangles a solid attracts.
    float occlusion = 1;  ///< How much it is darkened.
    bool casts = true;    ///< Whether it darkens other nodes than its own.
};

/// Where an item stands and what it has inherited.
struct Placement {
    Mat4 toModel;
    Style style;
    bool mirrored = false;  ///< Left and right are swapped in names.
    int node = 0;
    int depth = 0;

    std::string Sided(std::string name) const { return mirrored ? OtherSide(std::move(name)) : name; }
};

using ItemVisitor = std::function<void(Fields& item, const Placement& placement)>;

/// Calls the visitor for each copy of an item, or of each item of a list, after reading the fields that all items
/// share: variables, condition, repeats, mirrors, transform and style. A field that stays unread is an error.
void ForEachCopy(const ModelRecipe& recipe, const Value& items, const Placement& parent, const ItemVisitor& visit);

/// What a group holds, be it "shapes" or the part that it would "use".
Value ChildrenOf(const ModelRecipe& recipe, Fields& item);

/// The bones of a style, with its hinge if it has one; none if it has no bones.
SkinField BindSkin(const ModelRecipe& recipe, const Style& style);

/// Lays the item's colour, glow, gloss and tint over an inherited finish.
Finish ReadFinish(const Palette& palette, Fields& item, Finish finish);

/// Gives a finish a colour. One that is drawn from a tint keeps only its share of the tint, and the tint's slot: the
/// character's material multiplies the tint back in, whichever colour it is given.
void SetColor(const Palette& palette, const Value& color, Finish& finish);

/// The reflections that a "mirror" such as "xz" asks for, as scales, the unmirrored one first.
std::vector<Vec3> ReadMirrors(const Value& axes);

}  // namespace bake
