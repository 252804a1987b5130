#pragma once

#include "engine/render/material/Material.h"
#include "game/core/Game.h"

namespace fernwick {

/// Which material a burning thing shows in place of its own: a copy of it that can be eaten away by the flames.
class DynamicFireLogic final : public Component {
public:
    static void Describe(Schema<DynamicFireLogic>& schema);

    struct MaterialConvertor {
        static void Describe(Schema<MaterialConvertor>& schema);

        Asset<Material> defaultMaterial;
        Asset<Material> fadeMaterial;  ///< Burns away as its "_DissolveAmount" goes from 0 to 1.
    };

    /// The burning twin of exactly this material; none if it has none.
    Asset<Material> GetFireMatierialEquivalent(const Asset<Material>& material) const;
    /// The burning twin of the first material drawn with the same shader; none if there is none.
    Asset<Material> GetFireMatierialEquivalentByShader(const Asset<Material>& material) const;

private:
    std::vector<MaterialConvertor> _materialMap;
};

}  // namespace fernwick
