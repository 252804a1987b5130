#pragma once

#include "engine/particles/ParticleSystem.h"
#include "game/core/update/UpdateHandle.h"
#include "game/painting/surfaces/WorldspacePaintable.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace fernwick {

class InstancedPainterTextureManager;
class PersistentUpdateService;

/// The surface of a small mess. It has no texture of its own, but borrows a layer of the shared array from its first
/// stroke on. Its owner must call `CreateComparer` before it can be painted.
class InstancedWorldspacePaintable final : public WorldspacePaintable,
                                           public IActivationHandler,
                                           public IUpdateHandleActivity {
public:
    enum class MaterialsMode { Untouched, InPainting, Painted };
    /// Told whether the snap ended fully painted.
    using OnFill = std::function<void(InstancedWorldspacePaintable&, bool)>;

    static void Describe(Schema<InstancedWorldspacePaintable>& schema);

    /// -1 while it holds no layer, so that nobody frees or paints one that has gone to another.
    int RenderTextureArrayIndex() const override { return _textureRegionIndex; }
    bool TakesPaint() const override { return _textureRegionIndex >= 0; }
    /// True during a stroke.
    bool IsActive() const override { return _isDrawing; }

    /// Shader values for all its renderers, which get them at the next `UpdatePropertyBlock`.
    PropertyBlock& Properties() { return _propertyBlock; }
    void UpdatePropertyBlock();
    void SetMaterialsMode(MaterialsMode mode);
    /// The shared array is bound already; this shows another in its place.
    void InitializeRenderTextureToMaterials(Asset<Texture> texture);

    void CreateComparer();
    /// Fades to fully painted if it is cleared or more than half painted, and else to untouched.
    void FillToClosestState(OnFill onFill = {});
    /// Counts as done from now on, and sparkles.
    void ClearTexture();
    void ResetAlpha() { _isCleared = false; }
    /// As new: no layer, no progress, no snap.
    void ResetTexture();
    /// Fills the layer that it holds, if any.
    void SetTextureColor(Color color);

    void OnBeginDraw(Painter& painter) override;
    void OnActivateObject() override;
    void OnDeactivateObject() override;

    Event<> OnFillCompleted;
    Event<> OnEvicted;

private:
    friend class InstancedPainterTextureManager;

    void Inject(Container& services) override;
    void Awake() override;
    void OnDestroy() override;
    Asset<RenderTexture> CreateRenderTexture() override;
    void CollectMaterials() override;

    void TakeLayer();
    void ForgetLayer();
    /// Its layer has been taken back; the next stroke asks for another.
    void ResetPaintable();
    void UpdateStep(float) { StepComparer(); }
    Routine FillRoutine(bool painted, OnFill onFill);
    void FinishFill(bool painted, const OnFill& onFill);

    Ref<ParticleSystem> _cleanParticle;  ///< Played when it is cleared.

    Ref<InstancedPainterTextureManager> _textures;
    Ref<PersistentUpdateService> _updates;

    PropertyBlock _propertyBlock;
    UpdateHandle _updateHandle{this};
    int _textureRegionIndex = -1;
    bool _canDraw = false;  ///< Outlasts a layer that was freed on completion, so that a finished mess takes no other.
};

}  // namespace fernwick
