#include "engine/render/gl/DeviceTexture.h"

#include <epoxy/gl.h>

namespace engine::gl {
namespace {

constexpr int UploadUnit = 31;

struct PixelFormat {
    GLenum internal;
    GLenum channels;
    GLenum type;
};

PixelFormat FormatOf(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA8: break;
        case TextureFormat::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
        case TextureFormat::Words: return {GL_RGBA32UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT};
    }
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

}  // namespace

DeviceTexture& DeviceTexture::Of(const Texture& texture) {
    DeviceTexture& resource = ResourceOf<DeviceTexture>(texture.OnDevice());
    if (resource._version == texture.Version()) return resource;
    const uint64_t had = std::exchange(resource._version, texture.Version());

    const Storage storage{texture.Kind(),
                          texture.Format(),
                          {texture.Width(), texture.Height(), texture.LayerCount()},
                          texture.MipCount()};
    const bool fresh = storage != resource._storage;
    if (fresh) resource.Allocate(storage);
    resource.Bind(UploadUnit);
    resource.ApplySampling(texture.GetSampling());
    const auto pieces = fresh ? std::nullopt : texture.PiecesSince(had);
    if (pieces) {
        for (const Texture::Piece& piece : *pieces) resource.UploadPiece(piece);
    } else if (texture.HasPixels()) {
        for (int layer = 0; layer < storage.size.z; ++layer) {
            resource.UploadLayer(layer, texture.Pixels(layer).bytes.data());
        }
    } else if (fresh) {
        const Bitmap blank(storage.size.x, storage.size.y);
        for (int layer = 0; layer < storage.size.z; ++layer) resource.UploadLayer(layer, blank.bytes.data());
    }
    if (storage.mipCount > 1 && (pieces || texture.HasPixels())) glGenerateMipmap(resource.Target());
    texture.TakenByDevice();
    return resource;
}

DeviceTexture::~DeviceTexture() {
    if (IsLive()) glDeleteTextures(1, &_name);
}

void DeviceTexture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(Target(), _name);
}

void DeviceTexture::Attach(unsigned binding, int layer) const {
    if (layer < 0 || layer >= _storage.size.z) {
        throw std::out_of_range(fmt::format("A texture of {} layers has no layer {}", _storage.size.z, layer));
    }
    if (_storage.kind == TextureKind::Array) {
        glFramebufferTextureLayer(binding, GL_COLOR_ATTACHMENT0, _name, 0, layer);
    } else {
        glFramebufferTexture2D(binding, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _name, 0);
    }
}

void DeviceTexture::Allocate(const Storage& storage) {
    glDeleteTextures(1, &_name);
    glGenTextures(1, &_name);
    _storage = storage;
    Bind(UploadUnit);
    const GLenum format = FormatOf(storage.format).internal;
    if (storage.kind == TextureKind::Array) {
        glTexStorage3D(Target(), storage.mipCount, format, storage.size.x, storage.size.y, storage.size.z);
    } else {
        glTexStorage2D(Target(), storage.mipCount, format, storage.size.x, storage.size.y);
    }
    if (storage.format == TextureFormat::R8) {
        glTexParameteri(Target(), GL_TEXTURE_SWIZZLE_G, GL_RED);
        glTexParameteri(Target(), GL_TEXTURE_SWIZZLE_B, GL_RED);
    }
}

void DeviceTexture::UploadLayer(int layer, const uint8_t* bytes) const {
    const PixelFormat format = FormatOf(_storage.format);
    const Vec3i size = _storage.size;
    if (_storage.kind == TextureKind::Array) {
        glTexSubImage3D(Target(), 0, 0, 0, layer, size.x, size.y, 1, format.channels, format.type, bytes);
    } else {
        const GLenum face = _storage.kind == TextureKind::Cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + layer : Target();
        glTexSubImage2D(face, 0, 0, 0, size.x, size.y, format.channels, format.type, bytes);
    }
}

void DeviceTexture::UploadPiece(const Texture::Piece& piece) const {
    const PixelFormat format = FormatOf(_storage.format);
    glTexSubImage2D(Target(), 0, piece.corner.x, piece.corner.y, piece.pixels.width, piece.pixels.height,
                    format.channels, format.type, piece.pixels.bytes.data());
}

void DeviceTexture::ApplySampling(const Sampling& sampling) const {
    const bool smooth = sampling.filter == TextureFilter::Bilinear;
    const GLint near = smooth ? GL_LINEAR : GL_NEAREST;
    // Blending two mip levels doubles the cost of a sample, and flat colours hide the seam.
    const GLint far = !sampling.mipmaps ? near : smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    const GLint wrap = sampling.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(Target(), GL_TEXTURE_MAG_FILTER, near);
    glTexParameteri(Target(), GL_TEXTURE_MIN_FILTER, far);
    glTexParameteri(Target(), GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(Target(), GL_TEXTURE_WRAP_T, wrap);
}

unsigned DeviceTexture::Target() const {
    switch (_storage.kind) {
        case TextureKind::Flat: break;
        case TextureKind::Array: return GL_TEXTURE_2D_ARRAY;
        case TextureKind::Cube: return GL_TEXTURE_CUBE_MAP;
    }
    return GL_TEXTURE_2D;
}

}  // namespace engine::gl
