#pragma once

#include <charconv>
#include <optional>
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

/// The text before the first `separator`, or all of it. That and the separator are taken off the front of `text`.
std::string_view TakeUntil(std::string_view& text, std::string_view separator);
inline std::string_view TakeUntil(std::string_view& text, char separator) {
    return TakeUntil(text, std::string_view(&separator, 1));
}

/// The number that is the whole of `text`, without spaces or a plus sign; nothing if anything else is there.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

size_t CountCharacters(std::string_view text);
/// Never cuts a character in two.
std::string_view FirstCharacters(std::string_view text, size_t count);

}  // namespace engine
