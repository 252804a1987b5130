#pragma once

#include "engine/render/gl/Context.h"
#include "engine/render/texture/RenderTexture.h"

namespace engine::gl {

/// Draws into one layer of a render texture, with a depth and stencil buffer if the texture asks for one.
/// With several samples it draws into buffers of its own, depth included, and the texture is filled by `Resolve`.
class Framebuffer final : public Resource {
public:
    /// The plain one that belongs to the texture.
    static Framebuffer& Of(const RenderTexture& texture);

    Framebuffer();
    ~Framebuffer() override;

    /// Binds it for drawing and reading. Given `leftToClear`, a texture that the device has not held before may be
    /// left for the caller to clear to nought, as `DeviceTexture::Of` does.
    void Bind(const RenderTexture& texture, int layer, int samples = 1, bool* leftToClear = nullptr);
    /// Averages the samples into the texture, and leaves the texture's own framebuffer bound.
    void Resolve(const RenderTexture& texture);

private:
    unsigned _name = 0;
    unsigned _color = 0;
    unsigned _depthStencil = 0;
    Vec3i _shape;  ///< Width, height and samples of the buffers.
    int _layer = -1;
};

/// Gives the renderbuffer storage of the width, height and samples, and attaches it to the bound framebuffer.
void AttachRenderbuffer(unsigned buffer, unsigned attachment, unsigned format, Vec3i shape);

/// The pixels of the framebuffer that was bound when it was made, on their way from the device.
class Readback final : public Resource {
public:
    explicit Readback(Vec2i size);
    ~Readback() override;

    /// Waits for them if they have not arrived.
    Bitmap Take() const;

private:
    Vec2i _size;
    unsigned _buffer = 0;
};

}  // namespace engine::gl
