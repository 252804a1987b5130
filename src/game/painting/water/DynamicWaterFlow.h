#pragma once

#include "engine/physics/Physics.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class PersistentUpdateService;
class WaterFlow;

/// A stream that someone switches on and off, such as a guest relieving himself: it opens and closes smoothly, casts
/// its ray every frame, and hides its object a second after it was switched off, ready for the pool again.
class DynamicWaterFlow final : public Component {
public:
    static void Describe(Schema<DynamicWaterFlow>& schema);

    /// Shows the object and opens the stream, cancelling a pending hide.
    void ActivateFlow();
    /// Closes the stream and hides the object a second later.
    void DeactivateFlow();

    Ref<WaterFlow> Flow() const { return waterFlow; }
    float TargetFlow() const { return targetFlow; }

    Ref<WaterFlow> waterFlow;
    float targetFlow = 0;  ///< 1 on, 0 off.

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateStep(float);
    Routine DeactivatingFlow();

    LayerMask _hitLayer;
    Ref<PersistentUpdateService> _persistentUpdateService;
    UpdateHandle _updateHandle{this};
    RoutineHandle _deactivating;
    bool _isUpdateRegistered = false;
};

}  // namespace fernwick
