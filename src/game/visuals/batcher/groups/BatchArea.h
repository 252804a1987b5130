#pragma once

#include "game/core/Game.h"

namespace fernwick {

class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class IManagedBatchBehaviour;
class IManagedBatchGroup;

/// Hands the batch elements of every agent that enters to the groups at or below this object, by material, and takes
/// them back when the agent leaves. Batch areas must not overlap.
class BatchArea final : public Component {
public:
    static void Describe(Schema<BatchArea>& schema);

    /// Seconds after an element is taken before its sleep flag is cleared, without a word to its groups.
    static constexpr float SleepCooldown = 0.1f;

    /// True for an area that is not one of its own.
    bool CanSkipArea(DistanceCheckArea& area) const;

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    std::span<const Ref<DistanceCheckArea>> Areas() const;
    void TryAddElementToGroup(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void TryRemoveElementFromGroup(DistanceCheckAgent& agent, DistanceCheckArea& area);
    static Routine SleepCooldownRoutine(Ref<IManagedBatchBehaviour> element);

    bool _useMultipleAreas = false;  ///< Use the list in place of the one area.
    Ref<DistanceCheckArea> _distanceCheckArea;
    std::vector<Ref<DistanceCheckArea>> _distanceCheckAreas;
    bool _isAreaDisabled = false;  ///< Neither take nor give up anything.

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    std::vector<Ref<IManagedBatchGroup>> _batchGroups;
};

}  // namespace fernwick
