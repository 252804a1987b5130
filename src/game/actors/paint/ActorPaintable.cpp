#include "game/actors/paint/ActorPaintable.h"

#include "engine/render/renderers/Renderer.h"
#include "game/actors/paint/ActorTextureComparer.h"

namespace fernwick {

namespace {
const PropertyId PreviousMapId("_PreviousMap");
const PropertyId UsePreviousMapId("_UsePreviousMap");
}  // namespace

void ActorPaintable::Describe(Schema<ActorPaintable>& schema) {
    schema.Extends<BaseRendererPaintable>()
        .Field("textureName", &ActorPaintable::_textureName)
        .Field("defaultColor", &ActorPaintable::_defaultColor)
        .Field("resolution", &ActorPaintable::_resolution)
        .Field("useTextureCopying", &ActorPaintable::_useTextureCopying)
        .Field("useComparing", &ActorPaintable::_useComparing)
        .Field("compareTexture", &ActorPaintable::_compareTexture)
        .Field("continuousTracker", &ActorPaintable::_continuousTracker)
        .Field("category", &ActorPaintable::_category);
}

ActorPaintable::ActorPaintable() = default;
ActorPaintable::~ActorPaintable() = default;

void ActorPaintable::Awake() {
    if (const Ref<Renderer> renderer = GetComponent<Renderer>()) _renderers = {renderer};
    if (_useComparing && !_compareTexture) {
        _compareTexture = std::make_shared<Texture>(Bitmap(_resolution, _resolution), Sampling{.mipmaps = false});
    }
    BaseRendererPaintable::Awake();
}

void ActorPaintable::Start() { Remeasure(); }

void ActorPaintable::Update() {
    if (!_textureComparer) return;
    if (_continuousTracker && _isDrawing) Remeasure();
    _textureComparer->Update();
}

void ActorPaintable::OnDestroy() {
    _textureComparer.reset();
    _paintTextureCopy.reset();
}

Asset<RenderTexture> ActorPaintable::NewTexture() const {
    auto texture = std::make_shared<RenderTexture>(RenderTextureSettings{.width = _resolution, .height = _resolution});
    texture->Clear(_defaultColor);
    return texture;
}

Asset<RenderTexture> ActorPaintable::CreateRenderTexture() {
    const Asset<RenderTexture> texture = NewTexture();
    if (_useTextureCopying) _paintTextureCopy = NewTexture();
    ShowOnMaterials(texture);
    if (_useComparing) {
        _textureComparer =
            std::make_unique<ActorTextureComparer>(_compareTexture, texture, ComparableChannel::SingleChannel, 1.0f);
    }
    return texture;
}

float ActorPaintable::Progress() const { return _textureComparer ? _textureComparer->Similarity() : -1.0f; }

void ActorPaintable::Remeasure() {
    if (_textureComparer) _textureComparer->RequestUpdate();
}

void ActorPaintable::ResetTexture() {
    PaintTexture()->Clear(_defaultColor);
    if (_paintTextureCopy) _paintTextureCopy->Clear(_defaultColor);
    if (_textureComparer) _textureComparer->ResetSimilarity();
    Remeasure();
}

void ActorPaintable::ShowOnMaterials(const Asset<RenderTexture>& texture) {
    if (_renderers.empty() || !_renderers[0]) return;
    // Copies of this body's own: a material that other guests share would show this one's paint on all of them. A
    // new skin brings new materials, so this is done again at every stroke.
    Renderer& renderer = *_renderers[0];
    for (int slot = 0; slot < std::ssize(renderer.SharedMaterials()); ++slot) {
        if (renderer.SharedMaterial(slot)) renderer.OwnMaterial(slot)->SetTexture(_textureName, texture);
    }
}

void ActorPaintable::Draw(const PaintingInstance& instance, CommandBuffer& commands) {
    ShowOnMaterials(PaintTexture());
    if (_useTextureCopying && _paintTextureCopy) _paintTextureCopy->CopyFrom(*PaintTexture());
    // On this surface's own values, not the brush's material, which others are drawn with in the same pass.
    BrushOverrides().SetTexture(PreviousMapId, _paintTextureCopy);
    BrushOverrides().SetInt(UsePreviousMapId, _paintTextureCopy != nullptr);
    BaseRendererPaintable::Draw(instance, commands);
}

void ActorPaintable::OnBeginDraw(Painter&) { _isDrawing = true; }

void ActorPaintable::OnEndDraw(Painter&) {
    Remeasure();
    _isDrawing = false;
}

}  // namespace fernwick
