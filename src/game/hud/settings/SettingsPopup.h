/*
 * A settings dialog that shows and hides by switching one scene object, with a back button that
 * closes it.
 */
#pragma once

#include "engine/ui/Text.h"
#include "game/hud/popups/Popup.h"
#include "game/player/input/touch/CustomButton.h"

namespace fernwick {

class SettingsPopup final : public Popup {
public:
    static void Describe(Schema<SettingsPopup>& schema);

private:
    // Goes through the service, so that the pause is released and the queue moves on; OnHide alone
    // would do neither.
    void Awake() override { _backButton->OnClick.Add(this, &SettingsPopup::Hide); }
    void Start() override;
    void OnShow() override { _canvasGroup->SetActive(true); }
    void OnHide() override { _canvasGroup->SetActive(false); }

    Ref<SceneObject> _canvasGroup;
    Ref<CustomButton> _backButton;
    Ref<Text> _versionText;
};

}  // namespace fernwick
