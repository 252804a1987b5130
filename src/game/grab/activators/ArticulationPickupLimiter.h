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

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override { OnActivateObject(); }
    void UpdateStep();

    ArticulateType _articulateType = ArticulateType::Position;  ///< Only a turning joint is ever corrected.
    Axis _axes = Axis::X;

    Ref<PersistentUpdateService> _updates;
    UpdateHandle _updateHandle{this};
    Ref<ArticulationBody> _body;
    Ref<Pickup> _pickup;
};

}  // namespace fernwick
