#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// One quest of one giver, as the debug panel lists it.
struct QuestDebugEntry {
    Ref<Object> container;
    Ref<Object> quest;
    std::string containerId;
    std::string questId;
};

/// What the debug panel may do with the quests. Bound by whoever runs them; a scene without quests has none.
class IQuestDebugControls {
public:
    virtual ~IQuestDebugControls() = default;

    /// Every quest of every giver still there, giver by giver in the order they came, each giver's in its own order.
    virtual std::vector<QuestDebugEntry> DebugQuestEntries() const = 0;
    virtual bool IsDebugQuestCompleted(const QuestDebugEntry& entry) const = 0;
    virtual void DebugCompleteAllAvailableQuests() = 0;
    virtual bool DebugCompleteActiveQuest() = 0;
    /// False while another quest runs.
    virtual bool DebugTrySetActiveQuest(const QuestDebugEntry& entry) = 0;
};

}  // namespace fernwick
