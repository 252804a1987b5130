/*
 * Passes the quest system's level events straight on to Orsway's static calls. Without a quest
 * system nothing is subscribed and the service stays idle, which is why Initialize and Dispose
 * both return early.
 */
#include "game/quests/analytics/QuestLevelAnalyticsReporter.h"

#include "game/progress/money/MoneySystem.h"
#include "game/publisher/Orsway.h"
#include "game/quests/core/QuestSystem.h"

namespace fernwick {

using Self = QuestLevelAnalyticsReporter;

void QuestLevelAnalyticsReporter::Inject(Container& services) {
    services.Fill(_moneySystem);
    _questSystem = services.TryResolve<QuestSystem>();
}

void QuestLevelAnalyticsReporter::Initialize() {
    if (!_questSystem) return;
    _questSystem->OnQuestLevelStarted.Add(this, &Self::OnQuestLevelStarted);
    _questSystem->OnQuestLevelCompleted.Add(this, &Self::OnQuestLevelCompleted);
}

void QuestLevelAnalyticsReporter::Dispose() {
    if (!_questSystem) return;
    _questSystem->OnQuestLevelStarted.RemoveAll(this);
    _questSystem->OnQuestLevelCompleted.RemoveAll(this);
}

void QuestLevelAnalyticsReporter::OnQuestLevelStarted(int level, const std::string& questId) {
    Orsway::LevelStart(level, questId);
}

void QuestLevelAnalyticsReporter::OnQuestLevelCompleted(int level, const std::string& questId) {
    // Doubled braces are how fmt writes literal ones: quest "q1" with 50 in hand gives
    // {"level_name":"q1","money":50}. The balance is read as the event arrives, so the figure
    // depends on when the event is raised.
    Orsway::LevelComplete(level,
                          fmt::format(R"({{"level_name":"{}","money":{}}})", questId, _moneySystem->CurrentMoney()));
}

}  // namespace fernwick
