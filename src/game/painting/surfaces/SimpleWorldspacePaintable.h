#pragma once

#include "engine/scene/Tweens.h"
#include "game/painting/surfaces/WorldspacePaintable.h"

namespace fernwick {

/// A surface with a square paint texture of its own, for things that are washed. Clearing it fades its materials out.
class SimpleWorldspacePaintable final : public WorldspacePaintable {
public:
    static void Describe(Schema<SimpleWorldspacePaintable>& schema);

    int Resolution() const { return _resolution; }
    /// The paint as it was before this frame's stroke; null unless the texture is readable.
    const Asset<RenderTexture>& PaintTextureCopy() const { return _paintTextureCopy; }
    void SetPaintTextureCopy(Asset<RenderTexture> copy) { _paintTextureCopy = std::move(copy); }
    void InitializeRenderTextureToMaterials(const Asset<Texture>& texture);

    /// `OnCleared` follows when the fade is over.
    void ClearTexture();
    void ResetAlpha();
    void ResetTexture();
    void SetTextureColor(Color color);

    void Draw(const PaintingInstance& instance, CommandBuffer& commands) override;
    void OnBeginDraw(Painter& painter) override;

private:
    void Awake() override;
    void Start() override { Remeasure(); }
    void Update() override { StepComparer(); }
    Asset<RenderTexture> CreateRenderTexture() override;
    void CollectMaterials() override;

    Asset<RenderTexture> NewTexture() const;
    void SetAlphaMultiplier(float value);

    bool _isTextureReadable = false;      ///< Keeps a copy, which the brush's shader gets as _PreviousMap.
    std::string _textureName = "_Mask1";  ///< The paint's slot in the materials.
    Color _defaultColor{1, 1, 1, 1};
    int _resolution = 1024;  ///< Pixels along a side.

    Asset<RenderTexture> _paintTextureCopy;
    float _defaultAlphaMultiplier = 1;
    Tween _fade;
};

}  // namespace fernwick
