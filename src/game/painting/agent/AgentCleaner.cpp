/*
 * Turns use and tilt into a pour strength, and the pour into soaked stains and pushed receivers.
 * The regular update works out the strength and sets the valve; the fixed update reads _isFlowing
 * and _resultStrength from it and casts the stream. Use and Stop only flip a flag, so the flow
 * builds up and dies down over the following updates.
 */
#include "game/painting/agent/AgentCleaner.h"

#include "game/core/update/PersistentUpdateService.h"
#include "game/painting/agent/AgentCleanable.h"
#include "game/painting/water/IWaterReciever.h"
#include "game/painting/water/WaterFlow.h"
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {

void AgentCleaner::Describe(Schema<AgentCleaner>& schema) {
    schema.Required("oilFlow", &AgentCleaner::_oilFlow)
        .Field("dotOffset", &AgentCleaner::_dotOffset)
        .Required("hitLayer", &AgentCleaner::_hitLayer)
        .Field("hitTriggerLayer", &AgentCleaner::_hitTriggerLayer)
        .Field("maxGravityInfluenceForce", &AgentCleaner::_maxGravityInfluenceForce)
        .Field("cleanSpeed", &AgentCleaner::_cleanSpeed);
}

void AgentCleaner::Inject(Container& services) { services.Fill(_updates); }

void AgentCleaner::Awake() {
    _objectActivityController = GetComponent<ObjectActivityController>();
    // Both handles follow the same activity controller, so strength and stream are governed
    // together.
    _updateHandle.AddHandleActivity(_objectActivityController);
    _fixedUpdateHandle.AddHandleActivity(_objectActivityController);
}

void AgentCleaner::OnEnable() {
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &AgentCleaner::UpdateStep}, _updateHandle, true);
    _updates->RegisterUpdate(PersistentUpdateType::Fixed, {this, &AgentCleaner::FixedUpdateStep}, _fixedUpdateHandle,
                             false);
}

void AgentCleaner::OnDisable() {
    _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    _updates->RemoveUpdate(PersistentUpdateType::Fixed, _fixedUpdateHandle);
}

void AgentCleaner::UpdateStep(float deltaTime) {
    // Half a second of use from rest gives 0.5; the clamp keeps long use from delaying the fall
    // after Stop.
    _strength = Clamp01(_strength + (_active ? deltaTime : -deltaTime));
    _dot = Dot(Owner().Up(), Vector::Down);
    // Upright gives a dot of -1, lying flat 0 and upside down 1, so without an offset only tipping
    // past level adds to the pour.
    _gravityForce = _maxGravityInfluenceForce * Clamp01(_dot + _dotOffset);
    // Tilt and use share a total of 1. With the default 0.2, upside down alone gives 0.2, full use
    // upright 0.8, and both together 1.
    _resultStrength = _gravityForce + Clamp01(_strength) * (1 - _maxGravityInfluenceForce);
    _isFlowing = _resultStrength >= WaterFlow::ShutValve;
    // Below the threshold the valve gets a plain zero rather than a trickle.
    _oilFlow->UpdateValve(_isFlowing ? _resultStrength : 0);
}

void AgentCleaner::FixedUpdateStep(float deltaTime) {
    if (!_isFlowing) {
        _oilFlow->ChangeFxState(false);
        return;
    }
    RaycastHit triggerHit;
    RaycastHit solidHit;
    Ray lastSegment;
    const bool onTrigger = _oilFlow->Raycast(triggerHit, {_hitTriggerLayer, Triggers::Hit});
    // Cast even when a trigger was hit, because the push further down needs the solid and the
    // direction of the stream's last segment.
    const bool onSolid = _oilFlow->Raycast(solidHit, {_hitLayer, Triggers::Ignore}, lastSegment);
    if (!onTrigger && !onSolid) return;
    // A trigger goes before a solid when the stain is looked up.
    const RaycastHit& hit = onTrigger ? triggerHit : solidHit;
    if (const Ref<AgentCleanable> stain = AgentCleanable::FindFrom(*hit.collider))
        stain->UpdateFullness(_cleanSpeed * deltaTime);
    // A trigger alone takes no push; lastSegment comes from the solid cast.
    if (onSolid) PourOn(solidHit, lastSegment.direction);
}

// Whatever the stream lands on may take the push of it, through the receivers on the thing that it hit.
void AgentCleaner::PourOn(const RaycastHit& hit, Vec3 direction) const {
    for (const Ref<IWaterReciever>& receiver : hit.collider->GetComponentsInParent<IWaterReciever>())
        receiver->RecieveWater(hit.GetRigidBody(), hit.point, direction, _resultStrength);
}

}  // namespace fernwick
