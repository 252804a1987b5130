/*
 * Maps device codes to languages, and languages to text columns, through one table. Both lookups
 * scan it from the top and take the first match, so the order of the rows matters where a code or
 * a language occurs twice.
 */
#include "game/publisher/texts/OrswayLanguages.h"

#include <algorithm>

namespace fernwick {
namespace {

using enum OrswayLanguages;

// A row without a column leaves it empty: the language is recognised but has no texts.
struct Language {
    OrswayLanguages language;
    std::string_view code;
    std::string_view column;
};

// clang-format off
constexpr Language Languages[] = {
    {Arabic, "ar", "ar"}, {German, "de", "de"}, {English, "en", "en"}, {French, "fr", "fr"}, {Hindi, "hi", "hi"},
    {Italian, "it", "it"}, {Japanese, "ja", "jp"}, {Korean, "ko", "ko"}, {Portuguese, "pt", "pt"},
    {Russian, "ru", "ru"}, {Spanish, "es", "sp"}, {Turkish, "tr", "tr"}, {Chinese, "zh", "zh"},
    {ChineseSimplified, "zh", "zh"}, {ChineseTraditional, "zh", "zh"},

    {Afrikaans, "af"}, {Basque, "eu"}, {Belarusian, "be"}, {Bulgarian, "bg"}, {Catalan, "ca"}, {Czech, "cs"},
    {Danish, "da"}, {Dutch, "nl"}, {Estonian, "et"}, {Faroese, "fo"}, {Finnish, "fi"}, {Greek, "el"}, {Hebrew, "he"},
    {Hungarian, "hu"}, {Icelandic, "is"}, {Indonesian, "id"}, {Latvian, "lv"}, {Lithuanian, "lt"}, {Norwegian, "nb"},
    {Polish, "pl"}, {Romanian, "ro"}, {SerboCroatian, "hr"}, {SerboCroatian, "sr"}, {Slovak, "sk"}, {Slovenian, "sl"},
    {Swedish, "sv"}, {Thai, "th"}, {Ukrainian, "uk"}, {Vietnamese, "vi"},
};
// clang-format on

}  // namespace

// The match is exact, so "pt" gives Portuguese but "pt-BR" gives English. "zh" stands in three
// rows, and the first makes it Chinese.
OrswayLanguages LanguageFromCode(std::string_view code) {
    const auto found = std::ranges::find(Languages, code, &Language::code);
    return found == std::end(Languages) ? English : found->language;
}

// Column names can differ from codes: Japanese is "ja" but "jp" here. Polish yields an empty name,
// and so does Unknown, which has no row.
std::string_view ColumnOf(OrswayLanguages language) {
    const auto found = std::ranges::find(Languages, language, &Language::language);
    return found == std::end(Languages) ? std::string_view() : found->column;
}

}  // namespace fernwick
