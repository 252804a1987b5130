/*
 * Gives a body part its own paint texture, shows it on the part's materials and draws brushes into
 * it. Reaches gathers the triangles under each point of an ActorPainter, and Draw then reuses them
 * through DrawSpots; any other brush takes the base class's way over the whole surface. One index
 * ties together a point, its segment, its triangles and its property block. With comparing on, a
 * comparer made along with the texture measures the paint against a target, and Progress reports
 * the result.
 */
#include "game/actors/paint/ActorPaintable.h"

#include "engine/render/pipeline/Rendering.h"
#include "engine/render/renderers/Renderer.h"
#include "game/actors/paint/ActorPainter.h"
#include "game/actors/paint/ActorTextureComparer.h"
#include "game/painting/brush/BrushProperties.h"
#include "game/painting/core/TexturePainterRenderFeature.h"

namespace fernwick {

namespace {
const PropertyId PreviousMap("_PreviousMap");
const PropertyId UsePreviousMap("_UsePreviousMap");

/// A spot's own values, beside the brush's: which textures are given decides the brush's program.
void SetSpotValues(PropertyBlock& values, const BrushSpot& spot, const Asset<RenderTexture>& below) {
    values.SetColor(BrushProperties::Color, spot.color);
    values.SetFloat(BrushProperties::Size, spot.size);
    values.SetVector(BrushProperties::WorldPos, {spot.position, 0});
    values.SetVector(BrushProperties::WorldPosPrev, {spot.segmentStart, 0});
    values.SetTexture(PreviousMap, below);
    // The flag goes with the texture, so that the shader can tell a missing map from a real one.
    values.SetInt(UsePreviousMap, below != nullptr);
}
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
// Defined here, where ActorTextureComparer is a complete type; the header only declares it, and
// the unique_ptr has to be able to delete it.
ActorPaintable::~ActorPaintable() = default;

void ActorPaintable::Awake() {
    if (const Ref<Renderer> renderer = GetComponent<Renderer>()) _renderers = {renderer};
    if (_useComparing && !_compareTexture) {
        // CreateRenderTexture hands this texture to the comparer, so it has to exist before then.
        _compareTexture = std::make_shared<Texture>(Bitmap(_resolution, _resolution), Sampling{.mipmaps = false});
    }
    BaseRendererPaintable::Awake();
}

void ActorPaintable::Start() { Remeasure(); }

void ActorPaintable::Update() {
    if (!_textureComparer) return;
    // Without continuous tracking a stroke is measured only when it ends, in OnEndDraw.
    if (_continuousTracker && _isDrawing) Remeasure();
    _textureComparer->Update();
}

void ActorPaintable::OnDestroy() {
    _textureComparer.reset();
    _paintTextureCopy.reset();
}

// The paint, its copy and the warm-up's scratch texture all come from here, so they agree in size
// and start from the same colour.
Asset<RenderTexture> ActorPaintable::NewTexture() const {
    auto texture = std::make_shared<RenderTexture>(RenderTextureSettings{.width = _resolution, .height = _resolution});
    texture->Clear(_defaultColor);
    return texture;
}

Asset<RenderTexture> ActorPaintable::CreateRenderTexture() {
    const Asset<RenderTexture> texture = NewTexture();
    ShowOnMaterials(texture);
    if (_useComparing) {
        // Made only now because it compares this very texture. Until then Progress has nothing to
        // report.
        _textureComparer =
            std::make_unique<ActorTextureComparer>(_compareTexture, texture, ComparableChannel::SingleChannel, 1.0f);
    }
    return texture;
}

// A negative value means "not measured", and ActorPaintableContainerModule leaves such a part out
// of its sums. A 0 would count as a measured part.
float ActorPaintable::Progress() const { return _textureComparer ? _textureComparer->Similarity() : -1.0f; }

void ActorPaintable::Remeasure() {
    if (_textureComparer) _textureComparer->RequestUpdate();
}

void ActorPaintable::ResetTexture() {
    PaintTexture()->Clear(_defaultColor);
    if (_paintTextureCopy) _paintTextureCopy->Clear(_defaultColor);
    if (_textureComparer) _textureComparer->ResetSimilarity();
    // The old similarity is dropped first, then a new measurement of the cleared paint is asked
    // for.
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

void ActorPaintable::WarmUp(const Material& brush) const {
    if (!TexturePainterRenderFeature::Instance().FirstWarmUpOf(brush)) return;
    const Asset<RenderTexture> paint = NewTexture();
    BrushedTriangles triangle;
    triangle.GatherOneTriangle();
    PropertyBlock values;
    // Alpha 0, and no texture below: the same set of values that DrawSpots gives for a brush that
    // does not read the paint.
    SetSpotValues(values, {.size = 0.01f, .color = Color(1, 1, 1, 0)}, nullptr);
    CommandBuffer commands;
    commands.SetRenderTarget(paint.get(), Max(RenderTextureArrayIndex(), 0));
    commands.DrawMesh(triangle.Triangles(), triangle.Transform(), brush, 0, &values);
    // Run at once, while the scratch texture and the values, which the commands were given as
    // pointers, still exist.
    Rendering::Execute(commands);
}

bool ActorPaintable::Reaches(const PaintingInstance& instance) {
    const Ref<ActorPainter> brush = instance.painter.As<ActorPainter>();
    // No points are known for another kind of brush, so it is taken to reach the surface and Draw
    // decides the rest.
    if (!brush) return true;
    // More than a test: the triangles found here are the ones that DrawSpots draws.
    GatherSpots(*brush);
    for (int spot = 0; spot < std::ssize(_gatheredSpots); ++spot) {
        if (_brushed.TriangleCount(spot) > 0) return true;
    }
    return false;
}

void ActorPaintable::Draw(const PaintingInstance& instance, CommandBuffer& commands) {
    ShowOnMaterials(PaintTexture());
    if (const Ref<ActorPainter> brush = instance.painter.As<ActorPainter>())
        return DrawSpots(*brush, instance, commands);
    // Another brush is drawn over the whole body, with the paint as it was before as _PreviousMap.
    if (_useTextureCopying && !_paintTextureCopy) _paintTextureCopy = NewTexture();
    // Copied again before every draw, or the brush would see the paint of some earlier stroke as
    // the previous one.
    if (_useTextureCopying) _paintTextureCopy->CopyFrom(*PaintTexture());
    // On this surface's own values, not the brush's material, which others are drawn with in the same pass.
    BrushOverrides().SetTexture(PreviousMap, _paintTextureCopy);
    BrushOverrides().SetInt(UsePreviousMap, _paintTextureCopy != nullptr);
    BaseRendererPaintable::Draw(instance, commands);
}

void ActorPaintable::GatherSpots(const ActorPainter& brush) {
    const std::span<const BrushSpot> spots = brush.SpotsToPaint();
    // A view into the painter's own array, cut to the number of segments there is room for. It
    // serves to recognise the same points again in DrawSpots.
    _gatheredSpots = spots.first(Min(spots.size(), _segments.size()));
    for (size_t i = 0; i < _gatheredSpots.size(); ++i) {
        _segments[i] = {spots[i].segmentStart, spots[i].position, spots[i].size};
    }
    _brushed.Gather(_renderers, PaintedSubMesh(), std::span(_segments).first(_gatheredSpots.size()));
}

void ActorPaintable::DrawSpots(const ActorPainter& brush, const PaintingInstance& instance, CommandBuffer& commands) {
    // The pass has just asked whether they reach, which gathered their triangles.
    const std::span<const BrushSpot> spots = brush.SpotsToPaint();
    // Compares the place and number of the points, not their contents, so it counts on Reaches
    // having run for this same pass.
    if (spots.data() != _gatheredSpots.data() || spots.size() != _gatheredSpots.size()) GatherSpots(brush);
    const size_t count = _gatheredSpots.size();

    // Only a brush that paints within a range of what lies there reads the paint, from a copy taken before each point.
    const bool readsBelow = _useTextureCopying && brush.ReadsPaintBelow();
    if (readsBelow && !_paintTextureCopy) _paintTextureCopy = NewTexture();
    RenderTexture* const paint = PaintTexture().get();
    for (size_t i = 0; i < count; ++i) {
        // A point that touches no triangle of this part is skipped, along with the copy it would
        // need.
        if (_brushed.TriangleCount(static_cast<int>(i)) == 0) continue;
        if (readsBelow) {
            commands.SetRenderTarget(_paintTextureCopy.get());
            commands.Blit(*paint);
            // Copying made the copy the render target, so the paint has to be set again before the
            // point is drawn. A negative array index means slice 0.
            commands.SetRenderTarget(paint, Max(RenderTextureArrayIndex(), 0));
        }
        // The draw gets a pointer to the block. Each point therefore has its own, held in a member
        // that outlasts this call; with one shared block, a later point could overwrite the values
        // of an earlier one.
        PropertyBlock& values = _spotValues[i];
        SetSpotValues(values, spots[i], readsBelow ? _paintTextureCopy : nullptr);
        // The point's index is also the index of the submesh that holds its triangles.
        commands.DrawMesh(_brushed.Triangles(), _brushed.Transform(), *instance.paintMaterial, static_cast<int>(i),
                          &values);
    }
}

void ActorPaintable::OnBeginDraw(Painter&) { _isDrawing = true; }

void ActorPaintable::OnEndDraw(Painter&) {
    // Asked for at the end of the stroke, so that the finished paint is measured even without
    // continuous tracking.
    Remeasure();
    _isDrawing = false;
}

}  // namespace fernwick
