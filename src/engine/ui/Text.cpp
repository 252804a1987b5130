/*
 * Parses and lays out text only when something asks for it, then draws it as layers of distance
 * field glyphs. Draw has LayOut find the largest size that fits, places the result in the
 * rectangle, and runs DrawLayer over it for the shadow, the outline and the text itself. The
 * parsed characters, the layout and the fitted size are caches that const methods refill. SetText
 * and SetSize drop the layout through Invalidate, as LayOut itself compares nothing but the room.
 */
#include "engine/ui/Text.h"

#include "engine/ui/draw/Sprite.h"
#include "engine/ui/draw/UiAtlases.h"
#include "engine/ui/text/Font.h"

namespace engine {
namespace {

// Each try is 6% smaller than the last: 32, then 30.08, and so on.
constexpr float ShrinkStep = 0.94f;
/// Units. Keeps rounding from shrinking a text that fits exactly.
constexpr float FitTolerance = 0.05f;

/// Texels by which glyphs are fattened, kept inside the distance field together with the blur.
float Growth(float ems, float blur = 0.0f) {
    return Min(ems * Font::FieldEmSize, DistanceField::Spread - 1.0f - blur / 2.0f);
}

}  // namespace

void Text::Describe(Schema<Text>& schema) {
    schema.Extends<Graphic>()
        .Field("text", &Text::_text)
        .Field("font", &Text::_font)
        .Field("size", &Text::_size)
        .Field("minSize", &Text::_minSize)
        .Field("wrap", &Text::_wrap)
        .Field("align", &Text::_align)
        .Field("verticalAlign", &Text::_verticalAlign)
        .Field("padding", &Text::_padding)
        .Field("lineSpacing", &Text::_lineSpacing)
        .Field("letterSpacing", &Text::_letterSpacing)
        .Field("resize", &Text::_resize)
        .Field("outline", &Text::_outline)
        .Field("shadow", &Text::_shadow)
        .Field("sprites", &Text::_sprites);
}

void Text::SetText(std::string_view text) {
    if (text == _text) return;
    _text = text;
    // The characters are parsed again when they are next asked for, so several changes in a row
    // cost one parse.
    _isParsed = false;
    Invalidate();
}

void Text::SetSize(float size) {
    if (std::exchange(_size, size) != size) Invalidate();
}

Vec2 Text::PreferredSize(float maxWidth) const {
    // The layout is borrowed for another width and size. Without this reset, LayOut would take it
    // for the one that it built for the same room.
    _laidOutFor.reset();
    _layout.Build(*GetFont(), Characters(), LayoutSettings(_size, maxWidth - 2.0f * _padding.x));
    return _layout.Size() + 2.0f * _padding;
}

float Text::FittedFontSize() const {
    // Takes the room as Draw does, so that drawing in the same rectangle can use this layout
    // again.
    LayOut(RectTransform::RectOf(Owner()).Size() - 2.0f * _padding);
    return _fittedSize;
}

void Text::Arrange() {
    if (_resize == SizeFit::None) return;
    if (const Ref<RectTransform> rect = GetComponent<RectTransform>()) {
        // For Height alone the present width stays and the text wraps to it. Otherwise the width
        // is unbounded, and lines end only where the text breaks them.
        const Vec2 wanted = PreferredSize(_resize == SizeFit::Height ? rect->Size().x : Infinity);
        rect->SetSize(FittedSize(rect->Size(), wanted, _resize));
    }
}

void Text::Draw(CanvasGeometry& geometry, UiAtlases& atlases, const Rect& rect) {
    const Vec2 room = rect.Size() - 2.0f * _padding;
    // Comes before the layout's size and the fitted size are read below, since it sets both.
    LayOut(room);
    const Vec2 share(static_cast<float>(_align) / 2.0f, static_cast<float>(_verticalAlign) / 2.0f);
    // The top left corner of the text. With 100 units of room, 40 of text and Middle, half of the
    // spare 60 puts it 30 below the padding; y is negated because it points up.
    const Vec2 corner = rect.PointAt({0, 1}) + (_padding + (room - _layout.Size()) * share) * Vec2(1, -1);

    // Layer by layer, or each glyph's outline would cut into its neighbour.
    const auto drawBacking = [&](Color color, Vec2 offset, float grow, float blurEms) {
        const float blur = Min(blurEms * Font::FieldEmSize, DistanceField::Spread);
        const Paint paint{
            .start = color, .end = color, .radius = Growth(GetFont()->Weight() + grow, blur), .blur = blur};
        // Offsets are in ems, so they follow the fitted size. A clear layer is skipped before any
        // glyph is looked up.
        if (color.a > 0.0f) DrawLayer(geometry, atlases, corner + offset * _fittedSize, paint, false);
    };
    // The shadow is that of the outlined text, so it grows by the outline's width as well.
    drawBacking(Faded(_shadow.color), _shadow.offset, _outline.width + _shadow.spread, _shadow.blur);
    if (_outline.width > 0.0f) drawBacking(Faded(_outline.color), Vec2(0.0f), _outline.width, 0.0f);
    DrawLayer(geometry, atlases, corner, {.radius = Growth(GetFont()->Weight())}, true);
}

void Text::DrawLayer(CanvasGeometry& geometry, UiAtlases& atlases, Vec2 corner, Paint paint, bool ownColors) const {
    paint.kind = PaintKind::Glyph;
    // AllCharacters is the largest int, so the minimum is then the full count. With zero or less
    // the loop does not run.
    const int shown = Min(CharacterCount(), _visibleCharacters);
    for (int index = 0; index < shown; ++index) {
        const RichCharacter& character = _characters[index];
        const Vec2 pen = corner + _layout.Origins()[index] + Vec2(_layout.ShiftWhileTyping(index, shown), 0.0f);
        const float size = _fittedSize * character.scale;
        // Inline sprites appear in the text's own layer only, without outline or shadow.
        if (character.sprite != RichCharacter::NoSprite) {
            if (ownColors) DrawSprite(geometry, atlases, character.sprite, pen, size);
            continue;
        }

        const UiAtlases::Glyph& glyph = atlases.Find(GetFont(), character.code);
        if (ownColors) {
            const Color color = character.color ? Faded(*character.color) : GetColor();
            // The shade spans the capitals, so that it lies level across glyphs of any height.
            const auto shaded = [&](float y) {
                // The baseline gets the full shade and the capitals' top the plain colour. Parts
                // below the baseline have a negative y and go past the shade, hence no clamping.
                return LerpUnclamped(color * Shade(), color, y / GetFont()->CapHeight());
            };
            // A paint starts at the top of its quad, so the glyph's upper edge comes first.
            paint.start = shaded(glyph.quad.Max().y);
            paint.end = shaded(glyph.quad.Min().y);
        }
        geometry.AddQuad(Rect::FromMinMax(pen + glyph.quad.Min() * size, pen + glyph.quad.Max() * size), glyph.uv,
                         paint);
    }
}

void Text::DrawSprite(CanvasGeometry& geometry, UiAtlases& atlases, int index, Vec2 pen, float size) const {
    // The index comes from the text's tags, so it may name no sprite. Nothing is drawn then, but
    // its room in the line stays.
    if (index < 0 || index >= std::ssize(_sprites) || !_sprites[index]) return;
    const UiAtlases::Picture picture = atlases.Find(*_sprites[index]);
    // Centred on half the height of the capitals, not on the line. White keeps the picture's own
    // colours and takes only the text's alpha.
    const Vec2 center = pen + Vec2(TextLayout::SpriteSize, GetFont()->CapHeight()) * size / 2.0f;
    const Color color = Faded(Color::White);
    geometry.AddQuad(Rect::FromCenterSize(center, Vec2(TextLayout::SpriteSize * size)), picture.uv,
                     picture.Painted({.start = color, .end = color}));
}

const Asset<Font>& Text::GetFont() const {
    // Loaded on first use and kept, so a text with a font of its own never asks for the default.
    if (!_font) _font = Assets::Load<Font>(Font::DefaultAddress);
    return _font;
}

std::span<const RichCharacter> Text::Characters() const {
    // The span returned below views the stored characters, so it must not be held across the next
    // parse.
    if (!std::exchange(_isParsed, true)) ParseRichText(_text, _characters);
    return _characters;
}

TextLayoutSettings Text::LayoutSettings(float size, float width) const {
    // Without wrapping the lines have no limit here. LayOut still compares their width with the
    // room and shrinks them if it may.
    return {size, _wrap ? width : Infinity, _lineSpacing, _letterSpacing, _align};
}

void Text::LayOut(Vec2 room) const {
    if (std::exchange(_laidOutFor, room) == room) return;

    // Without a minimum this equals the full size, so there is just one try. The hundredth keeps a
    // minimum of zero from shrinking the text almost without end.
    const float smallest = Max(_minSize.value_or(_size), _size / 100.0f);
    // With a size of 32 and a minimum of 30 the tries are 32, 30.08 and 30.
    for (_fittedSize = _size;; _fittedSize = Max(_fittedSize * ShrinkStep, smallest)) {
        _layout.Build(*GetFont(), Characters(), LayoutSettings(_fittedSize, room.x));
        const Vec2 excess = _layout.Size() - room;
        const bool fits = Max(excess.x, excess.y) <= FitTolerance && !_layout.HasBrokenWord();
        // At the smallest size the layout stands even if it overflows. A minimum above the size
        // also ends here, at the first try.
        if (fits || !(_fittedSize > smallest)) return;
    }
}

void Text::Invalidate() {
    _laidOutFor.reset();
    // A text that sizes its own rectangle may change it, so Arrange has to run again; otherwise
    // drawing again is enough.
    if (_resize == SizeFit::None) return MarkLookChanged();
    MarkLayoutChanged();
}

}  // namespace engine
