#pragma once

#include "engine/render/texture/Texture.h"
#include "game/core/Game.h"

namespace fernwick {

/// A hair clamp that a guest can wear in its hair: what it stamps onto the hair.
class HairClampWearing final : public Component {
public:
    static void Describe(Schema<HairClampWearing>& schema) { schema.Field("texture", &HairClampWearing::Texture); }

    Asset<engine::Texture> Texture;
};

}  // namespace fernwick
