/*
 * Passes the debug panel's commands on to the money, advertisement and quest systems, and holds
 * the two debug flags. DebugOn is read from the remote configuration once, in Initialize.
 */
#include "game/hud/debug/DebugService.h"

#include "game/hud/ads/InterstitialService.h"
#include "game/progress/money/MoneySystem.h"
#include "game/publisher/OrswayConfig.h"

namespace fernwick {

void DebugService::Inject(Container& services) {
    services.Fill(_moneySystem, _interstitialService);
    // Resolved apart from the others because it may be absent; each quest method below therefore
    // tests it and otherwise does nothing or returns false or an empty list.
    _quests = services.TryResolve<IQuestDebugControls>();
}

void DebugService::Initialize() { _debugOn = OrswayConfig::RemoteConfig().DebugOn; }

void DebugService::SetSkipAds(bool skip) {
    _skipAds = skip;
    if (skip) {
        // Both branches pass the same string, so the two calls concern the same reason.
        _interstitialService->Disable("debug");
    } else {
        _interstitialService->Enable("debug");
    }
}

void DebugService::AddMoney(int amount) {
    // Zero and negative amounts are dropped, so this can only add.
    if (amount >= 1) _moneySystem->TryChangeBalance(amount);
}

void DebugService::CompleteAllQuests() {
    if (_quests) _quests->DebugCompleteAllAvailableQuests();
}

bool DebugService::TryCompleteActiveQuest() { return _quests && _quests->DebugCompleteActiveQuest(); }

bool DebugService::TrySetActiveQuest(const QuestDebugEntry& entry) {
    return _quests && _quests->DebugTrySetActiveQuest(entry);
}

std::vector<QuestDebugEntry> DebugService::AllQuestEntries() const {
    return _quests ? _quests->DebugQuestEntries() : std::vector<QuestDebugEntry>{};
}

bool DebugService::IsQuestCompleted(const QuestDebugEntry& entry) const {
    return _quests && _quests->IsDebugQuestCompleted(entry);
}

}  // namespace fernwick
