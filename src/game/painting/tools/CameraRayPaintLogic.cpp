/*
 * Casts a ray from the player's camera on each fixed step while painting is on, and hands a hit to
 * OnRayHit, which by default paints the container beside the collider. Paint and StopPainting only
 * set a flag that the step reads, and the step itself is registered from OnEnable to OnDisable.
 */
#include "game/painting/tools/CameraRayPaintLogic.h"

#include "engine/physics/Collider.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/painting/progress/PaintableContainer.h"
#include "game/player/camera/PlayerCamera.h"

namespace fernwick {

// The distance may be left out of the content because each subclass's constructor supplies one: 5
// for the mop, 0 for CleanBrushPaintLogic.
void CameraRayPaintLogic::Describe(Schema<CameraRayPaintLogic>& schema) {
    schema.Required("painter", &CameraRayPaintLogic::_painter)
        .Field("distance", &CameraRayPaintLogic::_distance)
        .Required("layerMask", &CameraRayPaintLogic::_layerMask);
}

void CameraRayPaintLogic::Inject(Container& services) { services.Fill(_playerCamera, _updates); }

void CameraRayPaintLogic::OnEnable() {
    _updates->RegisterUpdate(PersistentUpdateType::Fixed, {this, &CameraRayPaintLogic::FixedUpdateStep}, _updateHandle,
                             true);
}

void CameraRayPaintLogic::OnDisable() { _updates->RemoveUpdate(PersistentUpdateType::Fixed, _updateHandle); }

void CameraRayPaintLogic::FixedUpdateStep(float) {
    if (!_isPainting) return;
    const SceneObject& eye = _playerCamera->Owner();
    const std::optional<RaycastHit> hit = Physics::Raycast({eye.Position(), eye.Forward()}, _distance, _layerMask);
    // A miss skips OnRayHit altogether, so an override is not told when the ray leaves a surface.
    if (hit) OnRayHit(*hit);
}

bool CameraRayPaintLogic::DrawAt(const RaycastHit& hit) {
    const auto container = hit.collider->GetComponent<PaintableContainer>();
    if (!container) return false;
    _painter->Draw(*container, hit.point);
    return true;
}

void MopPaintLogic::Describe(Schema<MopPaintLogic>& schema) { schema.Extends<CameraRayPaintLogic>(); }

void SpongePaintLogic::Describe(Schema<SpongePaintLogic>& schema) { schema.Extends<CameraRayPaintLogic>(); }

void CleanBrushPaintLogic::Describe(Schema<CleanBrushPaintLogic>& schema) { schema.Extends<CameraRayPaintLogic>(); }

}  // namespace fernwick
