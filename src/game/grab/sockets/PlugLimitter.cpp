#include "game/grab/sockets/PlugLimitter.h"

#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

void PlugLimitter::Describe(Schema<PlugLimitter>& schema) {
    schema.Required("centerPoint", &PlugLimitter::_centerPoint)
        .Field("limitDistance", &PlugLimitter::_limitDistance)
        .Field("ungrabDistanceThreshold", &PlugLimitter::_ungrabDistanceThreshold)
        .Field("dragBody", &PlugLimitter::_dragBody)
        .Field("dragForce", &PlugLimitter::_dragForce);
}

void PlugLimitter::Inject(Container& services) { services.Fill(_updates, _handsGrabber); }

void PlugLimitter::OnActivateObject() {
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &PlugLimitter::UpdateScript}, _updateHandle, true);
}

void PlugLimitter::OnDeactivateObject() {
    if (_updates) _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void PlugLimitter::UpdateScript() {
    if (DistanceToCenterPoint() - _limitDistance <= _ungrabDistanceThreshold) return;
    if (_pickup->GetHoldingHands().right) _handsGrabber->Drop();
    if (_dragBody) _dragBody->AddForce((_centerPoint->Position() - _dragBody->Position()) * _dragForce);
}

// The hand owns the pose of what it holds, and a plug that the cable moved in the hand would stay where it was put,
// out of the fist, with the hand never pulling it far enough to let go. Held, it follows the hand until it is taken.
void PlugLimitter::PreProcessRope(Rope&) {
    if ((_pickup && _pickup->IsInHand()) || DistanceToCenterPoint() <= _limitDistance) return;
    const Vec3 center = _centerPoint->Position();
    Owner().SetPosition(center + Direction(center, Owner().Position()) * _limitDistance);
}

}  // namespace fernwick
