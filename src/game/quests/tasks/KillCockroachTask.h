#pragma once

#include "game/quests/core/QuestTask.h"

namespace fernwick {

class Actor;
class Cockroach;
class CockroachesLogic;

/// Done after so many cockroaches are killed, whichever and however. At the launch it makes sure that enough are
/// about, bringing out hidden ones near the quest giver, and it marks the living ones nearest to the giver, as many
/// as kills are still wanted.
class KillCockroachTask final : public QuestTask {
public:
    static void Describe(Schema<KillCockroachTask>& schema) { schema.Extends<QuestTask>(); }

    void OnRegisterQuest(bool) override {}
    void InitializeTask() override;
    void StartTask() override;
    void ShowTask() override;
    void HideTask() override;
    void CompleteTask() override;
    void ReleaseTask() override;

    const std::vector<Ref<Cockroach>>& HintedCockroaches() const { return _hinted; }

private:
    void Inject(Container& services) override;
    void SubscribeToHub();
    void UnsubscribeFromHub();
    void CreateHints();
    void ReleaseHints();
    void OnCockroachKilled();
    void OnCockroachSpawned();

    Ref<CockroachesLogic> _cockroachesLogic;
    Ref<Actor> _actor;
    std::vector<Ref<Cockroach>> _hinted;
    bool _isSubscribedToHub = false;
};

}  // namespace fernwick
