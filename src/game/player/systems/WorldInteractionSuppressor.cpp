/*
 * Follows the camera's events and keeps one flag, which the input systems read before they act on
 * a press.
 */
#include "game/player/systems/WorldInteractionSuppressor.h"

#include "game/player/camera/CameraService.h"
#include "game/player/finder/ItemFinderService.h"

namespace fernwick {

void WorldInteractionSuppressor::Inject(Container& services) { services.Fill(_cameraService, _itemFinderService); }

void WorldInteractionSuppressor::Initialize() {
    _cameraService->EventEntered.Add(this, &WorldInteractionSuppressor::OnEventEntered);
    _cameraService->EventExited.Add(this, &WorldInteractionSuppressor::OnEventExited);
}

void WorldInteractionSuppressor::Dispose() {
    _cameraService->EventEntered.RemoveAll(this);
    _cameraService->EventExited.RemoveAll(this);
}

void WorldInteractionSuppressor::SetSuppressed(bool suppressed) {
    // A plain switch, not a count: one exit lifts it however many enters came before. Item
    // scanning goes off and on with it.
    _isSuppressed = suppressed;
    _itemFinderService->SetScanningEnabled(!suppressed);
}

}  // namespace fernwick
