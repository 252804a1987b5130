#include "game/painting/surfaces/InstancedWorldspacePaintable.h"

#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/painting/layers/InstancedPainterTextureManager.h"

namespace fernwick {

namespace {

const PropertyId MaskId("_Mask");
const PropertyId UseMaskId("_UseMask");
const PropertyId MaskIndexId("_MaskIndex");
const PropertyId VisibilityId("_Visibility");
const PropertyId VisibilityProgressId("_VisibilityProgress");

/// The share of a snap that each frame covers.
constexpr float FillPerFrame = 3 * Time::FixedStep;

}  // namespace

void InstancedWorldspacePaintable::Describe(Schema<InstancedWorldspacePaintable>& schema) {
    schema.Extends<WorldspacePaintable>().Field("cleanParticle", &InstancedWorldspacePaintable::_cleanParticle);
}

void InstancedWorldspacePaintable::Inject(Container& services) { services.Fill(_textures, _updates); }

void InstancedWorldspacePaintable::Awake() {
    // Effects and shadows below it are renderers too, and must not end up in the paint.
    for (const Ref<Renderer>& renderer : GetComponentsInChildren<Renderer>()) {
        if (renderer.As<MeshRenderer>() || renderer.As<SkinnedMeshRenderer>()) _renderers.push_back(renderer);
    }
    WorldspacePaintable::Awake();
    _updateHandle.AddHandleActivity(this, HandleActivityMode::OverridePriority);
    InitializeRenderTextureToMaterials(_textures->SharedRenderTexture());
    SetMaterialsMode(MaterialsMode::Untouched);
}

void InstancedWorldspacePaintable::OnDestroy() {
    if (_textures) _textures->FreeRegion(_textureRegionIndex);
}

Asset<RenderTexture> InstancedWorldspacePaintable::CreateRenderTexture() {
    InitializeMaterials();
    return _textures->SharedRenderTexture();
}

void InstancedWorldspacePaintable::CollectMaterials() {
    for (Renderer* renderer : _renderers)
        std::ranges::copy(renderer->SharedMaterials(), std::back_inserter(_materials));
}

void InstancedWorldspacePaintable::InitializeRenderTextureToMaterials(Asset<Texture> texture) {
    _propertyBlock.SetTexture(MaskId, std::move(texture));
    UpdatePropertyBlock();
}

void InstancedWorldspacePaintable::UpdatePropertyBlock() {
    for (Renderer* renderer : _renderers) {
        if (!renderer) continue;
        PropertyBlock& properties = renderer->Properties();
        for (const PropertyBlock::Value& value : _propertyBlock.Values()) {
            properties.SetVector(value.id, value.vector);
            properties.SetTexture(value.id, value.texture);
            if (!value.array.empty()) properties.SetFloatArray(value.id, value.array);
        }
    }
}

void InstancedWorldspacePaintable::SetMaterialsMode(MaterialsMode mode) {
    _propertyBlock.SetInt(UseMaskId, mode == MaterialsMode::InPainting);
    _propertyBlock.SetInt(VisibilityId, mode != MaterialsMode::Untouched);
    if (mode == MaterialsMode::InPainting) {
        _propertyBlock.SetInt(MaskIndexId, _textureRegionIndex);
        _propertyBlock.SetFloat(VisibilityProgressId, 0);
    }
    UpdatePropertyBlock();
}

void InstancedWorldspacePaintable::CreateComparer() {
    if (!_compareTexture) throw std::invalid_argument(Owner().Name() + " has no compareTexture");
    auto comparer = std::make_unique<TextureArrayComparer>(_compareTexture, _textures->SharedRenderTexture(),
                                                           _channelToCompareTarget, _channelToCompareCurrent);
    comparer->SetTextureArrayIndex(Max(_textureRegionIndex, 0));
    _textureComparer = std::move(comparer);
}

void InstancedWorldspacePaintable::OnBeginDraw(Painter&) {
    OnActivateObject();
    _isDrawing = true;
    if (!_canDraw && !_isCleared) {
        if (!_textureComparer) return;
        TakeLayer();
    }
    OnStartDraw();
}

void InstancedWorldspacePaintable::TakeLayer() {
    _textureRegionIndex = _textures->RequestRegion(*this);
    _canDraw = true;
    static_cast<TextureArrayComparer&>(*_textureComparer).SetTextureArrayIndex(_textureRegionIndex);
    _textureComparer->ResetSimilarity();
    StopAllRoutines();
    SetMaterialsMode(MaterialsMode::InPainting);
}

void InstancedWorldspacePaintable::ForgetLayer() {
    _textureRegionIndex = -1;
    if (_textureComparer) _textureComparer->Cancel();
}

void InstancedWorldspacePaintable::ResetPaintable() {
    ForgetLayer();
    _canDraw = false;
    OnEvicted();
}

void InstancedWorldspacePaintable::OnActivateObject() {
    if (_updateHandle.IsRegistered(PersistentUpdateType::Regular)) return;
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &InstancedWorldspacePaintable::UpdateStep},
                             _updateHandle, false);
}

void InstancedWorldspacePaintable::OnDeactivateObject() {
    if (!_isDrawing) _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void InstancedWorldspacePaintable::FillToClosestState(OnFill onFill) {
    const bool painted = _isCleared || Progress() > 0.5f;
    if (Owner().IsActive()) {
        StartRoutine(FillRoutine(painted, std::move(onFill)));
    } else {
        FinishFill(painted, onFill);
    }
}

Routine InstancedWorldspacePaintable::FillRoutine(bool painted, OnFill onFill) {
    _propertyBlock.SetInt(VisibilityId, painted);
    for (float progress = 0; progress < 1;) {
        progress += FillPerFrame;
        _propertyBlock.SetFloat(VisibilityProgressId, progress);
        UpdatePropertyBlock();
        co_await NextFrame();
    }
    FinishFill(painted, onFill);
}

void InstancedWorldspacePaintable::FinishFill(bool painted, const OnFill& onFill) {
    Log::Info("ON FILL COMPLETE!");
    SetMaterialsMode(painted ? MaterialsMode::Painted : MaterialsMode::Untouched);
    if (onFill) onFill(*this, painted);
    OnFillCompleted();
}

void InstancedWorldspacePaintable::ClearTexture() {
    if (std::exchange(_isCleared, true)) return;
    OnCleared();
    if (_cleanParticle) _cleanParticle->Play();
}

void InstancedWorldspacePaintable::ResetTexture() {
    StopAllRoutines();
    _canDraw = false;
    _isCleared = false;
    SetMaterialsMode(MaterialsMode::Untouched);
    _textures->FreeRegion(_textureRegionIndex);
    if (_textureComparer) _textureComparer->ResetSimilarity();
}

void InstancedWorldspacePaintable::SetTextureColor(Color color) {
    if (TakesPaint()) PaintTexture()->Clear(color, _textureRegionIndex);
}

}  // namespace fernwick
