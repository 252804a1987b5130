#pragma once

#include "game/core/tags/ITag.h"

namespace engine {
class ArticulationBody;
}

namespace fernwick {

class ObjectActivityController;
class QuestSystem;
class QuestTask;

/// Freezes a button or lever of the tutorial until the task that wants it begins, so that it cannot be pressed early.
class TutorialArticulationLock final : public Component {
public:
    static void Describe(Schema<TutorialArticulationLock>& schema);

private:
    void Inject(Container& services) override;
    void Start() override { StartRoutine(LockRoutine()); }
    void OnDisable() override;
    Routine LockRoutine();
    void OnTaskStarted();
    void Free();

    TypeReference _activatorTag;
    Ref<QuestTask> _activationTask;

    Ref<QuestSystem> _questSystem;

    Ref<ArticulationBody> _articulationBody;
    bool _subscribed = false;
    Ref<ObjectActivityController> _articulationObjectActivityController;
};

}  // namespace fernwick
