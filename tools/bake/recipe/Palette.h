#pragma once

#include "bake/frame/BakeContext.h"
#include "bake/recipe/Value.h"
#include "engine/base/Color.h"

namespace bake {

/// The game's named colours.
class Palette {
public:
    explicit Palette(BakeContext& context);

    std::optional<Color> Find(std::string_view name) const;

    /// Reads a variable, a palette name or "#hex", in that order, with an optional brightness: "oak*0.8".
    /// From a list, each copy of a repeated shape takes the next.
    Color Read(const Value& value) const;

private:
    Data _colors;
};

}  // namespace bake
