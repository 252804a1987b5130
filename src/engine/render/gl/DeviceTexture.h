#pragma once

#include <optional>

#include "engine/render/gl/Context.h"
#include "engine/render/texture/Texture.h"

namespace engine::gl {

class DeviceTexture final : public Resource {
public:
    /// Uploads the texture if it has changed, on a unit that no draw uses. One with no pixels of its own starts out
    /// blank, every byte nought: uploaded so, or, given `leftToClear`, left for the caller to clear where it is a
    /// plain texture of one layer and one size, and then `leftToClear` is set.
    static DeviceTexture& Of(const Texture& texture, bool* leftToClear = nullptr);

    ~DeviceTexture() override;

    void Bind(int unit) const;
    /// Attaches one layer as the colour of the framebuffer that is bound to `binding`.
    void Attach(unsigned binding, int layer) const;

private:
    struct Storage {
        TextureKind kind = TextureKind::Flat;
        TextureFormat format = TextureFormat::RGBA8;
        Vec3i size;
        int mipCount = 0;

        bool operator==(const Storage&) const = default;
    };

    void Allocate(const Storage& storage);
    /// A smaller copy gives its own size.
    void UploadLayer(int layer, const uint8_t* bytes, int mip = 0, std::optional<Vec2i> mipSize = std::nullopt) const;
    void UploadPiece(const Texture::Piece& piece) const;
    unsigned Target() const;

    unsigned _name = 0;
    Storage _storage;
    uint64_t _version = 0;
};

/// GL's name for a kind of texture.
unsigned TargetOf(TextureKind kind);
/// Makes the storage of the texture that is bound to the active unit, as every texture's is made.
void MakeStorage(TextureKind kind, TextureFormat format, Vec3i size, int mipCount);
/// Sets how the texture that is bound to `target` on the active unit is sampled.
void ApplySampling(unsigned target, const Sampling& sampling);

}  // namespace engine::gl
