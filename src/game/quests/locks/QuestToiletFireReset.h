#pragma once

#include "game/core/Game.h"

namespace fernwick {

class IQuestContainer;
class Quest;
class QuestContainerModule;
class QuestSystem;
class TrashFire;
class TrashFireLogic;

/// Lights the restroom's second bin again when a giver launches its fire quest, so that the job has a fire to put out
/// even if the player put both out before.
class QuestToiletFireReset final : public Component {
public:
    static void Describe(Schema<QuestToiletFireReset>& schema);

private:
    void Inject(Container& services) override;
    void Start() override { StartRoutine(TrackRoutine()); }
    void OnDestroy() override;
    Routine TrackRoutine();
    void OnQuestLaunchedFor(IQuestContainer& container);

    Ref<QuestContainerModule> _questContainer;
    Ref<Quest> _fireQuest;

    Ref<QuestSystem> _questSystem;
    Ref<TrashFireLogic> _trashFireLogic;

    std::vector<Ref<TrashFire>> _trashFires;
    bool _trackQuest = false;
};

}  // namespace fernwick
