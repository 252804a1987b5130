#pragma once

#include <array>

#include "game/quests/core/QuestTask.h"

namespace fernwick {

class HandGlove;
class HintTarget;

/// Done while both rubber gloves are on: each glove not worn is marked, the count is how many are, and a glove taken
/// off while the quest still runs undoes it, so that the quest comes back to it.
class EquipGlovesTask final : public QuestTask {
public:
    static void Describe(Schema<EquipGlovesTask>& schema) { schema.Extends<QuestTask>(); }

    static constexpr int GlovesCount = 2;

    void OnRegisterQuest(bool) override {}
    void InitializeTask() override;
    void StartTask() override;
    void ShowTask() override;
    void HideTask() override { ReleaseAllHints(); }
    void CompleteTask() override;
    void ReleaseTask() override;

    const Ref<HandGlove>& Glove(int index) const { return _gloves[static_cast<size_t>(index)]; }

private:
    void SubscribeToGloves();
    void UnsubscribeFromGloves();
    void CreateHintForIndex(int index);
    void ReleaseHintForIndex(int index);
    void ReleaseAllHints();
    void OnGloveStateChanged();

    std::array<Ref<HandGlove>, GlovesCount> _gloves;
    std::array<Ref<HintTarget>, GlovesCount> _hintTargets;
    std::array<bool, GlovesCount> _equipStateCache{};
};

}  // namespace fernwick
