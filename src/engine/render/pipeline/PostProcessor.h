#pragma once

#include <list>

#include "engine/render/gl/Device.h"
#include "engine/render/gl/Framebuffer.h"
#include "engine/render/material/Material.h"
#include "engine/render/pipeline/RenderSettings.h"

namespace engine {

class ColorGradePass;

/// Owns the buffers that a camera draws into, and turns them into the finished picture.
///
/// The scene's alpha is one minus how much each pixel glows. That way round, a shader that knows nothing of glow makes
/// none, and ordinary blending dims the glow of what it covers.
class PostProcessor {
public:
    explicit PostProcessor(gl::Device& device);

    /// Makes a buffer of `viewSize` times `scale` the device's target.
    void Begin(Vec2 viewSize, float scale, const RenderSettings& settings);
    /// Leaves the destination as the device's target. Without a strength, alpha is taken for opacity and copied. A
    /// grade, if one is given, is laid over the picture.
    void Finish(const gl::Target& destination, std::optional<float> glowStrength,
                const ColorGradePass* grade = nullptr);

private:
    struct Buffers {
        Buffers(Vec2i size, int samples);

        Vec3i shape;
        RenderTexture scene;
        gl::Framebuffer multisampled;
        RenderTexture nearGlow;
        RenderTexture nearScratch;
        RenderTexture farGlow;
        RenderTexture farScratch;
    };

    void MakeGlow(const Buffers& buffers);
    void Filter(const Material& material, const Texture& source, const RenderTexture& destination, Vec2 texels);

    gl::Device& _device;
    std::list<Buffers> _buffers;  ///< The most recently used first.
    Asset<Material> _extract;
    Asset<Material> _blur;
    Asset<Material> _blurAndAdd;
    Asset<Material> _compose;
    PropertyBlock _properties;
    bool _filtersEdges = false;
};

}  // namespace engine
