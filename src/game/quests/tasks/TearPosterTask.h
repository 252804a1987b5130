#pragma once

#include "game/quests/core/QuestTask.h"

namespace fernwick {

class Actor;
class Poster;
class PostersLogic;

/// Done when any poster of the club is torn off its wall or burnt away. The poster nearest to the quest giver that is
/// still up is marked, except while the player holds it.
class TearPosterTask final : public QuestTask {
public:
    static void Describe(Schema<TearPosterTask>& schema) { schema.Extends<QuestTask>(); }

    void OnRegisterQuest(bool) override {}
    void InitializeTask() override;
    void StartTask() override;
    void ShowTask() override;
    void HideTask() override;
    void CompleteTask() override;
    void ReleaseTask() override;

    const Ref<Poster>& TargetPoster() const { return _targetPoster; }

private:
    void Inject(Container& services) override;
    void SubscribeToPosters();
    void UnsubscribeFromPosters();
    void CreateHint();
    void ReleasePosterHint();
    void OnAnyPosterTorn() { CompleteTask(); }
    void OnPosterGrabbed(Poster& poster);
    void OnPosterUngrabbed(Poster& poster);

    Ref<PostersLogic> _postersLogic;
    Ref<Actor> _actor;
    Ref<Poster> _targetPoster;
    Ref<IHintableTarget> _hinted;
    bool _isHintHiddenByGrab = false;
    bool _isSubscribedToPosters = false;
};

}  // namespace fernwick
