#include "engine/render/gl/DeviceTexture.h"

#include <bit>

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

/// Whether the texture's smaller copies are made here rather than by the driver. A driver makes them by drawing, and
/// a software renderer builds the code for that the first time that it meets each kind of texture, in the middle of
/// the first frames. Each texel here is the rounded mean of the rounded means of its two pairs of texels side by side,
/// as the software renderer's own come out where each side halves exactly; where one does not, or for a cube's faces,
/// the driver's may differ, and it makes them.
bool MipsMadeHere(const Texture& texture) {
    return texture.Kind() != TextureKind::Cube && texture.Format() != TextureFormat::Words &&
           std::has_single_bit(static_cast<unsigned>(texture.Width())) &&
           std::has_single_bit(static_cast<unsigned>(texture.Height()));
}

/// The next smaller copy of a picture whose sides are powers of two; a side of one stays one.
Bitmap Halved(const Bitmap& larger) {
    Bitmap smaller(Max(larger.width / 2, 1), Max(larger.height / 2, 1), larger.channels);
    const int channels = larger.channels;
    const int across = larger.width > 1 ? channels : 0;
    const int up = larger.height > 1 ? larger.width * channels : 0;
    const auto mean = [](int a, int b) { return (a + b + 1) >> 1; };
    uint8_t* to = smaller.bytes.data();
    for (int y = 0; y < smaller.height; ++y) {
        const uint8_t* row = larger.bytes.data() + static_cast<size_t>(y) * 2 * up;
        for (int x = 0; x < smaller.width; ++x) {
            const uint8_t* from = row + static_cast<size_t>(x) * 2 * across;
            for (int channel = 0; channel < channels; ++channel, ++from) {
                *to++ = static_cast<uint8_t>(mean(mean(from[0], from[across]), mean(from[up], from[up + across])));
            }
        }
    }
    return smaller;
}

}  // namespace

DeviceTexture& DeviceTexture::Of(const Texture& texture, bool* leftToClear) {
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
    ApplySampling(resource.Target(), texture.GetSampling());
    const auto pieces = fresh ? std::nullopt : texture.PiecesSince(had);
    if (pieces) {
        for (const Texture::Piece& piece : *pieces) resource.UploadPiece(piece);
    } else if (texture.HasPixels()) {
        const bool mipsHere = storage.mipCount > 1 && MipsMadeHere(texture);
        for (int layer = 0; layer < storage.size.z; ++layer) {
            const Bitmap& pixels = texture.Pixels(layer);
            resource.UploadLayer(layer, pixels.bytes.data());
            if (!mipsHere) continue;
            Bitmap smaller;
            for (int mip = 1; mip < storage.mipCount; ++mip) {
                smaller = Halved(mip == 1 ? pixels : smaller);
                resource.UploadLayer(layer, smaller.bytes.data(), mip, Vec2i(smaller.width, smaller.height));
            }
        }
        if (storage.mipCount > 1 && !mipsHere) glGenerateMipmap(resource.Target());
    } else if (fresh && leftToClear && storage.kind == TextureKind::Flat && storage.mipCount == 1) {
        // A texture about to be drawn into, such as a guest's paint, which is cleared a moment later all the same:
        // its blank picture, a megabyte for a guest's, took the software renderer half a millisecond to take in.
        *leftToClear = true;
    } else if (fresh) {
        const Bitmap blank(storage.size.x, storage.size.y);
        for (int layer = 0; layer < storage.size.z; ++layer) resource.UploadLayer(layer, blank.bytes.data());
    }
    if (storage.mipCount > 1 && pieces) glGenerateMipmap(resource.Target());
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
    MakeStorage(storage.kind, storage.format, storage.size, storage.mipCount);
}

void DeviceTexture::UploadLayer(int layer, const uint8_t* bytes, int mip, std::optional<Vec2i> mipSize) const {
    const PixelFormat format = FormatOf(_storage.format);
    const Vec2i size = mipSize.value_or(Vec2i(_storage.size));
    if (_storage.kind == TextureKind::Array) {
        glTexSubImage3D(Target(), mip, 0, 0, layer, size.x, size.y, 1, format.channels, format.type, bytes);
    } else {
        const GLenum face = _storage.kind == TextureKind::Cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + layer : Target();
        glTexSubImage2D(face, mip, 0, 0, size.x, size.y, format.channels, format.type, bytes);
    }
}

void DeviceTexture::UploadPiece(const Texture::Piece& piece) const {
    const PixelFormat format = FormatOf(_storage.format);
    glTexSubImage2D(Target(), 0, piece.corner.x, piece.corner.y, piece.pixels.width, piece.pixels.height,
                    format.channels, format.type, piece.pixels.bytes.data());
}

unsigned DeviceTexture::Target() const { return TargetOf(_storage.kind); }

unsigned TargetOf(TextureKind kind) {
    switch (kind) {
        case TextureKind::Flat: break;
        case TextureKind::Array: return GL_TEXTURE_2D_ARRAY;
        case TextureKind::Cube: return GL_TEXTURE_CUBE_MAP;
    }
    return GL_TEXTURE_2D;
}

void MakeStorage(TextureKind kind, TextureFormat format, Vec3i size, int mipCount) {
    const GLenum target = TargetOf(kind);
    const GLenum internal = FormatOf(format).internal;
    if (kind == TextureKind::Array) {
        glTexStorage3D(target, mipCount, internal, size.x, size.y, size.z);
    } else {
        glTexStorage2D(target, mipCount, internal, size.x, size.y);
    }
    if (format == TextureFormat::R8) {
        glTexParameteri(target, GL_TEXTURE_SWIZZLE_G, GL_RED);
        glTexParameteri(target, GL_TEXTURE_SWIZZLE_B, GL_RED);
    }
}

void ApplySampling(unsigned target, const Sampling& sampling) {
    const bool smooth = sampling.filter == TextureFilter::Bilinear;
    const GLint near = smooth ? GL_LINEAR : GL_NEAREST;
    // Blending two mip levels doubles the cost of a sample, and flat colours hide the seam.
    const GLint far = !sampling.mipmaps ? near : smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    const GLint wrap = sampling.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, near);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, far);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace engine::gl
