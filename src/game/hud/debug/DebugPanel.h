#pragma once

#include "engine/ui/widgets/Toggle.h"
#include "game/hud/popups/Popup.h"
#include "game/player/input/touch/CustomButton.h"

namespace fernwick {

class DebugService;

/// The developer's panel: money at a press, and advertisements off.
class DebugPanel final : public Popup {
public:
    static void Describe(Schema<DebugPanel>& schema);

    void OnShow() override { _canvasGroup->SetActive(true); }
    void OnHide() override { _canvasGroup->SetActive(false); }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void AddMoney();
    void OnAdsToggled(bool isOn);

    int _moneyAmount = 10000;
    Ref<SceneObject> _canvasGroup;
    Ref<Toggle> _adsToggle;  ///< On while advertisements show.
    Ref<CustomButton> _addMoneyButton;
    Ref<CustomButton> _backButton;

    Ref<DebugService> _debugService;
};

}  // namespace fernwick
