#pragma once

#include "game/core/Game.h"

namespace fernwick {

class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class IManagedBatchBehaviour;

/// Keeps the first batch element of every agent inside out of batching.
class DeBatchArea final : public Component {
public:
    static void Describe(Schema<DeBatchArea>& schema);

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void ExcludeObjectFromGroups(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void IncludeObjectInGroups(DistanceCheckAgent& agent, DistanceCheckArea& area);
    Routine SleepAgainRoutine(Ref<DistanceCheckAgent> agent, Ref<IManagedBatchBehaviour> element);

    Ref<DistanceCheckArea> _distanceCheckArea;

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    std::vector<Ref<DistanceCheckAgent>> _inside;  ///< Agents that entered and have not left.
};

}  // namespace fernwick
