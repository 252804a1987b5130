/*
 * Tests on each update whether its object is both far from the camera and outside its view, and
 * deactivates it if so. OnEnable restarts the delay and registers Check, and OnDisable removes it,
 * so a deactivated object costs no updates. Nothing here switches it on again.
 */
#include "game/props/physics/ObjectDeactivator.h"

#include "engine/render/pipeline/Camera.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

void ObjectDeactivator::Describe(Schema<ObjectDeactivator>& schema) {
    using Self = ObjectDeactivator;
    schema.Field("startDelay", &Self::_startDelay)
        .Field("minDistance", &Self::_minDistance)
        .Field("minViewDot", &Self::_minViewDot);
}

void ObjectDeactivator::Inject(Container& services) { services.Fill(_persistentUpdateService); }

// Squared once, so that Check can compare without a square root: 5 becomes 25.
void ObjectDeactivator::Awake() { _minDistanceSqr = _minDistance * _minDistance; }

void ObjectDeactivator::OnEnable() {
    _elapsedSinceEnable = 0;
    if (_isUpdateRegistered) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &ObjectDeactivator::Check},
                                             _updateHandle, false);
    _isUpdateRegistered = true;
}

void ObjectDeactivator::OnDisable() {
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    _isUpdateRegistered = false;
}

void ObjectDeactivator::Check(float deltaTime) {
    _elapsedSinceEnable += deltaTime;
    if (_elapsedSinceEnable < _startDelay) return;
    // Looked up when first needed and again if the reference is lost; without a camera the object
    // stays.
    if (!_mainCamera) _mainCamera = Camera::Main();
    if (!_mainCamera) return;
    const SceneObject& eye = _mainCamera->Owner();
    const Vec3 toObject = Owner().Position() - eye.Position();
    if (LengthSquared(toObject) <= _minDistanceSqr) return;
    // The default 0.1 is about 84 degrees off forward; an object straight to the side gives 0 and
    // goes.
    if (Dot(eye.Forward(), Normalized(toObject)) >= _minViewDot) return;
    Owner().SetActive(false);
}

}  // namespace fernwick
