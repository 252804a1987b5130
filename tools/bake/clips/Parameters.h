#pragma once

#include "bake/clips/Controls.h"
#include "engine/assets/Data.h"

namespace bake::clips {

/// The named numbers of a clip. Wherever a recipe takes a number it also takes a sum such as "0.5 * $angle - 10".
class Parameters {
public:
    void Set(const std::string& name, float value) { _values[name] = value; }

    float Number(const Data& data) const;
    /// Three numbers, or one for all three.
    Vec3 Triple(const Data& data) const;

private:
    float TakeFactor(std::string_view& text, const Data& place) const;

    std::map<std::string, float, std::less<>> _values;
};

}  // namespace bake::clips
