#pragma once

#include "game/actors/paint/IActorPaintableContainer.h"
#include "game/painting/core/BasePaintable.h"
#include "game/painting/core/BrushedTriangles.h"

namespace fernwick {

class ActorPainter;
struct BrushSpot;
class ActorTextureComparer;

/// A part of a body that carries paint: a square texture of its own, made when paint first lands on it, which its
/// materials read under `textureName`. The materials must be the actor's own copies, or every actor wearing them
/// shows this one's paint.
class ActorPaintable final : public BaseRendererPaintable, public IActorTrackablePaintable {
public:
    static void Describe(Schema<ActorPaintable>& schema);

    ActorPaintable();
    ~ActorPaintable() override;

    int Resolution() const { return _resolution; }
    std::span<const Ref<Renderer>> Renderers() const { return _renderers; }
    std::span<const Ref<Renderer>> GetPaintableRenderers() const override { return _renderers; }
    const Asset<RenderTexture>& PaintTextureCopy() const { return _paintTextureCopy; }
    void SetPaintTextureCopy(Asset<RenderTexture> copy) { _paintTextureCopy = std::move(copy); }

    float Progress() const override;
    ActorPaintableCategory Category() const override { return _category; }
    void SetCategory(ActorPaintableCategory category) { _category = category; }

    /// Clears the paint, and its copy, to the default colour.
    void ResetTexture();

    /// Paints a spot of the brush, drawn as a bruise is, into a scratch paint of this part's kind that nobody sees. The
    /// software renderer builds a program for the state of the draw that first uses it: done while the club loads, the
    /// evening's first bruise does not hold its frame for that. Once for each brush while the renderer lasts.
    void WarmUp(const Material& brush) const;

    /// A point of the brush is on its way: what the gathering of its triangles will bend is readied meanwhile.
    void Expect(const BrushSegment& segment) const { BrushedTriangles::LayOutAhead(_renderers, segment); }

    bool Reaches(const PaintingInstance& instance) override;
    void Draw(const PaintingInstance& instance, CommandBuffer& commands) override;
    void OnBeginDraw(Painter& painter) override;
    void OnEndDraw(Painter& painter) override;

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    Asset<RenderTexture> CreateRenderTexture() override;

    Asset<RenderTexture> NewTexture() const;
    void ShowOnMaterials(const Asset<RenderTexture>& texture);
    void Remeasure();
    /// Finds the triangles that the body's brush reaches with each of its points of the frame.
    void GatherSpots(const ActorPainter& brush);
    /// Each of those points over its triangles, into the paint as it lies.
    void DrawSpots(const ActorPainter& brush, const PaintingInstance& instance, CommandBuffer& commands);

    std::string _textureName = "_Mask1";  ///< The paint's slot in the materials.
    Color _defaultColor{1, 1, 1, 1};
    int _resolution = 1024;          ///< Pixels along a side.
    bool _useTextureCopying = true;  ///< Keeps a copy, which the brush's shader gets as _PreviousMap.
    bool _useComparing = true;
    Asset<Texture> _compareTexture;   ///< The paint's target, read in its red channel; blank when none is given.
    bool _continuousTracker = false;  ///< Also measures in every frame while it is painted.
    ActorPaintableCategory _category = ActorPaintableCategory::Default;

    std::vector<Ref<Renderer>> _renderers;
    Asset<RenderTexture> _paintTextureCopy;
    std::unique_ptr<ActorTextureComparer> _textureComparer;
    bool _isDrawing = false;

    BrushedTriangles _brushed;
    std::span<const BrushSpot> _gatheredSpots;  ///< Those that the triangles were gathered for.
    std::array<BrushSegment, BrushedTriangles::MaxSegments> _segments;
    std::array<PropertyBlock, BrushedTriangles::MaxSegments> _spotValues;
};

}  // namespace fernwick
