/*
 * Turns marked-up UTF-8 into a flat list of characters that each carry their own colour, scale and
 * sprite. The parser tries a tag at each '<' and otherwise decodes one code point; opening tags
 * push onto a stack of colours or scales, closing tags pop it, and Append stamps the top of both
 * onto the new character.
 */
#include "engine/ui/text/RichText.h"

#include "engine/base/Strings.h"

namespace engine {
namespace {

constexpr char32_t Replacement = U'\uFFFD';
constexpr char32_t ObjectPlaceholder = U'\uFFFC';

constexpr std::pair<std::string_view, std::string_view> NamedColors[] = {
    {"black", "#000000"},  {"blue", "#4d9fff"}, {"green", "#4ce07a"}, {"orange", "#ff9f2e"},
    {"purple", "#b06bff"}, {"red", "#ff4d5e"},  {"white", "#ffffff"}, {"yellow", "#ffe14d"},
};

// Removes one character from the front of the text, which must not be empty. The euro sign, E2 82
// AC, has three leading ones, so 2 is kept from the first byte and six bits from each of the
// others: 0x20AC.
char32_t TakeCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    // One leading one marks a continuation byte without a start, and more than four fit no UTF-8
    // sequence.
    if (length == 1 || length > 4) return Replacement;

    char32_t code = lead & (0x7F >> length);
    for (int byte = 1; byte < length; ++byte) {
        // The byte that breaks the sequence is left in the text, so a valid character right after
        // the damage survives.
        if (text.empty() || (text.front() & 0xC0) != 0x80) return Replacement;
        code = code << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    return code;
}

std::optional<Color> ParseColor(std::string_view value) {
    for (const auto& [name, hex] : NamedColors) {
        // A name is swapped for its hex form, so both kinds of value take the same path below.
        if (value == name) value = hex;
    }
    return value.starts_with('#') ? Color::FromHex(value) : std::nullopt;
}

class Parser {
public:
    explicit Parser(std::vector<RichCharacter>& characters) : _characters(characters) {}

    void Parse(std::string_view text) {
        while (!text.empty()) {
            const size_t close = text.front() == '<' ? text.find('>') : std::string_view::npos;
            // If the tag is refused, only the '<' is consumed as text and parsing resumes right
            // behind it. In "a < b<br>" the first '<' pairs with the last '>' and fails, yet the
            // line break is still found.
            if (close != std::string_view::npos && ApplyTag(text.substr(1, close - 1))) {
                text.remove_prefix(close + 1);
            } else if (const char32_t code = TakeCodePoint(text); code != U'\r') {
                Append(code);
            }
        }
    }

private:
    RichCharacter& Append(char32_t code) {
        RichCharacter& character = _characters.emplace_back(RichCharacter{.code = code});
        if (!_colors.empty()) character.color = _colors.back();
        // Scales replace each other rather than multiply: 50% inside 200% gives 0.5.
        if (!_scales.empty()) character.scale = _scales.back();
        return character;
    }

    bool ApplyTag(std::string_view tag) {
        const size_t equals = tag.find('=');
        if (equals == std::string_view::npos) return ApplyPlainTag(tag);

        std::string_view value = tag.substr(equals + 1);
        // The length check keeps a lone quote from passing as both the opening and the closing
        // one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        return ApplyValueTag(tag.substr(0, equals), value);
    }

    bool ApplyPlainTag(std::string_view name) {
        if (name == "br") Append(U'\n');
        if (name == "/color" && !_colors.empty()) _colors.pop_back();
        if (name == "/size" && !_scales.empty()) _scales.pop_back();
        // A closing tag with nothing to close is still accepted, so it vanishes instead of showing
        // up as text.
        return name == "br" || name == "/color" || name == "/size";
    }

    // Returns false for a value it cannot read, before changing anything, so that the whole tag
    // stays visible as text.
    bool ApplyValueTag(std::string_view name, std::string_view value) {
        if (name == "color") {
            const std::optional<Color> color = ParseColor(value);
            if (color) _colors.push_back(*color);
            return color.has_value();
        }
        if (name == "size" && value.ends_with('%')) {
            const std::optional<unsigned> percent = ParseNumber<unsigned>(value.substr(0, value.size() - 1));
            if (percent) _scales.push_back(static_cast<float>(*percent) / 100.0f);
            return percent.has_value();
        }
        if (name == "sprite") {
            const std::optional<unsigned> index = ParseNumber<unsigned>(value);
            // The placeholder is neither a blank, a hyphen nor a newline, so a sprite wraps like a
            // letter.
            if (index) Append(ObjectPlaceholder).sprite = static_cast<int>(*index);
            return index.has_value();
        }
        return false;
    }

    std::vector<RichCharacter>& _characters;
    std::vector<Color> _colors;
    std::vector<float> _scales;
};

}  // namespace

void ParseRichText(std::string_view text, std::vector<RichCharacter>& characters) {
    characters.clear();
    Parser(characters).Parse(text);
}

}  // namespace engine
