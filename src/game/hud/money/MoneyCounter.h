#pragma once

#include "engine/scene/tweens/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/sound/IAudioService.h"
#include "game/progress/money/MoneySystem.h"

namespace fernwick {

/// Shows the balance, and counts its way to each new one.
class MoneyCounter final : public Component {
public:
    static void Describe(Schema<MoneyCounter>& schema);

private:
    void Inject(Container& services) override { services.Fill(_audioManager, _moneySystem); }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnMoneyChanged(int balance);
    void Animate(int from, int to);
    void Show(int value);

    Ref<SceneObject> _mainPanel;
    Ref<Text> _moneyCounter;
    Asset<Sound> _collectSound;
    Asset<Sound> _counterSound;
    float _counterDuration = 0.05f;        ///< Seconds of counting for each dollar,
    Vec2 _counterMinMaxDuration{0.5f, 3};  ///< but within these limits.
    float _counterScaleDuration = 0.2f;    ///< Seconds of one pulse of the number.
    float _counterScale = 0.02f;           ///< How much the number swells, and then the panel.
    float _mainPanelUpdateScale = 0.02f;

    Ref<IAudioService> _audioManager;
    Ref<MoneySystem> _moneySystem;
    int _lastMoneyValue = 0;
    Tween _moneyCounterAnim;
    Vec3 _initialPanelScale;
    Vec3 _initialCounterScale;
};

}  // namespace fernwick
