#pragma once

#include "game/core/update/PersistentUpdateService.h"
#include "game/spatial/distance/DistanceCheckAgent.h"

namespace fernwick {

/// Makes the glare round a lamp grow as the player, standing in its area, turns to look up the beam.
class Searchlight final : public Component {
public:
    static void Describe(Schema<Searchlight>& schema);

private:
    void Inject(Container& services) override { services.Fill(_persistentUpdateService); }
    void Awake() override { _playerDistanceCheckAgent = DistanceCheckAgent::OfPlayer(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnPlayerEnterArea(DistanceCheckArea& area);
    void OnPlayerLeaveArea(DistanceCheckArea& area);
    void UpdateStep(float deltaTime);

    Ref<SceneObject> _lightPoint;  ///< It shines along its up axis.
    Vec2 _minMaxShineScale;        ///< From 60 degrees off the beam, to straight into it.
    Ref<SceneObject> _shineFxTransform;
    Ref<DistanceCheckArea> _activateArea;

    Ref<PersistentUpdateService> _persistentUpdateService;

    Ref<DistanceCheckAgent> _playerDistanceCheckAgent;
    bool _isPlayerInArea = false;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
