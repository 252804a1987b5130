/*
 * Looks the key up in the remote configuration's table when the component starts and writes the
 * result into the label on the same object. A later change of table or language shows only after
 * UpdateText runs again.
 */
#include "game/publisher/texts/OrswayLocalizationText.h"

#include "engine/base/Strings.h"
#include "engine/ui/Text.h"
#include "game/publisher/OrswayManager.h"

namespace fernwick {

void OrswayLocalizationText::Describe(Schema<OrswayLocalizationText>& schema) {
    schema.Required("key", &OrswayLocalizationText::_key)
        .Field("textTransformation", &OrswayLocalizationText::_textTransformation);
}

void OrswayLocalizationText::UpdateText() {
    const Ref<Text> label = GetComponent<Text>();
    if (!label) return Log::Error("No Text component attached!!");

    const OrswayLocalization& table = OrswayManager::Instance().RemoteConfig().Localization();
    // The label's own text goes through the transformation too: with no such key, "Play" under
    // ToUpper still becomes "PLAY".
    const std::string text = table.NoLocalizationKey(_key) ? label->GetText() : table.GetLocalizedText(_key);
    switch (_textTransformation) {
        case TextTransformation::AsIs: return label->SetText(text);
        case TextTransformation::ToLower: return label->SetText(ToLower(text));
        case TextTransformation::ToUpper: return label->SetText(ToUpper(text));
    }
}

}  // namespace fernwick
