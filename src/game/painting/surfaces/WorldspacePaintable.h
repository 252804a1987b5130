#pragma once

#include "engine/render/renderers/Renderer.h"
#include "game/painting/compare/TextureComparer.h"
#include "game/painting/core/BasePaintable.h"
#include "game/painting/surfaces/ITrackablePaintable.h"

namespace fernwick {

/// What the surfaces of the world-space brush share: a mask, and a comparer that measures the paint against it.
class WorldspacePaintable : public BaseRendererPaintable, public ITrackablePaintable {
public:
    static void Describe(Schema<WorldspacePaintable>& schema);

    float Progress() const final { return _textureComparer ? _textureComparer->Similarity() : -1; }
    PaintableCategory Category() const final { return _category; }
    void SetCategory(PaintableCategory category) { _category = category; }
    const Asset<Texture>& CompareTexture() const { return _compareTexture; }
    /// Counts from the next comparer that is made.
    void SetCompareTexture(Asset<Texture> texture) { _compareTexture = std::move(texture); }
    bool IsCleared() const { return _isCleared; }

    std::span<const Ref<Renderer>> GetPaintableRenderers() const final { return _renderers; }
    const std::vector<Asset<Material>>& Materials() const { return _materials; }
    bool IsInitializedMaterials() const { return _isInitializedMaterials; }
    /// Only the first call does anything.
    void InitializeMaterials();

    void OnEndDraw(Painter& painter) override;

    Event<> OnStartDraw;
    Event<> OnStopDraw;
    Event<> OnCleared;

protected:
    /// Fills `_materials`.
    virtual void CollectMaterials() = 0;

    /// Wants `_renderers` filled.
    void Awake() override;
    /// Once a frame. The measuring outlasts the stroke, or its last wipe would never count.
    void StepComparer();
    /// Has the paint measured again, as it is now.
    void Remeasure();

    Asset<Texture> _compareTexture;  ///< The mask: what has to be painted, and how strongly. Without mipmaps.
    ComparableChannel _channelToCompareTarget = ComparableChannel::R;
    ComparableChannel _channelToCompareCurrent = ComparableChannel::R;

    std::vector<Ref<Renderer>> _renderers;
    std::vector<Asset<Material>> _materials;
    std::unique_ptr<BaseTextureComparer> _textureComparer;
    bool _isDrawing = false;
    bool _isCleared = false;

private:
    PaintableCategory _category = PaintableCategory::Dirt;
    bool _continuousTracker = false;  ///< Measures during a stroke too, not only after it.
    bool _initializeMaterialsOnStart = true;

    bool _isInitializedMaterials = false;
};

}  // namespace fernwick
