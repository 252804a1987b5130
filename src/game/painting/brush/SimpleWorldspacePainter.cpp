/*
 * Turns calls to Draw into strokes on the surfaces of one container at a time, through a private
 * clone of the paint material. Draw opens the container if it is not the current one, then writes
 * the brush and one segment into the clone, which the surfaces were given when their painting
 * began. LateUpdate closes the stroke once draws stop coming, and OnDisable closes it at once.
 */
#include "game/painting/brush/SimpleWorldspacePainter.h"

#include "game/painting/brush/BrushProperties.h"
#include "game/painting/core/TexturePainterRenderFeature.h"

namespace fernwick {

namespace {
// After a last draw in frame 10, frame 11 keeps the stroke and frame 12 ends it, so one frame
// without a physics step does not break it.
constexpr int FramesUntilStrokeEnds = 2;
}  // namespace

void SimpleWorldspacePainter::Describe(Schema<SimpleWorldspacePainter>& schema) {
    schema.Required("paintMaterial", &SimpleWorldspacePainter::_paintMaterial)
        .Field("color", &SimpleWorldspacePainter::_color)
        .Field("dirtyColor", &SimpleWorldspacePainter::_dirtyColor)
        .Field("brushHardness", &SimpleWorldspacePainter::_brushHardness)
        .Field("brushSegments", &SimpleWorldspacePainter::_brushSegments)
        .Field("brushSize", &SimpleWorldspacePainter::_brushSize)
        .Field("brushSegmentLengthLimit", &SimpleWorldspacePainter::_brushSegmentLengthLimit)
        .Field("paintAtGreaterThan", &SimpleWorldspacePainter::_paintAtGreaterThan)
        .Field("paintAtLessThan", &SimpleWorldspacePainter::_paintAtLessThan)
        .Field("category", &SimpleWorldspacePainter::_category);
}

void SimpleWorldspacePainter::Awake() {
    Painter::Awake();
    // Cloned so that the values written for this brush do not reach other users of the asset.
    _baseMaterial = _paintMaterial->Clone();
}

void SimpleWorldspacePainter::LateUpdate() {
    if (Time::FrameCount() - _lastDrawFrame >= FramesUntilStrokeEnds) EndDraw();
}

void SimpleWorldspacePainter::OnDisable() {
    EndDraw();
    Painter::OnDisable();
}

void SimpleWorldspacePainter::Draw(SceneObject& object, Vec3 position, float dynamicBrushSize) {
    if (const auto container = object.GetComponentInParent<IPaintableContainer>())
        Draw(*container, position, dynamicBrushSize);
}

void SimpleWorldspacePainter::Draw(IPaintableContainer& container, Vec3 position, float dynamicBrushSize) {
    if (!IsActiveAndEnabled()) return;
    if (container.IsPainted()) {
        // Every physics step while a tool is held on a finished stain: kept off the console, and left unformatted.
        Log::Write(LogLevel::Debug, "DRAW ON PAINTED RETURN");
        // Leaves before _lastDrawFrame is updated, so a tool held on a finished container lets its
        // open stroke run out.
        return;
    }
    // A slow frame holds several physics steps, and the material only one segment.
    if (_lastDrawFrame == Time::FrameCount()) TexturePainterRenderFeature::Instance().Flush(*this);
    _lastDrawFrame = Time::FrameCount();

    // Only the container is changed here. _lastWorldPos stays, so a stroke can cross from one
    // container to the next without a gap.
    if (!_currentContainer || *_currentContainer != &container) {
        EndContainer();
        BeginContainer(container);
    }
    WriteBrush(container.IsDirty(), dynamicBrushSize >= 0 ? dynamicBrushSize : _brushSize);
    WriteSegment(position);
    OnUpdatePaint(container);
}

void SimpleWorldspacePainter::BeginContainer(IPaintableContainer& container) {
    _currentContainer = Ref(container);
    for (const Ref<BasePaintable>& paintable : container.Paintables()) {
        const Ref<ITrackablePaintable> tracked = paintable.As<ITrackablePaintable>();
        if (!tracked || tracked->Category() != _category) continue;
        // A surface that this brush is already painting must not be begun a second time.
        if (!paintable->IsActiveAndEnabled() || IsPainting(*paintable)) continue;
        BeginPainting(*paintable, _baseMaterial);
        OnStartPaint(container);
    }
}

void SimpleWorldspacePainter::EndContainer() {
    // Tests the optional and not the reference in it, so a stroke still ends after its container
    // is gone. Clearing it first means that a listener of OnEndPaint that ends the stroke again
    // returns here.
    if (!std::exchange(_currentContainer, std::nullopt)) return;
    TexturePainterRenderFeature::Instance().EndPaintingOf(Id());
    OnEndPaint();
}

void SimpleWorldspacePainter::EndDraw() {
    // Forgotten so that the next stroke does not join up with the end of this one.
    _lastWorldPos.reset();
    EndContainer();
}

void SimpleWorldspacePainter::WriteBrush(bool dirty, float size) {
    _baseMaterial->SetFloat(BrushProperties::Hardness, _brushHardness);
    _baseMaterial->SetInt(BrushProperties::Segments, _brushSegments);
    _baseMaterial->SetFloat(BrushProperties::GreaterThan, _paintAtGreaterThan);
    _baseMaterial->SetFloat(BrushProperties::LessThan, _paintAtLessThan);
    _baseMaterial->SetFloat(BrushProperties::Opacity, 1);
    _baseMaterial->SetColor(BrushProperties::Color, dirty ? _dirtyColor : _color);
    _baseMaterial->SetFloat(BrushProperties::Size, size);
}

void SimpleWorldspacePainter::WriteSegment(Vec3 position) {
    // With a limit of 0.1, a point 0.08 away is joined to the last; one 0.15 away gets the same
    // position for both ends and makes a single dab.
    const bool joined = _lastWorldPos && Distance(position, *_lastWorldPos) <= _brushSegmentLengthLimit;
    _baseMaterial->SetVector(BrushProperties::WorldPos, {position, 0});
    _baseMaterial->SetVector(BrushProperties::WorldPosPrev, {joined ? *_lastWorldPos : position, 0});
    _lastWorldPos = position;
}

}  // namespace fernwick
