#include "game/hud/debug/DebugService.h"

#include "game/hud/ads/InterstitialService.h"
#include "game/progress/money/MoneySystem.h"
#include "game/publisher/OrswayConfig.h"

namespace fernwick {

void DebugService::Inject(Container& services) { services.Fill(_moneySystem, _interstitialService); }

void DebugService::Initialize() { _debugOn = OrswayConfig::RemoteConfig().DebugOn; }

void DebugService::SetSkipAds(bool skip) {
    _skipAds = skip;
    if (skip) {
        _interstitialService->Disable("debug");
    } else {
        _interstitialService->Enable("debug");
    }
}

void DebugService::AddMoney(int amount) {
    if (amount >= 1) _moneySystem->TryChangeBalance(amount);
}

}  // namespace fernwick
