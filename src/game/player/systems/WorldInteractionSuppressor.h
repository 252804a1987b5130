#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"

namespace fernwick {

class CameraService;
class ItemFinderService;

/// Keeps the player's hands off the club while a set piece has the camera.
class WorldInteractionSuppressor final : public Service {
public:
    bool IsSuppressed() const { return _isSuppressed; }

private:
    void Inject(Container& services) override;
    void Initialize() override;
    void Dispose() override;
    void OnEventEntered() { SetSuppressed(true); }
    void OnEventExited() { SetSuppressed(false); }
    void SetSuppressed(bool suppressed);

    Ref<CameraService> _cameraService;
    Ref<ItemFinderService> _itemFinderService;
    bool _isSuppressed = false;
};

}  // namespace fernwick
