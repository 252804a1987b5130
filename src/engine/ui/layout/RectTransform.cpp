/*
 * Turns anchors, pivot, position and size into the object's local position. Rectangles are worked
 * out on demand by walking up the parents, but positions are stored in the objects, so a new size,
 * pivot or anchor area has to place the object and the rectangles below it again. Place records
 * where it put the object, and AnchoredPosition compares against that record to notice a move made
 * from outside.
 */
#include "engine/ui/layout/RectTransform.h"

#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Describe(Schema<RectTransform>& schema) {
    schema.Field("anchor", &RectTransform::_anchor)
        .Field("anchors", &RectTransform::_anchors)
        .Field("pivot", &RectTransform::_pivot)
        .Field("position", &RectTransform::_anchoredPosition)
        .Field("size", &RectTransform::_sizeDelta);
}

Rect RectTransform::RectOf(const SceneObject& object) {
    if (const Ref<Canvas> canvas = object.GetComponent<Canvas>()) return canvas->LocalRect();
    if (const Ref<RectTransform> rect = object.GetComponent<RectTransform>()) return rect->LocalRect();
    return object.Parent() ? RectOf(*object.Parent()) : Rect{};
}

Rect RectTransform::LocalRect() const {
    const Vec2 size = Size();
    // The pivot is the origin: a width of 100 and a pivot of 0.25 give -25 to 75.
    return Rect::FromMinMax(-_pivot * size, (1.0f - _pivot) * size);
}

Vec2 RectTransform::Size() const { return AnchorRect().Size() + _sizeDelta; }

void RectTransform::SetSize(Vec2 size) { SetSizeDelta(size - AnchorRect().Size()); }

void RectTransform::SetSizeDelta(Vec2 sizeDelta) { Reshape(_sizeDelta, sizeDelta); }

void RectTransform::SetPivot(Vec2 pivot) { Reshape(_pivot, pivot); }

Vec2 RectTransform::AnchoredPosition() const {
    const Vec2 origin(Owner().LocalPosition());
    return !_placedAt || origin == *_placedAt ? _anchoredPosition : origin - AnchorRect().PointAt(_pivot);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    _anchoredPosition = position;
    // Without this, Place would take the position from an object that was moved meanwhile and drop
    // the new value.
    _placedAt.reset();
    Place();
}

void RectTransform::PlaceCorner(Vec2 corner) {
    // Corner 10, size 40 and pivot 0.5 put the pivot at 30; what remains after subtracting the
    // anchor point is the anchored position.
    SetAnchoredPosition(corner + _pivot * Size() - AnchorRect().PointAt(_pivot));
}

void RectTransform::SetAnchors(const Rect& fractions) {
    // Takes in an outside move while the old anchors still give its true offset.
    Place();
    _anchors = fractions;
    Place();
    PlaceChildren(Owner());
    MarkLayoutChanged();
}

Rect RectTransform::AnchorRect() const {
    const Rect parent = Owner().Parent() ? RectOf(*Owner().Parent()) : Rect{};
    return Rect::FromMinMax(parent.PointAt(Anchors().Min()), parent.PointAt(Anchors().Max()));
}

void RectTransform::Place() {
    // A canvas stands wherever its object does.
    if (GetComponent<Canvas>()) return;
    _anchoredPosition = AnchoredPosition();
    _placedAt = AnchorRect().PointAt(_pivot) + _anchoredPosition;
    const Vec3 position(*_placedAt, Owner().LocalPosition().z);
    if (position != Owner().LocalPosition()) Owner().SetLocalPosition(position);
}

void RectTransform::Reshape(Vec2& setting, Vec2 value) {
    if (Approximately(setting, value)) return;
    setting = value;
    Place();
    PlaceChildren(Owner());
    MarkLayoutChanged();
}

void RectTransform::PlaceChildren(const SceneObject& parent) {
    for (const SceneObject* child : parent.Children()) {
        if (const Ref<RectTransform> rect = child->GetComponent<RectTransform>()) rect->Place();
        // Descends through objects without a RectTransform too, since RectOf passes their parent's
        // rectangle on to whatever lies below.
        PlaceChildren(*child);
    }
}

}  // namespace engine
