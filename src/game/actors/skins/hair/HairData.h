#pragma once

#include "engine/base/Color.h"
#include "engine/render/material/Material.h"
#include "engine/render/texture/Texture.h"
#include "game/core/records/Record.h"

namespace fernwick {

/// Alternative layers of hair, of which a head wears one.
struct HairPack {
    static void Describe(Schema<HairPack>& schema);

    std::vector<Asset<Texture>> _hairs;
};

/// The hair that heads may have: layers, colours, and the material that merges a layer into a hair mask.
class HairData final : public Record {
public:
    static void Describe(Schema<HairData>& schema);

    std::vector<HairPack> _hairPacks;
    std::vector<Color> _colors;
    Asset<Material> _blitMaterial;  ///< Reads the mask so far from "_Source".
};

}  // namespace fernwick
