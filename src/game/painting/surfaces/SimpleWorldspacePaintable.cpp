#include "game/painting/surfaces/SimpleWorldspacePaintable.h"

namespace fernwick {

namespace {

const PropertyId PreviousMap("_PreviousMap");
const PropertyId UsePreviousMap("_UsePreviousMap");
const PropertyId AlphaMultiplierId("_AlphaMultiplier");

constexpr float FadeSeconds = 0.3f;

}  // namespace

void SimpleWorldspacePaintable::Describe(Schema<SimpleWorldspacePaintable>& schema) {
    schema.Extends<WorldspacePaintable>()
        .Field("isTextureReadable", &SimpleWorldspacePaintable::_isTextureReadable)
        .Field("textureName", &SimpleWorldspacePaintable::_textureName)
        .Field("defaultColor", &SimpleWorldspacePaintable::_defaultColor)
        .Field("resolution", &SimpleWorldspacePaintable::_resolution);
}

void SimpleWorldspacePaintable::Awake() {
    if (const Ref<Renderer> renderer = GetComponent<Renderer>()) _renderers = {renderer};
    if (!_compareTexture) _compareTexture = std::make_shared<Texture>(Bitmap(1, 1), Sampling{.mipmaps = false});
    WorldspacePaintable::Awake();
}

void SimpleWorldspacePaintable::CollectMaterials() {
    for (Renderer* renderer : _renderers) {
        for (int slot = 0; slot < std::ssize(renderer->SharedMaterials()); ++slot)
            _materials.push_back(renderer->OwnMaterial(slot));
    }
    if (!_materials.empty() && _materials[0]->HasProperty(AlphaMultiplierId))
        _defaultAlphaMultiplier = _materials[0]->GetFloat(AlphaMultiplierId);
}

void SimpleWorldspacePaintable::InitializeRenderTextureToMaterials(const Asset<Texture>& texture) {
    InitializeMaterials();
    for (const Asset<Material>& material : _materials) material->SetTexture(_textureName, texture);
}

Asset<RenderTexture> SimpleWorldspacePaintable::NewTexture() const {
    auto texture = std::make_shared<RenderTexture>(RenderTextureSettings{.width = _resolution, .height = _resolution});
    texture->Clear(_defaultColor);
    return texture;
}

Asset<RenderTexture> SimpleWorldspacePaintable::CreateRenderTexture() {
    const Asset<RenderTexture> texture = NewTexture();
    if (_isTextureReadable) _paintTextureCopy = NewTexture();
    InitializeRenderTextureToMaterials(texture);
    _textureComparer = std::make_unique<DefaultTextureComparer>(_compareTexture, texture, _channelToCompareTarget,
                                                                _channelToCompareCurrent);
    return texture;
}

void SimpleWorldspacePaintable::Draw(const PaintingInstance& instance, CommandBuffer& commands) {
    if (_paintTextureCopy) _paintTextureCopy->CopyFrom(*PaintTexture());
    // Not on the brush's material, which other surfaces are drawn with in the same pass.
    BrushOverrides().SetTexture(PreviousMap, _paintTextureCopy);
    BrushOverrides().SetInt(UsePreviousMap, _paintTextureCopy != nullptr);
    WorldspacePaintable::Draw(instance, commands);
}

void SimpleWorldspacePaintable::OnBeginDraw(Painter&) {
    _isDrawing = true;
    OnStartDraw();
}

void SimpleWorldspacePaintable::ClearTexture() {
    if (std::exchange(_isCleared, true)) return;
    _fade = Tweens::Value(this, _defaultAlphaMultiplier, 0.0f, FadeSeconds, [this](float value) {
                SetAlphaMultiplier(value);
            }).OnComplete([this] { OnCleared(); });
}

void SimpleWorldspacePaintable::ResetAlpha() {
    _fade.Kill();
    _isCleared = false;
    SetAlphaMultiplier(_defaultAlphaMultiplier);
}

void SimpleWorldspacePaintable::ResetTexture() {
    SetTextureColor(_defaultColor);
    _textureComparer->ResetSimilarity();
    Remeasure();
    ResetAlpha();
}

void SimpleWorldspacePaintable::SetTextureColor(Color color) {
    PaintTexture()->Clear(color);
    if (_paintTextureCopy) _paintTextureCopy->Clear(color);
}

void SimpleWorldspacePaintable::SetAlphaMultiplier(float value) {
    for (const Asset<Material>& material : _materials) material->SetFloat(AlphaMultiplierId, value);
}

}  // namespace fernwick
