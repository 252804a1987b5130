/*
 * Turns an image into shapes or textured quads, which it adds to the canvas's geometry from back
 * to front. The fill decides the route: a whole image is drawn straight away, a radial one in
 * sectors between cuts, a sprite behind a mask, and a plain shape in a shortened rectangle. With a
 * sprite set, the quads come in up to nine slices; otherwise they are rounded rectangles. Cuts
 * stay in force in the shared geometry until they are dropped, so each method that pushes some
 * goes back to the count it found.
 */
#include "engine/ui/Image.h"

#include "engine/ui/draw/UiAtlases.h"

namespace engine {
namespace {

// Multiplies the colour at the body's end. Its alpha of 1 leaves the opacity as it is.
constexpr Color LipShade{0.5f, 0.42f, 0.6f, 1.0f};

Rect Shifted(const Rect& rect, Vec2 offset) { return Rect::FromMinMax(rect.Min() + offset, rect.Max() + offset); }

/// The four lines between which a span is cut into three. The ends shrink when they would overlap.
std::array<Vec2, 4> SliceLines(const Rect& rect, Vec2 low, Vec2 high) {
    // Ends of 30 and 30 in a span of 40 shrink by 40 / 60 to 20 each, which leaves no middle. The
    // tiny lower bound avoids a division by zero where nothing is sliced.
    const Vec2 shrink = Min(rect.Size() / Max(low + high, Vec2(1e-6f)), Vec2(1.0f));
    return {rect.Min(), rect.Min() + low * shrink, rect.Max() - high * shrink, rect.Max()};
}

}  // namespace

void Image::Describe(Schema<Image>& schema) {
    schema.Extends<Graphic>()
        .Field("sprite", &Image::_sprite)
        .Field("preserveAspect", &Image::_preserveAspect)
        .Field("slices", &Image::_slices)
        .Field("radius", &Image::_radius)
        .Field("border", &Image::_border)
        .Field("bodyOpacity", &Image::_bodyOpacity)
        .Field("lip", &Image::_lip)
        .Field("gradient", &Image::_gradient)
        .Field("horizontalGradient", &Image::_horizontalGradient)
        .Field("shadow", &Image::_shadow)
        .Field("fillOrigin", &Image::_fillOrigin)
        .Field("fillAmount", &Image::_fillAmount)
        .Method("SetFillAmount", &Image::SetFillAmount);
}

void Image::Draw(CanvasGeometry& geometry, UiAtlases& atlases, const Rect& rect) {
    // An empty image draws nothing at all, not even its shadow. Only SetFillAmount clamps, so both
    // tests also take values beyond 0..1.
    if (_fillAmount <= 0.0f) return;
    if (_fillAmount >= 1.0f) return DrawWhole(geometry, atlases, rect);

    if (_fillOrigin == FillOrigin::Radial) {
        // Two straight cuts can leave at most half a turn.
        DrawSector(geometry, atlases, rect, 0.0f, Min(_fillAmount, 0.5f));
        // At 0.75 the first sector covers 0 to 0.5 and this one 0.5 to 0.75. Each draws the whole
        // image again under its own cuts.
        if (_fillAmount > 0.5f) DrawSector(geometry, atlases, rect, 0.5f, _fillAmount);
    } else if (_sprite) {
        const size_t cuts = geometry.CutCount();
        // Measured on the sprite's own area, so that margins left by its proportions do not count
        // as filled. The shadow is cut along with it.
        geometry.PushMask(FilledPart(SpriteRect(rect)));
        DrawSprite(geometry, atlases, rect);
        geometry.DropCuts(cuts);
    } else {
        // Shortened rather than cut, so that a bar keeps its round end.
        DrawShape(geometry, FilledPart(rect));
    }
}

// Turns run clockwise from the top. The rim points lie just one unit from the centre, which is
// enough because a cut is an endless line and only its direction matters.
void Image::DrawSector(CanvasGeometry& geometry, UiAtlases& atlases, const Rect& rect, float from, float to) const {
    const auto rim = [&](float turns) { return rect.Center() + Rotated({0.0f, 1.0f}, -360.0f * turns); };
    const size_t cuts = geometry.CutCount();
    // A cut keeps what lies to the left of its direction, so the order of the points matters. For
    // 0 to 0.25, going down to the centre keeps the right half, and going out to the right keeps
    // the upper half of that.
    geometry.PushCut(rim(from), rect.Center());
    geometry.PushCut(rect.Center(), rim(to));
    DrawWhole(geometry, atlases, rect);
    geometry.DropCuts(cuts);
}

void Image::DrawWhole(CanvasGeometry& geometry, UiAtlases& atlases, const Rect& rect) const {
    if (_sprite) return DrawSprite(geometry, atlases, rect);
    DrawShape(geometry, rect);
}

void Image::DrawShape(CanvasGeometry& geometry, const Rect& rect) const {
    const Color shadow = Faded(_shadow.color);
    // The radius grows with the spread, so the shadow's edge runs parallel to the shape's: 8 with
    // a spread of 2 becomes 10. A clear shadow is dropped by AddQuad.
    geometry.AddShape(Shifted(rect, _shadow.offset).Padded(_shadow.spread),
                      {.start = shadow, .end = shadow, .radius = _radius + _shadow.spread, .blur = _shadow.blur});

    Paint body = BodyPaint();
    body.radius = _radius;
    if (_lip > 0.0f) {
        // Taken from the body's end colour, which already holds the shade and the body's opacity.
        const Color lip = body.end * LipShade;
        geometry.AddShape(Shifted(rect, {0.0f, -_lip}), {.start = lip, .end = lip, .radius = _radius});
    }
    // AddQuad keeps a quad whose border has any alpha, so a border colour without a width would
    // keep an otherwise clear body from being skipped.
    if (_border.width > 0.0f) {
        body.border = Faded(_border.color);
        body.borderWidth = _border.width;
    }
    geometry.AddShape(rect, body);
}

// Needs a sprite, which the callers check. Radius, border, lip and blur play no part here.
void Image::DrawSprite(CanvasGeometry& geometry, UiAtlases& atlases, const Rect& rect) const {
    const UiAtlases::Picture picture = atlases.Find(*_sprite);
    const Rect area = SpriteRect(rect);
    const Color shadow = Faded(_shadow.color);
    DrawSlices(geometry, Shifted(area, _shadow.offset).Padded(_shadow.spread), picture.uv,
               picture.Painted({.start = shadow, .end = shadow}));
    DrawSlices(geometry, area, picture.uv, picture.Painted(BodyPaint()));
}

void Image::DrawSlices(CanvasGeometry& geometry, const Rect& rect, const Rect& uv, const Paint& paint) const {
    const Vec2 low(_slices.x, _slices.y);
    const Vec2 high(_slices.z, _slices.w);
    // Slices are in the sprite's pixels, which count as units on the canvas, while the picture
    // needs them as fractions of its atlas.
    const Vec2 uvPerPixel = uv.Size() / _sprite->Size();
    const auto lines = SliceLines(rect, low, high);
    const auto uvLines = SliceLines(uv, low * uvPerPixel, high * uvPerPixel);
    // The gradient spans the whole rectangle and not each piece, or it would start again in every
    // slice.
    const auto colorAt = [&](Vec2 point) {
        const Vec2 fraction = rect.FractionAt(point);
        return Lerp(paint.start, paint.end, paint.horizontal ? fraction.x : 1.0f - fraction.y);
    };

    Paint piece = paint;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto cell = [&](const std::array<Vec2, 4>& at) {
                return Rect::FromMinMax({at[column].x, at[row].y}, {at[column + 1].x, at[row + 1].y});
            };
            // Top left and bottom right differ on both axes, so these two corners serve either
            // direction. In a rectangle 90 high with a top slice of 30, the top row runs from 0 to
            // 1/3 of the gradient.
            piece.start = colorAt(cell(lines).PointAt({0, 1}));
            piece.end = colorAt(cell(lines).PointAt({1, 0}));
            geometry.AddQuad(cell(lines), cell(uvLines), piece);
        }
    }
}

