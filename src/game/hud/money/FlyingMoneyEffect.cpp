/*
 * Sends a burst of pooled coins to the money counter and runs a callback when the first one lands.
 * `Fly` hands the callback to the first coin, `Launch` builds the flight, and `Land` ends it,
 * whether it arrived, was killed or was flushed. An entry in `_flights` marks a coin as busy and
 * owns its callback until then.
 */
#include "game/hud/money/FlyingMoneyEffect.h"

#include "engine/base/Random.h"
#include "engine/scene/Tweens.h"

namespace fernwick {

void FlyingMoneyEffect::Describe(Schema<FlyingMoneyEffect>& schema) {
    using Self = FlyingMoneyEffect;
    schema.Required("parentRect", &Self::_parentRect)
        .Required("targetPanel", &Self::_targetPanel)
        .Required("coins", &Self::_coins)
        .Field("coinsPerRewardRange", &Self::_coinsPerRewardRange)
        .Field("perCoinDelay", &Self::_perCoinDelay)
        .Field("flyDuration", &Self::_flyDuration)
        .Field("scatterRadius", &Self::_scatterRadius)
        .Field("scatterDuration", &Self::_scatterDuration);
}

void FlyingMoneyEffect::Fly(std::function<void()> onArrived) {
    // Put into the parent's space, since the coins move by anchored position. It is read once for
    // each burst, so coins don't follow a panel that moves later.
    const Vec2 target = _parentRect->InverseTransformPoint(_targetPanel->Position());
    // The upper end of `Random::Range` is left out, hence the 1 added to let 6 come up. `Max`
    // keeps at least one coin.
    const int count = Max(Random::Range(_coinsPerRewardRange.x, _coinsPerRewardRange.y + 1), 1);
    for (int i = 0; i < count && IsActiveAndEnabled(); ++i) {
        const Ref<RectTransform> coin = FreeCoin();
        // The exchange empties `onArrived`, so later coins carry nothing and the callback can't
        // run twice. By default the coins start at 0, 0.05 and 0.1 s, and so on.
        if (coin) Launch(*coin, target, _perCoinDelay * static_cast<float>(i), std::exchange(onArrived, nullptr));
    }
    // Still set only if no coin was launched, because none was free or the component is disabled.
    if (onArrived) onArrived();
}

Ref<RectTransform> FlyingMoneyEffect::FreeCoin() const {
    const auto free = std::ranges::find_if(_coins, [this](const auto& coin) { return !_flights.contains(coin); });
    return free != _coins.end() ? *free : nullptr;
}

void FlyingMoneyEffect::Launch(RectTransform& coin, Vec2 target, float delay, std::function<void()> onArrived) {
    const auto moveTo = [&coin](Vec2 place, float duration) {
        return Tweens::To(coin, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, place, duration);
    };
    coin.SetAnchoredPosition({});
    // At zero size the coin stays unseen while it waits for its turn.
    coin.Owner().SetLocalScale(Vector::Zero);
    coin.Owner().SetActive(true);

    // A coin also lands if its flight is killed, as all are when a scene switch begins.
    const Tween sequence = Tweens::NewSequence(this)
                               .AppendInterval(delay)
                               .Append(Tweens::Scale(coin.Owner(), 1, _scatterDuration).SetEase(Ease::OutBack))
                               .Join(moveTo(Random::InsideUnitCircle() * _scatterRadius, _scatterDuration))
                               .Append(moveTo(target, _flyDuration).SetEase(Ease::InBack))
                               .OnKill([this, flown = Ref(coin)] { Land(flown); });
    _flights[coin] = {sequence, std::move(onArrived)};
}

void FlyingMoneyEffect::Land(Ref<RectTransform> coin) {
    // The entry is taken out before the kill, because the kill calls `Land` again through
    // `OnKill`; that second call finds nothing and returns.
    const auto flight = _flights.extract(coin);
    if (!flight) return;
    flight.mapped().sequence.Kill();
    if (coin) coin->Owner().SetActive(false);
    // Runs last, when the coin is free again, so a callback may itself start a new burst. It runs
    // even if the coin object is gone.
    if (flight.mapped().onArrived) flight.mapped().onArrived();
}

void FlyingMoneyEffect::FlushAll() {
    while (!_flights.empty()) Land(_flights.begin()->first);
}

}  // namespace fernwick
