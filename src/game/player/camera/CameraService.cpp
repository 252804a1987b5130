/*
 * Switches views by priority alone: a set piece's camera is raised to 20, above the player's 10,
 * and dropped to 0 when it leaves. A count of entries decides when listeners are told.
 */
#include "game/player/camera/CameraService.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "game/player/camera/PlayerCamera.h"

namespace fernwick {

void CameraService::EnterEvent(Ref<VirtualCamera> vcam) {
    if (!vcam) return;
    vcam->SetPriority(EventVcamPriority);
    if (++_activeEventCount == 1) EventEntered();
}

void CameraService::ExitEvent(Ref<VirtualCamera> vcam) {
    if (!vcam) return;
    vcam->SetPriority(InactivePriority);
    // The check keeps a surplus exit from taking the count below zero. After two entries, the
    // first exit is silent and the second raises the event.
    if (IsEventActive() && --_activeEventCount == 0) EventExited();
}

bool CameraService::IsBlending() const { return _playerCamera->Brain().IsBlending(); }

float CameraService::BlendDuration() const { return _playerCamera->Brain().DefaultBlend().duration; }

void CameraService::Inject(Container& services) { services.Fill(_playerCamera); }

void CameraService::Initialize() {
    _playerCamera->Brain().SetEnabled(true);
    _playerCamera->PlayerVcam().SetPriority(PlayerVcamPriority);
}

}  // namespace fernwick
