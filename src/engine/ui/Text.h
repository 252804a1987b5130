#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/text/TextLayout.h"

namespace engine {

class Font;
class Sprite;
struct Paint;

enum class VerticalAlign { Top, Middle, Bottom };

/// UTF-8 text with the tags of `ParseRichText`, sharp at any size.
class Text final : public Graphic {
public:
    static constexpr int AllCharacters = std::numeric_limits<int>::max();

    static void Describe(Schema<Text>& schema);

    const std::string& GetText() const { return _text; }
    /// Costs nothing when it is the same text.
    void SetText(std::string_view text);
    float Size() const { return _size; }
    void SetSize(float size);

    /// Without the tags; an inline sprite counts as one.
    int CharacterCount() const { return static_cast<int>(Characters().size()); }
    int VisibleCharacters() const { return _visibleCharacters; }
    /// The hidden ones keep their room, so that a text can be typed out without its lines changing; the part of each
    /// line that shows keeps the line's alignment, so that a centred text grows from the middle.
    void SetVisibleCharacters(int count) { ChangeLook(_visibleCharacters, count); }

    /// The rectangle, padding included, that the text takes at full size when it is wrapped to this width.
    Vec2 PreferredSize(float maxWidth = Infinity) const;
    float PreferredWidth() const { return PreferredSize().x; }
    /// The size at which it is shown in its present rectangle.
    float FittedFontSize() const;

private:
    void Arrange() override;
    void Draw(CanvasGeometry& geometry, UiAtlases& atlases, const Rect& rect) override;
    /// With `ownColors`, glyphs take the text's colours in place of the paint's, and the sprites are drawn too.
    void DrawLayer(CanvasGeometry& geometry, UiAtlases& atlases, Vec2 corner, Paint paint, bool ownColors) const;
    void DrawSprite(CanvasGeometry& geometry, UiAtlases& atlases, int index, Vec2 pen, float size) const;

    const Asset<Font>& GetFont() const;
    std::span<const RichCharacter> Characters() const;
    TextLayoutSettings LayoutSettings(float size, float width) const;
    void LayOut(Vec2 room) const;
    void Invalidate();

    std::string _text;
    mutable Asset<Font> _font;      ///< The display font, unless another is named.
    float _size = 32.0f;            ///< Units to the em.
    std::optional<float> _minSize;  ///< With this it shrinks, as far as this, to fit its rectangle.
    bool _wrap = true;
    TextAlign _align = TextAlign::Center;
    VerticalAlign _verticalAlign = VerticalAlign::Middle;
    Vec2 _padding;                        ///< Units kept free at the sides, and at the top and bottom.
    float _lineSpacing = 1.25f;           ///< Ems.
    float _letterSpacing = 0.0f;          ///< Ems.
    SizeFit _resize = SizeFit::None;      ///< Wraps its rectangle around the text.
    UiStroke _outline;                    ///< Ems, up to about 0.16.
    UiShadow _shadow;                     ///< Ems.
    std::vector<Asset<Sprite>> _sprites;  ///< For `<sprite=N>`.

    int _visibleCharacters = AllCharacters;
    mutable std::vector<RichCharacter> _characters;
    mutable bool _isParsed = false;
    mutable TextLayout _layout;
    mutable std::optional<Vec2> _laidOutFor;
    mutable float _fittedSize = 0.0f;
};

}  // namespace engine
