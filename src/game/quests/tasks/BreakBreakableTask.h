#pragma once

#include "game/core/tags/ITag.h"
#include "game/quests/core/QuestTask.h"

namespace fernwick {

class Breakable;
class BreakablesLogic;

/// Done after so many breaks of breakables of the chosen pickup types, or of any breakable when none is chosen. The
/// unbroken ones of those found at the launch are marked; a break counts while the task is hidden too, and one
/// broken, mended and broken again counts twice. With types chosen, those found already broken count at once.
class BreakBreakableTask final : public QuestTask {
public:
    static void Describe(Schema<BreakBreakableTask>& schema);

    void OnRegisterQuest(bool) override {}
    void InitializeTask() override;
    void StartTask() override;
    void ShowTask() override;
    void HideTask() override { ReleaseAllHints(); }
    void CompleteTask() override;
    void ReleaseTask() override;

private:
    void Inject(Container& services) override;
    void DiscoverTaggedBreakables();
    void SeedAlreadyBrokenTargets();
    void SubscribeToHub();
    void UnsubscribeFromBreaks();
    void CreateHintTargets();
    void ReleaseAllHints();
    bool Matches(const Breakable& breakable) const;
    bool IsDone() const { return SubTaskCompletedCount() >= TaskData().SubTaskCount; }
    void OnBreakableBroken(Breakable& breakable);
    void OnBreakableRepaired(Breakable& breakable);

    std::vector<PickupTypes> breakableTypes;  ///< Empty: any breakable.

    Ref<BreakablesLogic> _breakablesLogic;
    std::vector<Ref<Breakable>> _targetBreakables;
    std::vector<Ref<IHintableTarget>> _hinted;
    bool _isAnyMode = true;
    bool _isSubscribedToHub = false;
};

}  // namespace fernwick
