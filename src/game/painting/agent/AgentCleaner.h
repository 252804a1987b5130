#pragma once

#include "engine/physics/Physics.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class ObjectActivityController;
class PersistentUpdateService;
class WaterFlow;

/// A bottle of cleaning agent. It pours while the player uses it, and dribbles by itself when it is tipped over;
/// whatever stain the stream lands on soaks it up, and whatever takes water feels it.
class AgentCleaner final : public Component {
public:
    static void Describe(Schema<AgentCleaner>& schema);

    void Use() { _active = true; }
    void Stop() { _active = false; }
    bool IsFlowing() const { return _isFlowing; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateStep(float deltaTime);
    void FixedUpdateStep(float deltaTime);
    void PourOn(const RaycastHit& hit, Vec3 direction) const;

    Ref<WaterFlow> _oilFlow;
    float _dotOffset = 0;  ///< Added to how far it is tipped, from -1 upright to 1 upside down.
    LayerMask _hitLayer;   ///< Solids that the stream treats; their triggers are passed through.
    LayerMask _hitTriggerLayer;
    float _maxGravityInfluenceForce = 0.2f;  ///< The share of a full pour that tipping alone gives.
    float _cleanSpeed = 1;                   ///< Soaking given to a stain, per second.

    Ref<PersistentUpdateService> _updates;

    Ref<ObjectActivityController> _objectActivityController;
    UpdateHandle _updateHandle{this};
    UpdateHandle _fixedUpdateHandle{this};
    bool _isFlowing = false;
    bool _active = false;
    float _resultStrength = 0;
    float _gravityForce = 0;
    float _dot = 0;
    float _strength = 0;  ///< Rises over a second of use, and falls as long after.
};

}  // namespace fernwick
