#include "game/hud/billboards/BasicBillboard.h"

#include "engine/render/pipeline/Camera.h"

namespace fernwick {

void BasicBillboard::Describe(Schema<BasicBillboard>& schema) { schema.NoSettings(); }

void BasicBillboard::Awake() { _mainCamera = Camera::Main(); }

void BasicBillboard::LateUpdate() {
    // The club may swap its camera for another; then follow the new one rather than the one that is gone.
    if (!_mainCamera) _mainCamera = Camera::Main();
    if (_mainCamera) Owner().SetRotation(_mainCamera->Owner().Rotation());
}

}  // namespace fernwick
