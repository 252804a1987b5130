#pragma once

#include <string_view>

namespace fernwick {

enum class OrswayLanguages {
    // clang-format off
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English, Estonian,
    Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean,
    Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish,
    Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Unknown, Hindi,
    Hugarian = Hungarian,
    // clang-format on
};

/// From a two-letter code such as "de"; English for one that names none of these.
OrswayLanguages LanguageFromCode(std::string_view code);

/// The column of the document's text table that holds this language; empty when there is none.
std::string_view ColumnOf(OrswayLanguages language);

}  // namespace fernwick
