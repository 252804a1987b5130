/*
 * Breaks text into lines and gives each character a pen position. Build calls FillLine until the
 * characters are used up, which sets positions relative to the line's start, and PlaceLines then
 * shifts whole lines into the block. That order matters, because alignment needs the width of the
 * widest line.
 */
#include "engine/ui/text/TextLayout.h"

#include "engine/ui/text/Font.h"

namespace engine {
namespace {

/// Lets a text fit a rectangle that was sized to its own preferred width.
constexpr float WidthTolerance = 0.01f;

float AdvanceOf(const Font& font, const RichCharacter& character) {
    return character.sprite == RichCharacter::NoSprite ? font.Advance(character.code) : TextLayout::SpriteSize;
}

float ShareOfSlack(TextAlign align) {
    return align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? 0.5f : 1.0f;
}

}  // namespace

void TextLayout::Build(const Font& font, std::span<const RichCharacter> characters,
                       const TextLayoutSettings& settings) {
    _origins.assign(characters.size(), Vec2(0.0f));
    _widthsSoFar.assign(characters.size(), 0.0f);
    _shareOfSlack = ShareOfSlack(settings.align);
    _lines.clear();
    _size = Vec2(0.0f);
    _hasBrokenWord = false;

    // Ends because FillLine takes at least one character per call. An empty text has no lines, and
    // a newline at the very end adds none.
    for (size_t first = 0; first < characters.size(); first = _lines.back().end) {
        _lines.push_back(FillLine(font, characters, settings, first));
        _size.x = std::max(_size.x, _lines.back().width);
    }
    PlaceLines(font, characters, settings);
}

TextLayout::Line TextLayout::FillLine(const Font& font, std::span<const RichCharacter> characters,
                                      const TextLayoutSettings& settings, size_t first) {
    std::optional<Line> upToLastBreak;
    float pen = 0.0f;
    float width = 0.0f;
    for (size_t index = first; index < characters.size(); ++index) {
        const RichCharacter& character = characters[index];
        // The newline belongs to the line it ends, so the next line starts behind it.
        if (character.code == U'\n') {
            _widthsSoFar[index] = width;
            return {first, index + 1, width};
        }

        const float size = settings.size * character.scale;
        if (index > first) pen += font.Kerning(characters[index - 1].code, character.code) * size;
        _origins[index].x = pen;
        const float right = pen + AdvanceOf(font, character) * size;
        pen = right + settings.letterSpacing * size;

        if (character.code != U' ') {
            // Blanks are never tested, so they may hang over the edge. The first character is
            // accepted however wide it is, or the line would stay empty.
            if (right > settings.maxWidth + WidthTolerance && index > first) {
                _hasBrokenWord |= !upToLastBreak;
                // Goes back to the last blank or hyphen; the characters after it are measured
                // again on the next line, which overwrites their entries. With no such place, the
                // word is cut here.
                return upToLastBreak.value_or(Line{first, index, width});
            }
            // Taken before letter spacing, so the gap after the last character does not count.
            width = right;
        }
        _widthsSoFar[index] = width;
        if (character.code == U' ' || character.code == U'-') upToLastBreak = Line{first, index + 1, width};
    }
    return {first, characters.size(), width};
}

void TextLayout::PlaceLines(const Font& font, std::span<const RichCharacter> characters,
                            const TextLayoutSettings& settings) {
    for (const Line& line : _lines) {
        const auto onLine = characters.subspan(line.first, line.end - line.first);
        // The largest character sets the height of the whole line.
        const float size = settings.size * std::ranges::max(onLine, {}, &RichCharacter::scale).scale;
        const float height = size * settings.lineSpacing;
        // With size 32, spacing 1.25 and capitals of 0.7 em, the line is 40 high and its baseline
        // lies 31.2 below the top, so capitals span 8.8 to 31.2, around the middle at 20.
        const Vec2 start((_size.x - line.width) * ShareOfSlack(settings.align),
                         -_size.y - (height + font.CapHeight() * size) / 2.0f);
        for (size_t index = line.first; index < line.end; ++index) _origins[index] += start;
        _size.y += height;
    }
}

float TextLayout::ShiftWhileTyping(size_t index, size_t shown) const {
    // Finds the first line that starts after the index; the one before it holds the character.
    const auto line = std::ranges::upper_bound(_lines, index, {}, &Line::first);
    if (line == _lines.begin() || shown >= std::prev(line)->end) return 0.0f;
    const Line& typed = *std::prev(line);
    const float width = shown > typed.first ? _widthsSoFar[shown - 1] : 0.0f;
    return (typed.width - width) * _shareOfSlack;
}

}  // namespace engine
