#pragma once

#include "engine/ui/UiElement.h"
#include "engine/ui/layout/Anchor.h"

namespace engine {

/// Gives an object a rectangle that is anchored to its parent's, and keeps the object's origin at the pivot.
/// Moving the object itself works too: the anchored position follows.
class RectTransform final : public UiElement {
public:
    static void Describe(Schema<RectTransform>& schema);

    /// Any object's rectangle in its own space. Without a `RectTransform` it has its parent's.
    static Rect RectOf(const SceneObject& object);

    Rect LocalRect() const;
    Vec2 Size() const;
    /// The true size, whatever the anchors.
    void SetSize(Vec2 size);
    /// The size beyond that of the anchor area.
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 sizeDelta);

    /// From the anchor to the pivot.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    /// Puts the bottom left corner at a point of the parent's space.
    void PlaceCorner(Vec2 corner);

    Rect Anchors() const { return _anchors.value_or(AnchorArea(_anchor)); }
    void SetAnchors(const Rect& fractions);
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 pivot);

private:
    friend class CanvasTree;

    void Inject(Container&) override { Place(); }

    Rect AnchorRect() const;
    void Place();
    void Reshape(Vec2& setting, Vec2 value);
    static void PlaceChildren(const SceneObject& parent);

    Anchor _anchor = Anchor::Center;
    std::optional<Rect> _anchors;  ///< Fractions of the parent's rectangle, in place of `anchor`.
    Vec2 _pivot{0.5f};             ///< The fraction of the rectangle about which it turns and scales.
    Vec2 _anchoredPosition;        ///< Units.
    Vec2 _sizeDelta;               ///< Units; along a stretched axis a negative one leaves margins.

    std::optional<Vec2> _placedAt;
};

}  // namespace engine
