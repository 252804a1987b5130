#pragma once

#include "game/actors/framework/ActorModule.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/queries/AsyncPhysicsQueryHandle.h"

namespace fernwick {

class AsyncPhysicsQueryFactory;
class PersistentUpdateService;

/// How a guest notices the player. It works only while a sensor zone says that the player is in the guest's area;
/// then the player is detected when seen from the head, within its cone and with nothing in between, or when simply
/// close. The line of sight is asked of the batched queries, so it is always a frame or more old.
class SensorModuleBase : public ActorModule {
public:
    static void Describe(Schema<SensorModuleBase>& schema);

    Event<> OnPlayerEnterArea;
    Event<> OnPlayerExitArea;
    /// Metres from the head to the player's eyes, on every step while the player is in the area.
    Event<float> OnPlayerInArea;
    Event<> OnPlayerDetected;
    Event<> OnPlayerLost;

    /// The player's eyes: the main camera.
    Ref<SceneObject> PlayerTransform() const { return _playerTransform; }
    /// What the latest answered line of sight said.
    bool IsPlayerInFOV() const { return _isPlayerInFov; }
    void ResetFovQueryState() { _isPlayerInFov = false; }

    /// The player has come into the actor's area, or left it.
    void SetModuleState(bool state);
    /// For trying out a guest's reactions by hand: raise the event and change nothing else.
    void DebugOnPlayerEnterArea() { OnPlayerEnterArea(); }
    void DebugOnPlayerExitArea() { OnPlayerExitArea(); }

    bool IsPlayerInArea = false;
    bool IsPlayerDetected = false;

protected:
    void Inject(Container& services) override;
    void InitializeModule() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SensorStep(float);
    void UpdatePlayerFovQuery(bool submit);
    void FindPlayer();

    float _inAreaUpdateInterval = 0.5f;  ///< Seconds between one line of sight and the next.
    float _proximityThreshold = 2;       ///< Metres within which the player is noticed unseen.
    LayerMask _fovLayerMask;             ///< What can block the line of sight, and the player's own layer.
    float _fovDistance = 10;             ///< Metres that the line of sight reaches.
    float _fovAngle = 45;                ///< Degrees from the head's forward axis to the edge of the cone.
    Ref<SceneObject> _headTransform;     ///< Where it looks from, and which way.

    Ref<AsyncPhysicsQueryFactory> _asyncPhysicsQueryFactory;
    Ref<PersistentUpdateService> _persistentUpdateService;

    Ref<SceneObject> _playerTransform;
    int _playerLayer = -1;
    bool _isPlayerInFov = false;
    AsyncPhysicsQueryHandle _fovHandle;
    UpdateHandle _updateHandle{this};
    bool _isUpdateRegistered = false;
    float _nextInAreaUpdateTime = 0;
};

}  // namespace fernwick