Paint Image::BodyPaint() const {
    const Color opacity = Color::White.WithAlpha(_bodyOpacity);
    // An own end colour fades with the image too: its alpha of 0.8 in an image of alpha 0.5 gives
    // 0.4.
    const Color end = _gradient ? Faded(*_gradient) : GetColor();
    return {.start = GetColor() * opacity, .end = end * Shade() * opacity, .horizontal = _horizontalGradient};
}

Rect Image::SpriteRect(const Rect& rect) const {
    // A sliced sprite is meant to stretch between its fixed edges, so it takes the full rectangle.
    if (!_preserveAspect || _slices != Vec4(0.0f)) return rect;
    const Vec2 zoom = rect.Size() / _sprite->Size();
    // A 50 by 50 sprite in 200 by 100 could grow 4 or 2 times. The smaller factor makes it 100 by
    // 100, centred.
    return Rect::FromCenterSize(rect.Center(), _sprite->Size() * Min(zoom.x, zoom.y));
}

// For the straight fills only, as Draw handles Radial before. A quarter filled from Left spans 0
// to 0.25 across; from Top it spans 0.75 to 1 in height, since y points up.
Rect Image::FilledPart(const Rect& rect) const {
    const int axis = _fillOrigin == FillOrigin::Left || _fillOrigin == FillOrigin::Right ? 0 : 1;
    Vec2 from(0.0f);
    Vec2 to(1.0f);
    if (_fillOrigin == FillOrigin::Left || _fillOrigin == FillOrigin::Bottom) {
        to[axis] = _fillAmount;
    } else {
        from[axis] = 1.0f - _fillAmount;
    }
    return Rect::FromMinMax(rect.PointAt(from), rect.PointAt(to));
}

}  // namespace engine
