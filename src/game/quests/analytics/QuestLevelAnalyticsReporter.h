#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"

namespace fernwick {

class MoneySystem;
class QuestSystem;

/// Tells the publisher of each quest as a level: its number among those done, and at its end the money the player
/// had before its reward.
class QuestLevelAnalyticsReporter final : public Service {
private:
    void Inject(Container& services) override;
    void Initialize() override;
    void Dispose() override;
    void OnQuestLevelStarted(int level, const std::string& questId);
    void OnQuestLevelCompleted(int level, const std::string& questId);

    Ref<QuestSystem> _questSystem;  ///< Optional.
    Ref<MoneySystem> _moneySystem;
};

}  // namespace fernwick
