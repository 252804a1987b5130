/*
 * Turns camera position and ray answers into enter, exit, detected and lost events. SetModuleState
 * opens and closes the gate, and SensorStep, registered with the update service while enabled,
 * does the work behind it. Each step reads the latest ray answer, sends a new ray when the
 * interval is up, then compares sight and distance with IsPlayerDetected so that an event is
 * raised on a change only.
 */
#include "game/actors/sensors/SensorModuleBase.h"

#include "engine/physics/Collider.h"
#include "engine/render/pipeline/Camera.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/spatial/queries/AsyncPhysicsQueryFactory.h"

namespace fernwick {
namespace {

using Self = SensorModuleBase;

}  // namespace

void SensorModuleBase::Describe(Schema<SensorModuleBase>& schema) {
    schema.Field("inAreaUpdateInterval", &Self::_inAreaUpdateInterval)
        .Field("proximityThreshold", &Self::_proximityThreshold)
        .Required("fovLayerMask", &Self::_fovLayerMask)
        .Field("fovDistance", &Self::_fovDistance)
        .Field("fovAngle", &Self::_fovAngle)
        .Required("headTransform", &Self::_headTransform);
}

void SensorModuleBase::Inject(Container& services) {
    services.Fill(_asyncPhysicsQueryFactory, _persistentUpdateService);
}

void SensorModuleBase::InitializeModule() {
    FindPlayer();
    _playerLayer = Layers::Index("Player");
}

void SensorModuleBase::FindPlayer() {
    const Ref<Camera> camera = Camera::Main();
    _playerTransform = camera ? Ref<SceneObject>(&camera->Owner()) : nullptr;
}

void SensorModuleBase::OnEnable() {
    _fovHandle = _asyncPhysicsQueryFactory->CreateRaycastHandle(QueryFilter(_fovLayerMask));
    // The flag pairs with OnDisable, so the step is not registered a second time while a
    // registration stands.
    if (!_isUpdateRegistered) {
        _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Self::SensorStep},
                                                 _updateHandle, false);
        _isUpdateRegistered = true;
    }
}

void SensorModuleBase::OnDisable() {
    if (_isUpdateRegistered && _persistentUpdateService) {
        _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    }
    _isUpdateRegistered = false;
    // The ray handle lives from enable to disable; it is blanked after release so that the old one
    // is not used again.
    if (_asyncPhysicsQueryFactory) _asyncPhysicsQueryFactory->ReleaseHandle(_fovHandle);
    _fovHandle = {};
    _isPlayerInFov = false;
}

void SensorModuleBase::SetModuleState(bool state) {
    // Sight from an earlier visit must not count in this one, so it starts as false whichever way
    // the gate moves.
    _isPlayerInFov = false;
    IsPlayerInArea = state;
    if (state) {
        // Makes the first step in the area send a ray at once, instead of waiting out what is left
        // of an interval.
        _nextInAreaUpdateTime = Time::Now();
        OnPlayerEnterArea();
        return;
    }
    // On leaving, the exit event comes before the lost event, and the flags are already down when
    // handlers read them.
    OnPlayerExitArea();
    if (IsPlayerDetected) {
        IsPlayerDetected = false;
        OnPlayerLost();
    }
}

void SensorModuleBase::SensorStep(float) {
    if (!IsPlayerInArea) return;
    // The camera may not have existed at initialisation, so the search is repeated until one is
    // found.
    if (!_playerTransform) FindPlayer();
    if (!_headTransform || !_playerTransform) {
        _isPlayerInFov = false;
        return;
    }
    const float distance = Distance(_headTransform->Position(), _playerTransform->Position());
    const bool submit = Time::Now() >= _nextInAreaUpdateTime;
    if (submit) _nextInAreaUpdateTime = Time::Now() + _inAreaUpdateInterval;
    UpdatePlayerFovQuery(submit);
    OnPlayerInArea(distance);

    // At 5 m, with a threshold of 2, only a clear view detects; at 1.5 m the guest notices even a
    // player behind it.
    if (_isPlayerInFov || distance <= _proximityThreshold) {
        if (!IsPlayerDetected) {
            IsPlayerDetected = true;
            OnPlayerDetected();
        }
    } else if (IsPlayerDetected) {
        IsPlayerDetected = false;
        OnPlayerLost();
    }
}

void SensorModuleBase::UpdatePlayerFovQuery(bool submit) {
    if (!_headTransform || !_playerTransform || !_asyncPhysicsQueryFactory) {
        _isPlayerInFov = false;
        return;
    }
    const Vec3 head = _headTransform->Position();
    const Vec3 dir = _playerTransform->Position() - head;
    if (LengthSquared(dir) <= 0) {
        _isPlayerInFov = false;
        return;
    }
    // Outside the cone sight ends at once, without waiting for a ray, and none is sent. The angle
    // is to one side: 45 makes a cone 90 degrees wide.
    if (Angle(dir, _headTransform->Forward()) > _fovAngle) {
        _isPlayerInFov = false;
        return;
    }
    std::optional<RaycastHit> hit;
    // The earlier ray is read before the next is sent on the same handle. Until an answer is
    // ready, the last one stands.
    if (_asyncPhysicsQueryFactory->TryGetRaycastHit(_fovHandle, hit) == AsyncPhysicsQueryReadStatus::Ready) {
        // The ray must meet the player's layer; meeting something else, or nothing within reach,
        // means unseen.
        _isPlayerInFov = hit && hit->collider && hit->collider->Owner().Layer() == _playerLayer;
    }
    if (submit) _asyncPhysicsQueryFactory->SubmitRaycast(_fovHandle, head, dir, _fovDistance);
}

}  // namespace fernwick
