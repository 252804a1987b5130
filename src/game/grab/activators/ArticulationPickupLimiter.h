#pragma once

#include "game/grab/activators/ArticulateActivator.h"
#include "game/grab/pickups/Pickup.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace fernwick {

/// Keeps a turning part of a held item within the limits of its joint.
class ArticulationPickupLimiter final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<ArticulationPickupLimiter>& schema);

    void OnActivateObject() override;
    void OnDeactivateObject() override;
    /// Reads the joint's limits again, after something has changed them.
    void UpdateLimits();

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void UpdateStep();

    ArticulateType _articulateType = ArticulateType::Position;  ///< Only a turning joint is ever corrected.
    ArticulateAxes _axes = ArticulateAxes::X;

    Ref<PersistentUpdateService> _updates;
    UpdateHandle _updateHandle{this};
    Ref<ArticulationBody> _body;
    Ref<Pickup> _pickup;
    float _lowerLimit = 0;  ///< Degrees.
    float _upperLimit = 0;
};

}  // namespace fernwick
