/*
 * Paints by casting a ray forward at each fixed step and stroking whatever paintable it hits. A
 * change of target ends the old painting before the new one begins, and beginning makes the
 * material that Stroke then writes to, so Begin must come first.
 */
#include "game/painting/examples/TestBrush.h"

#include "engine/physics/Collider.h"
#include "game/painting/brush/BrushProperties.h"

namespace fernwick {

void TestBrush::Describe(Schema<TestBrush>& schema) {
    schema.Required("paintMaterial", &TestBrush::_paintMaterial)
        .Required("targetLayers", &TestBrush::_targetLayers)
        .Required("drawDistance", &TestBrush::_drawDistance)
        .Field("color", &TestBrush::_color)
        .Field("brushSize", &TestBrush::_brushSize)
        .Field("brushHardness", &TestBrush::_brushHardness)
        .Field("brushSegments", &TestBrush::_brushSegments)
        .Field("brushSegmentLengthLimit", &TestBrush::_brushSegmentLengthLimit);
}

void TestBrush::FixedUpdate() {
    const auto hit = Physics::Raycast({Owner().Position(), Owner().Forward()}, _drawDistance, _targetLayers);
    const Ref<BasePaintable> target = hit ? hit->collider->GetComponent<BasePaintable>() : nullptr;
    // Painting may have ended already, as when the surface was disabled; ending it again would
    // repeat the notices.
    if (_paintable && _paintable != target && IsPainting(*_paintable)) EndCurrentPainting(*_paintable);
    _paintable = target;
    if (!target) return;
    if (!IsPainting(*target)) Begin(*target);
    // The point is kept in the surface's own space, so the previous one stays in place on a
    // surface that moves between steps.
    Stroke({hit->textureCoord, target->Owner().InverseTransformPoint(hit->point)});
}

void TestBrush::Begin(BasePaintable& paintable) {
    _material = _paintMaterial->Clone();
    _material->SetColor(BrushProperties::Color, _color);
    _material->SetFloat(BrushProperties::Size, _brushSize);
    _material->SetFloat(BrushProperties::Hardness, _brushHardness);
    _material->SetInt(BrushProperties::Segments, _brushSegments);
    _material->SetFloat(BrushProperties::Opacity, 1);
    // Keeps the first spot from being joined to a stroke on another surface.
    _previous.reset();
    BeginPainting(paintable, _material);
}

void TestBrush::Stroke(const Point& point) {
    // With a limit of 0.1, going from u 0.20 to 0.25 joins the points, while a jump on to 0.60
    // starts afresh: both ends are then the new point, which makes a single spot.
    const bool joined = _previous && Distance(point.uv, _previous->uv) <= _brushSegmentLengthLimit;
    const Point from = joined ? *_previous : point;
    _material->SetVector(BrushProperties::UVPos, {point.uv, from.uv});
    _material->SetVector(BrushProperties::WorldPos, {point.local, 0});
    _material->SetVector(BrushProperties::WorldPosPrev, {from.local, 0});
    _previous = point;
}

}  // namespace fernwick
