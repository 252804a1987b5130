/*
 * Records the offset from the reference in its local space on waking, then rebuilds the world pose
 * from it in LateUpdate.
 */
#include "game/weapons/pickups/CPC.h"

namespace fernwick {

void CPC::Describe(Schema<CPC>& schema) { schema.Required("ref", &CPC::_ref); }

void CPC::Awake() {
    if (!_ref) {
        Log::Error("{}: a pose follower has nothing to follow", Owner().Path());
        return;
    }
    const Quat inverse = Inverse(_ref->Rotation());
    _positionOffset = inverse * (Owner().Position() - _ref->Position());
    _rotationOffset = inverse * Owner().Rotation();
}

// Offsets turn with the reference, so its rotation also swings the follower round it.
void CPC::LateUpdate() {
    if (!_ref) return;
    const Quat turn = _ref->Rotation();
    Owner().SetWorldPose({_ref->Position() + turn * _positionOffset, turn * _rotationOffset});
}

}  // namespace fernwick
