#include "game/actors/splines/PedestrianWalkModule.h"

#include "engine/render/renderers/Renderer.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/splines/SplineModule.h"

namespace fernwick {

void PedestrianWalkModule::Inject(Container& services) {
    services.Fill(_actor, _splineModule, _persistentUpdateService);
}

void PedestrianWalkModule::Start() { _body = _actor->MoveableTransform().GetComponentInChildren<Renderer>(); }

void PedestrianWalkModule::OnEnable() {
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &PedestrianWalkModule::Tick},
                                             _handle, false);
}

void PedestrianWalkModule::OnDisable() {
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _handle);
    if (_walking) _splineModule->Deactivate();
    _walking = false;
}

void PedestrianWalkModule::Tick(float) {
    // The traffic places everybody when the scene starts, which may come after this module's first frame.
    if (!_walking) {
        if (!_splineModule->IsInitialized()) return;
        _splineModule->Activate();
        _walking = true;
    }
    // Nobody sees a body whose room is not being drawn: moving its bones would cost the frame for nothing, and it
    // catches up with its point as soon as the room is drawn again.
    if (_body && _body->IsForcedOff()) return;
    // Until the point's first evaluation this is where the actor was placed, so it never jumps to the origin.
    if (_splineModule->IsValid()) _actor->MoveableTransform().SetWorldPose(_splineModule->GetTargetTransform());
}

}  // namespace fernwick
