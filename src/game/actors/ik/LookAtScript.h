#pragma once

#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class PersistentUpdateService;

/// Keeps an object turned to the camera, as a speech bubble, and may shrink a child of it when it is close to a
/// target, so that it never fills the screen.
class LookAtScript final : public Component {
public:
    static void Describe(Schema<LookAtScript>& schema);

    /// Switches it off for a moment and on again, which lets a bubble settle after it moved.
    void ResetScript() { StartRoutine(ResetRoutine()); }

    Ref<SceneObject> Target;  ///< The object whose distance sets the size.
    bool IsOnlyY = false;     ///< Turns only about the vertical.
    bool IsResizeByDistance = false;
    bool IsStartResetDisabled = false;

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Step(float);
    Routine ResetRoutine();

    Ref<SceneObject> _resizeContainer;  ///< The child that is scaled.

    Ref<PersistentUpdateService> _persistentUpdateService;
    UpdateHandle _updateHandle{this};
    Ref<SceneObject> _cameraTarget;
};

}  // namespace fernwick
