#pragma once

#include "game/core/Game.h"
#include "game/core/update/UpdateHandle.h"

namespace engine {
class Camera;
}

namespace fernwick {

class PersistentUpdateService;

/// Switches its object off once the player is far from it and looking away, so that debris vanishes unseen.
class ObjectDeactivator final : public Component {
public:
    static void Describe(Schema<ObjectDeactivator>& schema);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Check(float deltaTime);

    float _startDelay = 5;     ///< Seconds after it is switched on in which it stays whatever.
    float _minDistance = 5;    ///< Metres from the camera within which it stays.
    float _minViewDot = 0.1f;  ///< Cosine of the angle off the camera's forward within which it stays.

    Ref<PersistentUpdateService> _persistentUpdateService;
    UpdateHandle _updateHandle{this};
    bool _isUpdateRegistered = false;
    float _elapsedSinceEnable = 0;
    float _minDistanceSqr = 25;
    Ref<engine::Camera> _mainCamera;
};

}  // namespace fernwick
