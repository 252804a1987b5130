#pragma once

#include <limits>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/text/RichText.h"

namespace engine {

class Font;

enum class TextAlign { Left, Center, Right };

struct TextLayoutSettings {
    float size = 32.0f;                                       ///< Units to the em.
    float maxWidth = std::numeric_limits<float>::infinity();  ///< Units. Longer lines wrap.
    float lineSpacing = 1.25f;                                ///< Ems from one baseline to the next.
    float letterSpacing = 0.0f;                               ///< Ems added after every character.
    TextAlign align = TextAlign::Left;
};

/// Breaks characters into lines and places them, in a block whose top left corner is the origin, y up.
/// Capitals sit in the middle of their line, so that a centred label looks centred whatever the font's own metrics.
class TextLayout {
public:
    /// Ems: the side of the square that an inline sprite takes.
    static constexpr float SpriteSize = 1.2f;

    void Build(const Font& font, std::span<const RichCharacter> characters, const TextLayoutSettings& settings);

    /// Where each character's pen stands on its baseline.
    std::span<const Vec2> Origins() const { return _origins; }
    Vec2 Size() const { return _size; }
    int LineCount() const { return static_cast<int>(_lines.size()); }
    /// A word was wider than a whole line and had to be cut.
    bool HasBrokenWord() const { return _hasBrokenWord; }
    /// How far to the right the characters of the line that holds `index` stand while only the first `shown`
    /// characters of the text are drawn, for the part of the line that shows to keep the line's alignment: a centred
    /// line is typed out from its middle.
    float ShiftWhileTyping(size_t index, size_t shown) const;

private:
    struct Line {
        size_t first = 0;
        size_t end = 0;
        float width = 0.0f;  ///< Without trailing blanks.
    };

    Line FillLine(const Font& font, std::span<const RichCharacter> characters, const TextLayoutSettings& settings,
                  size_t first);
    void PlaceLines(const Font& font, std::span<const RichCharacter> characters, const TextLayoutSettings& settings);

    std::vector<Vec2> _origins;
    std::vector<float> _widthsSoFar;  ///< Of each character's line up to it, without blanks at the end.
    std::vector<Line> _lines;
    float _shareOfSlack = 0.0f;
    Vec2 _size;
    bool _hasBrokenWord = false;
};

}  // namespace engine
