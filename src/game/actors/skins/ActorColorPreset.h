#pragma once

#include "engine/base/Color.h"
#include "game/core/records/Record.h"

namespace fernwick {

/// The colours that the copies of a skin draw from: one of each list for every guest that wears it.
class ActorColorPreset final : public Record {
public:
    static void Describe(Schema<ActorColorPreset>& schema);

    /// Opaque white from an empty list.
    static Color GetRandomColor(std::span<const Color> colors);
    Color GetRandomSkinColor() const { return GetRandomColor(skinColors); }
    Color GetRandomHairColor() const { return GetRandomColor(hairColors); }
    Color GetRandomEyeColor() const { return GetRandomColor(eyeColors); }

    std::vector<Color> skinColors{Color::White};
    std::vector<Color> hairColors{Color::White};
    std::vector<Color> eyeColors{Color::White};
};

}  // namespace fernwick
