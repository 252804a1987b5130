#pragma once

#include "engine/physics/PhysicsBody.h"
#include "game/core/Game.h"
#include "game/core/PhysicsLayers.h"
#include "game/spatial/activity/IActivationHandler.h"
#include "game/spatial/activity/IBodyOwner.h"

namespace fernwick {

/// Lets guests walk through its body while it sleeps, when it would be as immovable as a wall.
class PickupExcludeLayerHandler final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<PickupExcludeLayerHandler>& schema);

    /// Finds the body again, after a re-parenting.
    void Refresh();

    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Awake() override { Refresh(); }

    LayerMask _sleepExcludeLayers = LayerMask::Of(PhysicsLayers::ActorsLocomotion);

    Ref<PhysicsBody> _body;
    Ref<IBodyOwner> _owner;  ///< The body's, where it has one.
};

}  // namespace fernwick
