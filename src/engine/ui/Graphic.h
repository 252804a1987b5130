#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/ui/UiElement.h"

namespace engine {

class CanvasGeometry;
class UiAtlases;

/// A soft copy of a graphic behind it; a glow, when it is bright and not offset.
struct UiShadow {
    static void Describe(Schema<UiShadow>& schema);

    Color color = Color::Clear;
    Vec2 offset;
    float blur = 0.0f;    ///< Width of the soft edge.
    float spread = 0.0f;  ///< By how much it is larger on each side.
};

/// A line around a graphic.
struct UiStroke {
    static void Describe(Schema<UiStroke>& schema);

    Color color = Color::Black;
    float width = 0.0f;
};

/// Something that fills its object's rectangle on a canvas. Graphics are drawn in hierarchy order, parents first.
class Graphic : public UiElement {
public:
    static void Describe(Schema<Graphic>& schema);

    Color GetColor() const { return _color; }
    void SetColor(Color color) { ChangeLook(_color, color); }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { SetColor(_color.WithAlpha(alpha)); }

    bool IsRaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

protected:
    friend class CanvasTree;

    virtual void Draw(CanvasGeometry& geometry, UiAtlases& atlases, const Rect& rect) = 0;

    /// A border, outline or shadow keeps its own colour, but fades with the graphic.
    Color Faded(Color color) const { return color.WithAlpha(color.a * _color.a); }
    Color Shade() const { return _shade; }

private:
    Color _color;
    Color _shade;                  ///< Multiplies the colour towards the bottom.
    bool _raycastTarget = false;   ///< Pointers stop here, even while it is invisible.
    float _raycastPadding = 0.0f;  ///< Units by which it is larger to a pointer on each side.
};

}  // namespace engine
