#pragma once

#include "game/grab/hand/HandsGrabber.h"
#include "game/spatial/activity/IActivationHandler.h"
#include "game/visuals/rope/RopeExtensions.h"

namespace fernwick {

class PersistentUpdateService;

/// Keeps the plug on its object within reach of its cable, and takes it from a hand that pulls too far. List it among
/// the cable's pre-processors, before the connection that ties the cable's end to the plug.
class PlugLimitter final : public Component, public IActivationHandler, public IRopeUpdatePreProcessor {
public:
    static void Describe(Schema<PlugLimitter>& schema);

    void Initialize(Rope&) override {}
    /// Puts the plug back within reach, before the cable moves, unless a hand holds it.
    void PreProcessRope(Rope&) override;
    float DistanceToCenterPoint() const { return Distance(Owner().Position(), _centerPoint->Position()); }

    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override;
    void Awake() override { _pickup = GetComponent<Pickup>(); }
    void OnEnable() override { OnActivateObject(); }
    void OnDisable() override { OnDeactivateObject(); }
    void UpdateScript();

    Ref<SceneObject> _centerPoint;
    float _limitDistance = 0;               ///< Metres.
    float _ungrabDistanceThreshold = 0.1f;  ///< Metres beyond that.
    Ref<ArticulationBody> _dragBody;        ///< Is pulled towards the centre while the plug is too far out.
    float _dragForce = 0;                   ///< Newtons per metre.

    Ref<PersistentUpdateService> _updates;
    Ref<HandsGrabber> _handsGrabber;
    UpdateHandle _updateHandle{this};
    Ref<Pickup> _pickup;
};

}  // namespace fernwick
