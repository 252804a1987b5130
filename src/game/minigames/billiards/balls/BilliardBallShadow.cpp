/*
 * Takes the shadow's world offset from its parent and its own world rotation on waking, then
 * restores both each late update, whatever the parent's rotation; without a parent it stays put.
 */
#include "game/minigames/billiards/balls/BilliardBallShadow.h"

namespace fernwick {

void BilliardBallShadow::Awake() {
    const SceneObject* parent = Owner().Parent();
    _worldOffset = parent ? Owner().Position() - parent->Position() : Vec3(0);
    _worldRotation = Owner().Rotation();
}

void BilliardBallShadow::LateUpdate() {
    const SceneObject* parent = Owner().Parent();
    if (parent) Owner().SetWorldPose({parent->Position() + _worldOffset, _worldRotation});
}

}  // namespace fernwick
