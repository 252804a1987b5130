#pragma once

#include <string>

#include "engine/assets/Asset.h"
#include "engine/base/Math.h"

namespace engine {

struct AssetAddress;
class Texture;

/// A picture for an `Image` or for a `<sprite>` tag.
class Sprite {
public:
    /// From ADDRESS.png, which is decoded only when it is first shown. Small pictures share one atlas.
    static Asset<Sprite> Load(const AssetAddress& address);
    /// Shows the texture as it is at each draw, so it may be one that changes or that a camera draws into.
    static Asset<Sprite> Of(Asset<Texture> texture);

    /// Empty for a sprite made of a texture.
    const std::string& Address() const { return _address; }
    const Asset<Texture>& GetTexture() const;
    /// Pixels.
    Vec2 Size() const;

private:
    std::string _address;
    mutable Asset<Texture> _texture;
};

}  // namespace engine
