/*
 * Sends each ray hit either to dipping, when the collider belongs to a bucket's paint, or to
 * drawing on the surface. Events announce the start, each successful draw and the end of painting.
 * Stopping also forgets the dipped area and the head position, so the next use starts afresh.
 */
#include "game/painting/roller/PaintBrush.h"

#include "engine/physics/Collider.h"
#include "game/core/utilities/HierarchyUtilities.h"
#include "game/painting/roller/PaintBrushVarnish.h"
#include "game/painting/roller/PaintBucketColorArea.h"

namespace fernwick {

void PaintBrush::Describe(Schema<PaintBrush>& schema) { schema.Extends<CameraRayPaintLogic>(); }

void PaintBrush::Awake() { _varnish = GetComponent<PaintBrushVarnish>(); }

void PaintBrush::Paint() {
    CameraRayPaintLogic::Paint();
    OnStartPaint();
}

void PaintBrush::StopPainting() {
    CameraRayPaintLogic::StopPainting();
    _dippedArea = {};
    _lastHeadPosition.reset();
    OnEndPaint();
}

void PaintBrush::OnRayHit(const RaycastHit& hit) {
    const Vec3 head = Owner().Position();
    // The first hit of a use has no earlier position to compare with, so its velocity is zero.
    const Vec3 velocity = _lastHeadPosition ? (head - *_lastHeadPosition) / Time::FixedStep : Vec3(0);
    _lastHeadPosition = head;

    const Ref<PaintBucketColorArea> area =
        Utilities::TryGetComponentInParent<PaintBucketColorArea>(hit.collider->Owner());
    if (area && area != _dippedArea && _varnish) PaintBrushVarnish::OnWaterEnter(*_varnish, hit, *area, velocity);
    // Stored as null off the paint too, so that leaving a bucket and coming back dips again.
    _dippedArea = area;
    if (area || !_varnish || !_varnish->OpacityInitialized()) return;
    if (DrawAt(hit)) OnUpdatePaint();
}

}  // namespace fernwick
