#pragma once

#include "engine/physics/Physics.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class ObjectActivityController;
class PersistentUpdateService;
class WaterFlow;

/// A dispenser on the wall: each push pours one timed dose of agent through its stream.
class CleanAgentDozator final : public Component {
public:
    static void Describe(Schema<CleanAgentDozator>& schema);

    /// Starts a dose, or starts the one under way again.
    void Activate() { _savedProgress = _flowDuration; }
    bool IsFlowing() const { return _isFlowing; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateStep(float deltaTime);
    void FixedUpdateStep(float deltaTime);

    Ref<ObjectActivityController> _objectActivityController;
    Ref<WaterFlow> _flow;
    LayerMask _hitLayer;         ///< Solids that the dose treats; their triggers are passed through.
    LayerMask _hitTriggerLayer;  ///< Triggers that it treats first, as a stain's: none unless content names them.
    float _flowDuration = 1;     ///< Seconds of a dose.
    float _cleanSpeed = 1;       ///< Soaking given to a stain, per second.
    float _deltaCapacity = 0;    ///< How full the stream is; its opening, clamped to 0..1.
    float _deltaCapacityHideSpeed = 1;  ///< How fast that drains, per second.
    float _maxDeltaCapacity = 2;
    float _deltaIncreaseSpeed = 1;  ///< How much each frame of a dose fills it, per second of the dose that is left.

    Ref<PersistentUpdateService> _updates;

    UpdateHandle _updateHandle{this};
    UpdateHandle _fixedUpdateHandle{this};
    bool _isFlowing = false;
    float _currentFlow = 0;
    float _savedProgress = 0;  ///< Seconds of the dose left.
};

}  // namespace fernwick
