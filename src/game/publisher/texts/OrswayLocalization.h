#pragma once

#include <initializer_list>
#include <map>
#include <span>
#include <string>

#include "game/publisher/texts/OrswayLanguages.h"

namespace fernwick {

class RemoteReader;

/// One row of the document's section "localization".
struct LocalizationData {
    void Read(const RemoteReader& read);

    std::string code;                               ///< The key that the text is asked for by.
    std::map<std::string_view, std::string> texts;  ///< By column.
};

/// The texts of the kit's own screens, in the player's language or else in English.
class OrswayLocalization {
public:
    /// Replaces the whole table, and goes back to the device's language.
    void Setup(std::span<const LocalizationData> rows);
    void OverrideLanguage(OrswayLanguages language) { _currentLanguage = language; }

    bool NoLocalizationKey(std::string_view key) const { return !_rows.contains(key); }
    /// The values take the places of "{1}", "{2}" and so on. An unknown key gives "NOT FOUND[key]".
    std::string GetLocalizedText(std::string_view key, std::initializer_list<std::string_view> values = {}) const;

private:
    std::map<std::string, LocalizationData, std::less<>> _rows;
    OrswayLanguages _currentLanguage = OrswayLanguages::English;
};

}  // namespace fernwick
