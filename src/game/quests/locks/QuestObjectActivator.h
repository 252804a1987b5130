#pragma once

#include "game/core/Game.h"

namespace fernwick {

class Quest;
class QuestSystem;

/// Shows its object only while the quest of that name is being offered.
class QuestObjectActivator final : public Component {
public:
    static void Describe(Schema<QuestObjectActivator>& schema);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override { Owner().SetActive(false); }
    void OnDestroy() override;
    void OnQuestAboutToStart(Quest& quest);

    std::string questName;

    Ref<QuestSystem> _questSystem;
};

}  // namespace fernwick
