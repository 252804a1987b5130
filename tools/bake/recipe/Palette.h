#pragma once

#include "bake/frame/BakeContext.h"
#include "bake/recipe/Value.h"
#include "engine/base/Color.h"

namespace bake {

/// A colour that a character's material gives at run time. The variable "tints" lists them as pairs of a material
/// property and the colour variable that it stands for: [["_SkinColor", "skin"], ...]. The first is slot 1.
struct Tint {
    int slot = 0;
    std::string property;
    Color color;  ///< What the variable holds where it is read.
};

/// The game's named colours.
class Palette {
public:
    explicit Palette(BakeContext& context);

    std::optional<Color> Find(std::string_view name) const;

    /// Reads a variable, a palette name or "#hex", in that order, with an optional brightness: "oak*0.8".
    /// From a list, each copy of a repeated shape takes the next.
    Color Read(const Value& value) const;

    /// The tints in force where `scope` is; none without the variable "tints".
    std::vector<Tint> Tints(const Scope& scope) const;
    /// The tint that a colour is drawn from, through any number of variables: "lidColor" may be "skin*0.96".
    std::optional<Tint> TintOf(const Value& value) const;

private:
    Data _colors;
};

}  // namespace bake
