#pragma once

#include <functional>

#include "engine/render/texture/Texture.h"

namespace engine {

class Data;

struct RenderTextureSettings {
    static void Describe(Schema<RenderTextureSettings>& schema);

    int width = 256;
    int height = 256;
    int layers = 0;  ///< Above 0 makes an array, even of one layer.
    TextureFormat format = TextureFormat::RGBA8;
    bool depth = false;  ///< Has a depth and stencil buffer. A camera brings its own, so its target needs none.
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;
};

/// A texture that can be drawn into. It starts as transparent black, and takes no memory until it is first used.
class RenderTexture final : public Texture {
public:
    /// From the settings in a JSON file, or written in place.
    static Asset<RenderTexture> Load(const AssetAddress& address);
    static Asset<RenderTexture> FromData(const Data& data);

    explicit RenderTexture(const RenderTextureSettings& settings);

    bool HasDepth() const { return _hasDepth; }

    /// These act at once; `CommandBuffer` has their recorded forms. A copy is scaled to fit.
    void Clear(Color color, int layer = 0);
    void CopyFrom(const Texture& source, int layer = 0, int sourceLayer = 0);

    /// Waits for the device, so it is for tools and tests. The result has four channels.
    Bitmap Read(int layer = 0) const;
    /// Hands over the four-channel pixels as they are now, two frames later. The texture may be gone by then; nothing
    /// is handed over if the engine is. If the device fails, the bitmap is empty.
    void ReadAsync(int layer, std::function<void(Bitmap)> onRead) const;

    DeviceCopy& TargetOnDevice() const { return _target; }

private:
    bool _hasDepth;
    mutable DeviceCopy _target;
};

}  // namespace engine
