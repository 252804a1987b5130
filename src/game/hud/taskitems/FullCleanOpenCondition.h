#pragma once

#include <array>

#include "game/core/enums/IncomeType.h"
#include "game/hud/taskitems/TaskItemOpenCondition.h"

namespace fernwick {

class IncomeLogic;
class ITutorialState;

/// Met once every kind of cleaning that pays has been paid for at least once in one day, outside the tutorial. The
/// day's counts go back to nothing at cash-out, so the day's round starts again then.
class FullCleanOpenCondition final : public TaskItemOpenCondition {
public:
    static void Describe(Schema<FullCleanOpenCondition>& schema);

    /// Every kind of income but the toilets', whose cleaning pays as another kind.
    static constexpr std::array TrackableTypes{
        IncomeType::DirtCleanPoop,  IncomeType::DirtCleanUrina,    IncomeType::DirtCleanLower,
        IncomeType::DirtCleanVomit, IncomeType::FireExtinguishe,   IncomeType::PosterRemove,
        IncomeType::CockroachKill,  IncomeType::GumRemove,         IncomeType::ChocolateRemove,
        IncomeType::CrumbeRemove,   IncomeType::TrashRemove,       IncomeType::DirtyPlate,
        IncomeType::GraffityClean,  IncomeType::WaterFlowSystemFix};

    float Progress() const override;
    void Initialize() override;

private:
    void Inject(Container& services) override;
    void OnDestroy() override;
    Routine SubscribeRoutine();
    void OnIncomeChanged(IncomeType type, int count);
    void Check();
    void Unsubscribe();

    Ref<IncomeLogic> _incomeLogic;
    Ref<ITutorialState> _questSystem;

    bool _isSubscribed = false;
};

}  // namespace fernwick
