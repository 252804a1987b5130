#pragma once

#include "game/core/Game.h"

namespace fernwick {

class IQuestContainer;
class QuestSystem;

/// Holds what exists only for the tutorial, and takes it away a little after the tutorial is over.
class TutorialItemsContainer final : public Component {
public:
    static void Describe(Schema<TutorialItemsContainer>& schema) { schema.NoSettings(); }

    static constexpr float DeactivateDelay = 3;  ///< Seconds after the tutorial's last quest.

private:
    void Inject(Container& services) override { _questSystem = services.TryResolve<QuestSystem>(); }
    void Start() override { StartRoutine(FirstLookRoutine()); }
    void OnEnable() override;
    void OnDisable() override;
    Routine FirstLookRoutine();
    Routine DeactivateRoutine();
    void OnQuestCompletedFor(IQuestContainer&);
    bool IsTutorialOver() const;

    Ref<QuestSystem> _questSystem;

    bool _isDeactivationScheduled = false;
};

}  // namespace fernwick
