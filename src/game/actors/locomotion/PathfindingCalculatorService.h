#pragma once

#include "game/actors/locomotion/PathfindingJob.h"
#include "game/core/Game.h"

namespace fernwick {

class PathfindingEntity;

/// Looks along the paths of every walker of the scene at once, in each physics step, and tells each where to steer.
class PathfindingCalculatorService final : public Component {
public:
    static void Describe(Schema<PathfindingCalculatorService>& schema) { schema.NoSettings(); }

    /// The scene's service; null when there is none.
    static Ref<PathfindingCalculatorService> Instance();

    void RegisterEntity(PathfindingEntity& entity);
    void UnregisterEntity(PathfindingEntity& entity);

private:
    void Awake() override;
    void FixedUpdate() override;

    bool AnyEntityHoldsAPath() const;
    bool PrepareData();

    static inline Ref<PathfindingCalculatorService> _instance;

    std::vector<Ref<PathfindingEntity>> _entities;
    std::vector<PathfindingEntityData> _entityDataArray;  ///< Parallel to the entities.
    bool _jobsInitialized = false;                        ///< The records match the entities.
};

}  // namespace fernwick
