/*
 * Changes, trims, splits and counts UTF-8 text held as plain bytes. Case changes go character by
 * character through the C library, while the other functions look at bytes and need no locale.
 * Views handed back point into the caller's text and last only as long as it does.
 */
#include "engine/base/Strings.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cwchar>
#include <cwctype>

namespace engine {
namespace {

// Bytes after a character's first have the form 10xxxxxx: of the two in é, C3 and A9, only C3
// passes.
bool StartsCharacter(char byte) { return (byte & 0xC0) != 0x80; }

/// Makes the C library speak UTF-8 on this thread while it lives.
class Utf8Locale {
public:
    Utf8Locale() {
        static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
        _previous = uselocale(utf8);
    }
    ~Utf8Locale() { uselocale(_previous); }

private:
    locale_t _previous;
};

std::string ChangeCase(std::string_view text, wint_t (*change)(wint_t)) {
    const Utf8Locale utf8;
    std::string changed;
    while (!text.empty()) {
        std::mbstate_t state{};
        wchar_t character = 0;
        const auto length = ptrdiff_t(std::mbrtowc(&character, text.data(), text.size(), &state));
        // Zero means a null character, and a broken or unfinished sequence turns negative through
        // the cast; both have one byte copied as it is, so the loop moves on.
        if (length > 0) {
            char bytes[MB_LEN_MAX];
            changed.append(bytes, std::wcrtomb(bytes, wchar_t(change(wint_t(character))), &state));
        } else {
            changed += text.front();
        }
        text.remove_prefix(size_t(std::max<ptrdiff_t>(length, 1)));
    }
    return changed;
}

}  // namespace

std::string ToLower(std::string_view text) { return ChangeCase(text, std::towlower); }
std::string ToUpper(std::string_view text) { return ChangeCase(text, std::towupper); }

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view Blanks = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(Blanks);
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

std::string Replaced(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty search text would be found at 0 for ever. Replacements are not searched again:
    // "aaa" with "aa" turned into "b" gives "ba".
    for (size_t found; !from.empty() && (found = text.find(from)) != text.npos;) {
        result.append(text.substr(0, found)).append(to);
        text.remove_prefix(found + from.size());
    }
    return result.append(text);
}

std::string_view TakeUntil(std::string_view& text, std::string_view separator) {
    const std::string_view piece = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(piece.size() + separator.size(), text.size()));
    return piece;
}

size_t CountCharacters(std::string_view text) { return size_t(std::ranges::count_if(text, StartsCharacter)); }

std::string_view FirstCharacters(std::string_view text, size_t count) {
    for (size_t i = 0; i < text.size(); ++i) {
        // Stops at the start of the character after the last one wanted, so that one keeps all its
        // bytes.
        if (StartsCharacter(text[i]) && count-- == 0) return text.substr(0, i);
    }
    return text;
}

}  // namespace engine
