/*
 * Holds the settings of one follower and ties its enabled state to membership in the
 * `FollowSystem`, which does the moving. The system works from a copy of the flags and factors, so
 * code here that changes a factor must also push it there.
 */
#include "game/core/follow/FollowScript.h"

#include "game/core/follow/FollowSystem.h"

namespace fernwick {

void FollowScript::Describe(Schema<FollowScript>& schema) {
    schema.Field("followTarget", &FollowScript::_followTarget)
        .Field("positionOffset", &FollowScript::_positionOffset)
        .Field("updateType", &FollowScript::_updateType)
        .Field("isFollowPosition", &FollowScript::_isFollowPosition)
        .Field("isFollowRotation", &FollowScript::_isFollowRotation)
        .Field("positionLerpFactor", &FollowScript::_positionLerpFactor)
        .Field("rotationLerpFactor", &FollowScript::_rotationLerpFactor)
        .Field("followXRotation", &FollowScript::_followXRotation)
        .Field("followYRotation", &FollowScript::_followYRotation)
        .Field("followZRotation", &FollowScript::_followZRotation);
}

void FollowScript::Inject(Container& services) { services.Fill(_followSystem); }

void FollowScript::Awake() {
    _isFollowing = true;
    // Starting from the configured factor means that enabling the smoothing without having
    // disabled it changes nothing.
    _savedRotationLerpFactor = _rotationLerpFactor;
}

void FollowScript::OnEnable() {
    // Without an injected system the component stays idle.
    if (_followSystem) _followSystem->Register(*this);
}

void FollowScript::OnDisable() {
    if (_followSystem) _followSystem->Unregister(*this);
}

void FollowScript::DisableRotationLerp() {
    _savedRotationLerpFactor = std::exchange(_rotationLerpFactor, 1.0f);
    if (_followSystem) _followSystem->UpdateFollowerData(*this);
}

void FollowScript::EnableRotationLerp() {
    _rotationLerpFactor = _savedRotationLerpFactor;
    // The group's record keeps the old factor until this call refreshes it.
    if (_followSystem) _followSystem->UpdateFollowerData(*this);
}

}  // namespace fernwick
