/*
 * Points drawing at a texture's layer or at multisampled buffers, and brings finished pixels back
 * to memory. With one sample `Bind` attaches the layer itself; with more, the texture holds the
 * picture only once `Resolve` has run. Attachments stay with the framebuffer object, so the
 * recorded shape and layer tell when to make them again.
 */
#include "engine/render/gl/Framebuffer.h"

#include <cstring>

#include <epoxy/gl.h>

#include "engine/render/gl/DeviceTexture.h"

namespace engine::gl {
namespace {

void CheckComplete(const RenderTexture& texture) {
    if (const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER); status != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error(fmt::format("Cannot draw into a texture of {}x{}x{} (framebuffer status {:#x})",
                                             texture.Width(), texture.Height(), texture.LayerCount(), status));
    }
}

}  // namespace

Framebuffer& Framebuffer::Of(const RenderTexture& texture) { return ResourceOf<Framebuffer>(texture.TargetOnDevice()); }

Framebuffer::Framebuffer() {
    glGenFramebuffers(1, &_name);
    glGenRenderbuffers(1, &_color);
    glGenRenderbuffers(1, &_depthStencil);
}

Framebuffer::~Framebuffer() {
    if (!IsLive()) return;
    glDeleteFramebuffers(1, &_name);
    glDeleteRenderbuffers(1, &_color);
    glDeleteRenderbuffers(1, &_depthStencil);
}

void Framebuffer::Bind(const RenderTexture& texture, int layer, int samples, bool* leftToClear) {
    glBindFramebuffer(GL_FRAMEBUFFER, _name);
    const Vec3i shape(texture.Width(), texture.Height(), samples);
    // The attachments are still in place, so binding was enough; `leftToClear` is not written on
    // this path.
    if (shape == _shape && layer == _layer) return;
    if (samples == 1) DeviceTexture::Of(texture, leftToClear).Attach(GL_FRAMEBUFFER, layer);
    if (shape != _shape) {
        if (samples > 1) AttachRenderbuffer(_color, GL_COLOR_ATTACHMENT0, GL_RGBA8, shape);
        if (texture.HasDepth() || samples > 1)
            AttachRenderbuffer(_depthStencil, GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, shape);
        CheckComplete(texture);
    }
    // Recorded only after the check, so that a bind that throws is tried in full the next time.
    _shape = shape;
    _layer = layer;
}

void Framebuffer::Resolve(const RenderTexture& texture) {
    Framebuffer& plain = Of(texture);
    plain.Bind(texture, 0);
    // The bind above set both the drawing and the reading side; this moves only the reading side
    // to the samples, so the blit goes from them into the texture.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _name);
    glBlitFramebuffer(0, 0, _shape.x, _shape.y, 0, 0, _shape.x, _shape.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Spares a tiled graphics processor from writing the samples out to memory.
    const GLenum spent[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_STENCIL_ATTACHMENT};
    glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, std::size(spent), spent);
    plain.Bind(texture, 0);
}

void AttachRenderbuffer(unsigned buffer, unsigned attachment, unsigned format, Vec3i shape) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    // Nought samples asks for ordinary storage: a shape of 640x480x1 passes 0, and 640x480x4
    // passes 4.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, shape.z > 1 ? shape.z : 0, format, shape.x, shape.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
}

Readback::Readback(Vec2i size) : _size(size) {
    glGenBuffers(1, &_buffer);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, _buffer);
    // Four bytes a pixel, so 1920x1080 takes 8,294,400.
    glBufferData(GL_PIXEL_PACK_BUFFER, GLsizeiptr{size.x} * size.y * 4, nullptr, GL_STREAM_READ);
    // With a pack buffer bound, the null pointer is an offset into it, and the call need not wait
    // for the pixels.
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
}

Readback::~Readback() {
    if (IsLive()) glDeleteBuffers(1, &_buffer);
}

Bitmap Readback::Take() const {
    Bitmap bitmap(_size.x, _size.y);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, _buffer);
    const void* pixels = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, std::ssize(bitmap.bytes), GL_MAP_READ_BIT);
    if (pixels) {
        std::memcpy(bitmap.bytes.data(), pixels, bitmap.bytes.size());
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    // Thrown after unbinding, since a pack buffer left bound would turn the pointers of later
    // reads into offsets.
    if (!pixels) throw std::runtime_error("The graphics device did not hand back the pixels");
    return bitmap;
}

}  // namespace engine::gl
