/*
 * Turns single points into strokes on the paintables of a body and keeps them until the painting
 * pass fetches them. Draw opens the stroke on a new body, joins the point to the last one and
 * stores it in _spots; the pass's run counter tells whether the stored points are still waiting.
 * SpotsToPaint hands them out, and LateUpdate closes a stroke that gets no more points. Both Draw
 * and SpotsToPaint depend on _spotsRun and _spotCount being changed together.
 */
#include "game/actors/paint/ActorPainter.h"

#include "game/actors/paint/ActorPaintable.h"
#include "game/painting/brush/BrushProperties.h"
#include "game/painting/core/TexturePainterRenderFeature.h"

namespace fernwick {

namespace {
constexpr int FramesUntilStrokeEnds = 2;
}  // namespace

void ActorPainter::Describe(Schema<ActorPainter>& schema) {
    schema.Required("paintMaterial", &ActorPainter::_paintMaterial)
        .Field("color", &ActorPainter::_color)
        .Field("brushHardness", &ActorPainter::_brushHardness)
        .Field("brushSegments", &ActorPainter::_brushSegments)
        .Field("brushSize", &ActorPainter::_brushSize)
        .Field("brushSegmentLengthLimit", &ActorPainter::_brushSegmentLengthLimit)
        .Field("paintAtGreaterThan", &ActorPainter::_paintAtGreaterThan)
        .Field("paintAtLessThan", &ActorPainter::_paintAtLessThan)
        .Field("category", &ActorPainter::_category);
}

void ActorPainter::Awake() {
    Painter::Awake();
    // The brush writes its settings into a clone, so the material asset that others may use stays
    // as it is.
    _baseMaterial = _paintMaterial->Clone();
}

void ActorPainter::Start() {
    const Ref<IActorPaintableContainer> own = GetComponent<IActorPaintableContainer>();
    if (!own) return;
    for (const Ref<ActorPaintable>& paintable : own->Paintables()) {
        // One matching part is enough, since the warm-up is done once for each brush material.
        if (paintable && paintable->Category() == _category) return paintable->WarmUp(*_baseMaterial);
    }
}

void ActorPainter::LateUpdate() {
    // With the last point in frame 10, the stroke ends in the LateUpdate of frame 12.
    if (_currentContainer && Time::FrameCount() - _lastDrawFrame >= FramesUntilStrokeEnds) EndDraw();
}

void ActorPainter::OnDisable() {
    EndDraw();
    Painter::OnDisable();
}

void ActorPainter::Draw(SceneObject& target, Vec3 position, float dynamicBrushSize) {
    if (const auto container = target.GetComponentInParent<IActorPaintableContainer>())
        Draw(*container, position, dynamicBrushSize);
}

void ActorPainter::Draw(IActorPaintableContainer& container, Vec3 position, float dynamicBrushSize) {
    if (!IsActiveAndEnabled()) return;
    TexturePainterRenderFeature& feature = TexturePainterRenderFeature::Instance();
    const bool anotherBody = !_currentContainer || *_currentContainer != &container;
    if (_spotsRun != feature.PaintingRuns()) {
        // The pass has run since these points were noted, so the list starts again from the front.
        _spotCount = 0;
        _spotsRun = feature.PaintingRuns();
    } else if (_spotCount > 0 && (anotherBody || _spotCount == MaxSpotsAFrame)) {
        // The points not yet painted go where they were meant to before the stroke moves on or the list overflows.
        feature.Flush(*this);
        _spotCount = 0;
    }
    _lastDrawFrame = Time::FrameCount();

    if (anotherBody) {
        EndPaintables();
        _currentContainer = Ref(container);
        const std::span<const Ref<ActorPaintable>> paintables = container.Paintables();
        // A copy of the list, so that the stroke ends on the parts it began on even if the
        // container's list changes.
        _currentPaintables.assign(paintables.begin(), paintables.end());
        for (const Ref<ActorPaintable>& paintable : _currentPaintables) {
            if (!paintable || paintable->Category() != _category || IsPainting(*paintable)) continue;
            BeginPainting(*paintable, _baseMaterial);
        }
    }

    // Written again for every point, so a colour or range set in the middle of a stroke takes
    // effect with the next one.
    _baseMaterial->SetFloat(BrushProperties::Hardness, _brushHardness);
    _baseMaterial->SetInt(BrushProperties::Segments, _brushSegments);
    _baseMaterial->SetFloat(BrushProperties::GreaterThan, _paintAtGreaterThan);
    _baseMaterial->SetFloat(BrushProperties::LessThan, _paintAtLessThan);
    _baseMaterial->SetFloat(BrushProperties::Opacity, 1);
    _baseMaterial->SetColor(BrushProperties::Color, _color);
    _baseMaterial->SetFloat(BrushProperties::Size, dynamicBrushSize >= 0 ? dynamicBrushSize : _brushSize);

    const float limit = _brushSegmentLengthLimit * _brushSegmentLengthLimit;
    // Squares are compared, which spares a root: with a limit of 0.1 m, a gap of 0.12 m gives
    // 0.0144 > 0.01 and starts afresh, while 0.08 m gives 0.0064 and is joined. A fresh start has
    // both ends at the same place and paints a dot.
    if (_isDrawing && DistanceSquared(position, _lastWorldPos) > limit) _isDrawing = false;
    const Vec3 segmentStart = _isDrawing ? _lastWorldPos : position;
    _baseMaterial->SetVector(BrushProperties::WorldPos, {position, 0});
    _baseMaterial->SetVector(BrushProperties::WorldPosPrev, {segmentStart, 0});
    _lastWorldPos = position;
    _isDrawing = true;
    // The material holds only the newest point, so each spot carries its own size and colour for
    // its own draw.
    const BrushSpot& spot =
        _spots[_spotCount++] = {position, segmentStart, dynamicBrushSize >= 0 ? dynamicBrushSize : _brushSize, _color};
    // Painted with the frame's drawing, after the rest of the frame's work: what the spot will bend is readied now.
    for (const Ref<ActorPaintable>& paintable : _currentPaintables) {
        if (paintable && paintable->Category() == _category)
            paintable->Expect({spot.segmentStart, spot.position, spot.size});
    }
}

std::span<const BrushSpot> ActorPainter::SpotsToPaint() const {
    if (_spotCount == 0) return {};
    // With three points noted at run 7, all three are returned while the counter stands at 7, and
    // only the third once it has moved on. The span looks into _spots, so a later Draw can
    // overwrite what it shows.
    if (_spotsRun == TexturePainterRenderFeature::Instance().PaintingRuns()) {
        return {_spots.data(), static_cast<size_t>(_spotCount)};
    }
    return {&_spots[_spotCount - 1], 1};
}

// Leaves _isDrawing alone, so a stroke that passes to another body within the length limit stays
// joined; EndDraw also breaks the line.
void ActorPainter::EndPaintables() {
    for (const Ref<ActorPaintable>& paintable : _currentPaintables) {
        if (paintable && paintable->Category() == _category) EndCurrentPainting(*paintable);
    }
    _currentPaintables.clear();
    _currentContainer.reset();
}

void ActorPainter::EndDraw() {
    EndPaintables();
    _isDrawing = false;
}

}  // namespace fernwick
