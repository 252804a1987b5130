/*
 * Makes textures that can be drawn into, and clears, fills and reads them through the running
 * RenderSystem. Load passes the address's document to FromData, which checks the size and then
 * constructs. Clear and CopyFrom each record a short CommandBuffer that picks the target layer
 * first, and execute it before they return.
 */
#include "engine/render/texture/RenderTexture.h"

#include "engine/assets/Schema.h"
#include "engine/render/pipeline/RenderSystem.h"

namespace engine {

void RenderTextureSettings::Describe(Schema<RenderTextureSettings>& schema) {
    schema.Required("width", &RenderTextureSettings::width)
        .Required("height", &RenderTextureSettings::height)
        .Field("layers", &RenderTextureSettings::layers)
        .Field("format", &RenderTextureSettings::format)
        .Field("depth", &RenderTextureSettings::depth)
        .Field("filter", &RenderTextureSettings::filter)
        .Field("wrap", &RenderTextureSettings::wrap);
}

Asset<RenderTexture> RenderTexture::Load(const AssetAddress& address) { return FromData(address.Document()); }

Asset<RenderTexture> RenderTexture::FromData(const Data& data) {
    const auto settings = data.As<RenderTextureSettings>();
    // The base constructor refuses the same sizes, but failing here ties the error to the data
    // that holds them.
    if (settings.width < 1 || settings.height < 1) data.Fail("a texture needs at least one pixel");
    return std::make_shared<RenderTexture>(settings);
}

// With layers at 0 this is a flat texture of Max(0, 1) = 1 layer; with 1 it is an array of one,
// which shaders sample differently. Mipmaps are off, so MipCount() is 1.
RenderTexture::RenderTexture(const RenderTextureSettings& settings)
    : Texture(settings.layers > 0 ? TextureKind::Array : TextureKind::Flat, settings.format, settings.width,
              settings.height, Max(settings.layers, 1), {settings.filter, settings.wrap, false}),
      _hasDepth(settings.depth) {
    if (settings.format == TextureFormat::Words) throw std::invalid_argument("Words cannot be drawn into");
}

void RenderTexture::Clear(Color color, int layer) {
    CommandBuffer commands;
    commands.SetRenderTarget(this, layer);
    commands.ClearColor(color);
    commands.ClearDepth();
    GetSystem<RenderSystem>().Execute(commands);
}

void RenderTexture::CopyFrom(const Texture& source, int layer, int sourceLayer) {
    CommandBuffer commands;
    commands.SetRenderTarget(this, layer);
    commands.Blit(source, nullptr, sourceLayer);
    GetSystem<RenderSystem>().Execute(commands);
}

Bitmap RenderTexture::Read(int layer) const { return GetSystem<RenderSystem>().Read(*this, layer); }

void RenderTexture::ReadAsync(int layer, std::function<void(Bitmap)> onRead) const {
    GetSystem<RenderSystem>().ReadAsync(*this, layer, std::move(onRead));
}

}  // namespace engine
