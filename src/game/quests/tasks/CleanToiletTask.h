#pragma once

#include "game/core/tags/ITag.h"
#include "game/quests/core/QuestTask.h"

namespace fernwick {

class Toilet;

/// Done when a toilet is scrubbed clean: it marks one of the tagged toilets that is soiled (any, when none is), but a
/// clean-up of any of them will do.
class CleanToiletTask final : public QuestTask {
public:
    static void Describe(Schema<CleanToiletTask>& schema);

    void OnRegisterQuest(bool) override {}
    void InitializeTask() override;
    void StartTask() override;
    void ShowTask() override;
    void HideTask() override { Quiet(); }
    void CompleteTask() override;
    void ReleaseTask() override { Quiet(); }

    const Ref<Toilet>& TargetToilet() const { return _targetToilet; }

private:
    Ref<Toilet> SelectTargetToilet() const;
    void SubscribeToToilets();
    void UnsubscribeFromToilets();
    void OnAnyToiletCleaned() { CompleteTask(); }
    void CreateHintTargetFor();
    void ReleaseHintable();
    void Quiet();

    std::vector<TypeReference> _toiletTypes;  ///< The tags of the toilets that count.
    bool _findInactiveSurfaces = false;

    std::vector<Ref<Toilet>> _matchingToilets;
    Ref<Toilet> _targetToilet;
    Ref<IHintableTarget> _hinted;
    bool _isSubscribedToToilets = false;
};

}  // namespace fernwick
