/*
 * Shows the balance and, at each change, counts from the last one to the new. `_lastMoneyValue` is
 * the balance being counted towards, not the number on screen, so a count that is interrupted goes
 * on from its goal. `Awake` stores the resting scales, which `Animate` restores before it starts
 * new pulses.
 */
#include "game/hud/money/MoneyCounter.h"

#include "engine/scene/Tweens.h"

namespace fernwick {

void MoneyCounter::Describe(Schema<MoneyCounter>& schema) {
    schema.Required("mainPanel", &MoneyCounter::_mainPanel)
        .Required("moneyCounter", &MoneyCounter::_moneyCounter)
        .Required("collectSound", &MoneyCounter::_collectSound)
        .Required("counterSound", &MoneyCounter::_counterSound)
        .Field("counterDuration", &MoneyCounter::_counterDuration)
        .Field("counterMinMaxDuration", &MoneyCounter::_counterMinMaxDuration)
        .Field("counterScaleDuration", &MoneyCounter::_counterScaleDuration)
        .Field("counterScale", &MoneyCounter::_counterScale)
        .Field("mainPanelUpdateScale", &MoneyCounter::_mainPanelUpdateScale);
}

void MoneyCounter::Awake() {
    _initialPanelScale = _mainPanel->LocalScale();
    _initialCounterScale = _moneyCounter->Owner().LocalScale();
}

void MoneyCounter::OnEnable() {
    // Shown without counting, which also takes in what changed while the counter was disabled.
    _lastMoneyValue = _moneySystem->CurrentMoney();
    Show(_lastMoneyValue);
    ListenWhileEnabled(_moneySystem, &MoneySystem::OnMoneyChanged, &MoneyCounter::OnMoneyChanged);
}

void MoneyCounter::OnDisable() { _moneyCounterAnim.Kill(); }

void MoneyCounter::OnMoneyChanged(int balance) {
    // The exchange yields the old balance as the start and stores the new one. An unchanged
    // balance gives no animation and no sound.
    if (balance != _lastMoneyValue) Animate(std::exchange(_lastMoneyValue, balance), balance);
}

void MoneyCounter::Animate(int from, int to) {
    constexpr float PanelPunchDuration = 0.25f;
    // By default 5 dollars would take 0.25 s and are raised to 0.5, 30 take 1.5 s, and 100 would
    // take 5 s and are cut to 3.
    const float duration = Clamp(_counterDuration * static_cast<float>(Abs(to - from)), _counterMinMaxDuration.x,
                                 _counterMinMaxDuration.y);
    SceneObject& number = _moneyCounter->Owner();
    // The old animation has to stop before the scales are reset, or it would write over them.
    // Without the reset, a punch cut short would leave its swelling behind as the new resting
    // size.
    _moneyCounterAnim.Kill();
    _mainPanel->SetLocalScale(_initialPanelScale);
    number.SetLocalScale(_initialCounterScale);

    // In doubles, since a float cannot count the last dollars of a fortune.
    const auto count = [this, from, to](float t) {
        // At `t` of 1 the result is exactly `to`, so the count ends on the true balance.
        Show(static_cast<int>(std::nearbyint(std::lerp(from, to, double{t}))));
    };
    const Tween pulses = Tweens::PunchScale(number, Vec3(_counterScale), _counterScaleDuration, 0)
                             .SetLoops(Max(CeilToInt(duration / _counterScaleDuration), 1))
                             .OnLoop([this] { _audioManager->PlaySound(_counterSound, Owner().Position()); });
    // Punch, count and pulses run side by side in one sequence, so killing it stops all three.
    _moneyCounterAnim = Tweens::NewSequence(this)
                            .Append(Tweens::PunchScale(*_mainPanel, Vec3(_mainPanelUpdateScale), PanelPunchDuration, 0))
                            .Join(Tweens::Custom(this, duration, count))
                            .Join(pulses);
    _audioManager->PlaySound(_collectSound, Owner().Position());
}

void MoneyCounter::Show(int value) { _moneyCounter->SetText(fmt::format("<sprite=0> {}", value)); }

}  // namespace fernwick
