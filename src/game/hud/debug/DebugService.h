#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"
#include "game/hud/debug/IQuestDebugControls.h"

namespace fernwick {

class InterstitialService;
class MoneySystem;

/// The developer's switches for trying the game on a device.
class DebugService final : public Service {
public:
    /// Whether the remote document lets the debug panel open.
    bool DebugOn() const { return _debugOn; }

    /// While set, rewarded offers pay at once without an advertisement, and there are no advertisement breaks.
    bool SkipAds() const { return _skipAds; }
    void SetSkipAds(bool skip);

    void AddMoney(int amount);

    /// The quests' own debug commands; they do nothing in a scene without quests.
    void CompleteAllQuests();
    bool TryCompleteActiveQuest();
    bool TrySetActiveQuest(const QuestDebugEntry& entry);
    std::vector<QuestDebugEntry> AllQuestEntries() const;
    bool IsQuestCompleted(const QuestDebugEntry& entry) const;

private:
    void Inject(Container& services) override;
    void Initialize() override;

    Ref<MoneySystem> _moneySystem;
    Ref<InterstitialService> _interstitialService;
    Ref<IQuestDebugControls> _quests;  ///< Optional.
    bool _debugOn = false;
    bool _skipAds = false;
};

}  // namespace fernwick
