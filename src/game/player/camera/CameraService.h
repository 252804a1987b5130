#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"

namespace engine {
class VirtualCamera;
}

namespace fernwick {

class PlayerCamera;

/// Hands the view to a set piece's camera and back. Entries and exits are counted, not matched by camera.
class CameraService final : public Service {
public:
    static constexpr int PlayerVcamPriority = 10;
    static constexpr int EventVcamPriority = 20;
    static constexpr int InactivePriority = 0;

    /// For the first entry and the last exit.
    Event<> EventEntered;
    Event<> EventExited;

    /// Both ignore a missing camera.
    void EnterEvent(Ref<VirtualCamera> vcam);
    void ExitEvent(Ref<VirtualCamera> vcam);

    bool IsEventActive() const { return _activeEventCount > 0; }
    bool IsBlending() const;
    /// Seconds; 0 for a cut.
    float BlendDuration() const;

private:
    void Inject(Container& services) override;
    void Initialize() override;

    Ref<PlayerCamera> _playerCamera;
    int _activeEventCount = 0;
};

}  // namespace fernwick
