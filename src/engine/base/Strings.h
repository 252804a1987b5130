#pragma once

#include <string>
#include <string_view>

// Helpers for UTF-8 text. Letter case follows Unicode, not the player's locale, and broken bytes pass through unharmed.
namespace engine {

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) { return ToLower(a) == ToLower(b); }
inline bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    return ToLower(text).find(ToLower(part)) != std::string::npos;
}

/// Without the spaces, tabs and line breaks at either end.
std::string_view Trimmed(std::string_view text);
/// With every occurrence of `from` replaced.
std::string Replaced(std::string_view text, std::string_view from, std::string_view to);

size_t CountCharacters(std::string_view text);
/// Never cuts a character in two.
std::string_view FirstCharacters(std::string_view text, size_t count);

}  // namespace engine
