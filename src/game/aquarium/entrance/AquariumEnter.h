#pragma once

#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"
#include "game/spatial/effects/DynamicFx.h"

namespace engine {
class ArticulationBody;
}

namespace fernwick {

class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class ObjectActivityController;
class PersistentUpdateService;

/// The tank's way in: rubber flaps that swing about their upright hinges, and bubbles that rise the harder the
/// further they stand open, while the player is near enough to see them.
class AquariumEnter final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<AquariumEnter>& schema);

    /// Degrees that the flaps stand open together, either way.
    float TotalOpenAngle() const;
    Ref<ObjectActivityController> GetObjectActivityController() const { return _objectActivityController; }

    void OnActivateObject() override;
    void OnDeactivateObject() override;
    void Step(float deltaTime);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void RegisterStep();
    void OnPlayerEntered(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnPlayerLeft(DistanceCheckAgent& agent, DistanceCheckArea& area);

    std::vector<Ref<ArticulationBody>> _articulationBodies;
    Vec2 _minMaxOpenAngles;  ///< Degrees open together at which the bubbles start, and at which they are fullest.
    std::vector<DynamicFx> _enterFxs;
    Ref<DistanceCheckArea> _playArea;
    CheckAgentType _playerAgentType;

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<ObjectActivityController> _objectActivityController;
    std::vector<float> _openValues;
    UpdateHandle _updateHandle{this};
    bool _isUpdateRegistered = false;
    bool _isPlayerInArea = false;
};

}  // namespace fernwick
