#pragma once

#include "game/core/tags/ITag.h"

namespace fernwick {

class ArticulateActivator;
class IQuestContainer;
class Quest;
class QuestContainerModule;
class QuestSystem;

/// Blocks a button or lever until a giver launches the quest that wants it, or has no quests left.
class QuestButtonLock final : public Component {
public:
    static void Describe(Schema<QuestButtonLock>& schema);

private:
    void Inject(Container& services) override;
    void Start() override { StartRoutine(LockRoutine()); }
    void OnEnable() override;
    Routine LockRoutine();
    void OnQuestLaunchedFor(IQuestContainer& container);
    void OnQuestCompletedFor(IQuestContainer& container);
    bool IsMine(const IQuestContainer& container) const;
    void Unblock();

    Ref<QuestContainerModule> _questContainer;
    TypeReference _buttonTag;
    Ref<Quest> _unlockQuest;

    Ref<QuestSystem> _questSystem;

    Ref<ArticulateActivator> _activator;
};

}  // namespace fernwick
