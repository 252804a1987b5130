/*
 * Holds the text table by key and fills in texts for the device's language. Setup has to run
 * before GetLocalizedText, as it both picks the language and loads the rows.
 */
#include "game/publisher/texts/OrswayLocalization.h"

#include "engine/base/EnumNames.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/platform/Device.h"
#include "game/core/Game.h"
#include "game/publisher/config/RemoteReader.h"

namespace fernwick {

void LocalizationData::Read(const RemoteReader& read) {
    read("code", code);
    for (const char* column : {"ar", "de", "en", "fr", "hi", "it", "jp", "ko", "pt", "ru", "sp", "tr", "zh"}) {
        std::string text;
        read(column, text);
        // An empty cell gets no entry, which is what lets GetLocalizedText fall back to English.
        if (!text.empty()) texts[column] = std::move(text);
    }
}

void OrswayLocalization::Setup(std::span<const LocalizationData> rows) {
    _currentLanguage = LanguageFromCode(Device::LanguageCode());
    // A device set to "pl" arrives here as Polish, without a column, and is warned about; an
    // unlisted code has already become English and passes silently.
    if (ColumnOf(_currentLanguage).empty()) {
        Log::Warning("Lanugage: {} is not supported! Changing to English!", EnumName(_currentLanguage));
        _currentLanguage = OrswayLanguages::English;
    }
    _rows.clear();
    // When two rows share a code, the later one wins.
    for (const LocalizationData& row : rows) _rows[row.code] = row;
}

std::string OrswayLocalization::GetLocalizedText(std::string_view key,
                                                 std::initializer_list<std::string_view> values) const {
    const auto row = _rows.find(key);
    if (row == _rows.end()) return fmt::format("NOT FOUND[{}]", key);

    const auto& texts = row->second.texts;
    auto found = texts.find(ColumnOf(_currentLanguage));
    if (found == texts.end()) found = texts.find(ColumnOf(OrswayLanguages::English));
    std::string text = found == texts.end() ? "" : found->second;

    // Places count from 1, and the format string yields "{1}": "{1} of {2}" with "3" and "5"
    // becomes "3 of 5".
    for (int place = 1; const std::string_view value : values)
        text = Replaced(text, fmt::format("{{{}}}", place++), value);
    // The table spells line breaks and tabs as a backslash and a letter; they become real
    // characters here, also within inserted values.
    return Replaced(Replaced(text, "\\n", "\n"), "\\t", "\t");
}

}  // namespace fernwick
