#pragma once

#include "engine/physics/ConfigurableJoint.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/props/breakables/Breakable.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace fernwick {

/// Breaks its `Breakable` when a joint is pulled too hard.
class BreakOnJointForce final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<BreakOnJointForce>& schema);

    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override { services.Fill(_persistentUpdateService); }
    void Awake() override { _breakable = GetComponent<Breakable>(); }
    void Start() override { OnActivateObject(); }
    void UpdateStep();

    Ref<ConfigurableJoint> _joint;
    float _breakForce = 20;  ///< The hardest pull that it survives, in newtons.

    Ref<PersistentUpdateService> _persistentUpdateService;

    Ref<Breakable> _breakable;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
