/*
 * Makes sprites that hold either a picture's address, whose texture is loaded on the first
 * request, or a texture handed to them.
 */
#include "engine/ui/draw/Sprite.h"

#include "engine/assets/Assets.h"
#include "engine/render/texture/Texture.h"

namespace engine {

Asset<Sprite> Sprite::Load(const AssetAddress& address) {
    address.Locate({".png"});
    auto sprite = std::make_shared<Sprite>();
    sprite->_address = address.path;
    return sprite;
}

Asset<Sprite> Sprite::Of(Asset<Texture> texture) {
    auto sprite = std::make_shared<Sprite>();
    sprite->_texture = std::move(texture);
    return sprite;
}

const Asset<Texture>& Sprite::GetTexture() const {
    // Asking for the size comes through here too, so it loads the picture.
    if (!_texture) _texture = Assets::Load<Texture>(_address + "#clamp");
    return _texture;
}

Vec2 Sprite::Size() const { return GetTexture()->Size(); }

}  // namespace engine
