#pragma once

#include "game/club/strobocubes/Strobocube.h"
#include "game/club/strobocubes/StrobocubeAffectorTag.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/spatial/distance/DistanceCheckAgent.h"

namespace fernwick {

/// A light-up floor: each tagged agent in its area lights the nearest cube. The cubes must not move.
class StrobocubesLogic final : public Component {
public:
    static void Describe(Schema<StrobocubesLogic>& schema);

    /// The index of the nearest point, the earliest of equals; -1 when there are none.
    static int FindClosestPoint(std::span<const Vec3> points, Vec3 target);

private:
    static constexpr int CubesInRow = 10;

    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnAgentEnterArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnAgentLeaveArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void UpdateStep(float deltaTime);

    std::vector<Ref<Strobocube>> _strobocubes;  ///< Row by row. Without a list, all the cubes below it.
    Ref<DistanceCheckArea> _checkArea;

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<PersistentUpdateService> _persistentUpdateService;

    std::vector<Ref<StrobocubeAffectorTag>> _currentAffectors;
    std::vector<Vec3> _stroboPoints;
    std::vector<int> _activeCubeIndexes;
    std::vector<int> _previousCubeIndexes;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
