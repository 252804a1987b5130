#pragma once

#include "game/core/Game.h"
#include "game/core/collections/StaticList.h"

namespace fernwick {

class FollowSystem;

enum class FollowingUpdateType { Late, Regular, Fixed };

/// How a follower follows.
struct FollowerData {
    bool IsFollowPosition = false;
    bool IsFollowRotation = false;
    float PositionLerpFactor = 1;  ///< The share of the remaining way that it covers each tick; 1 copies.
    float RotationLerpFactor = 1;
    bool FollowX = false;  ///< Which Euler angles it takes from the target.
    bool FollowY = false;
    bool FollowZ = false;
};

/// Sticks its object to another without being its child.
class FollowScript final : public Component, public IStaticListElement {
public:
    static void Describe(Schema<FollowScript>& schema);

    /// Set when it wakes.
    bool IsFollowing() const { return _isFollowing; }
    Ref<SceneObject> FollowTarget() const { return _followTarget; }
    Vec3 PositionOffset() const { return _positionOffset; }
    FollowingUpdateType UpdateType() const { return _updateType; }
    bool IsFollowPosition() const { return _isFollowPosition; }
    bool IsFollowRotation() const { return _isFollowRotation; }
    float PositionLerpFactor() const { return _positionLerpFactor; }
    float RotationLerpFactor() const { return _rotationLerpFactor; }
    /// Which Euler angles of the target's rotation it takes.
    bool FollowXRotation() const { return _followXRotation; }
    bool FollowYRotation() const { return _followYRotation; }
    bool FollowZRotation() const { return _followZRotation; }

    /// Makes the rotation snap to the target, until the smoothing is enabled again.
    void DisableRotationLerp();
    void EnableRotationLerp();

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<SceneObject> _followTarget;
    Vec3 _positionOffset;  ///< Along the world's axes.
    FollowingUpdateType _updateType = FollowingUpdateType::Late;
    bool _isFollowPosition = false;
    bool _isFollowRotation = false;
    float _positionLerpFactor = 1;
    float _rotationLerpFactor = 1;
    bool _followXRotation = false;
    bool _followYRotation = false;
    bool _followZRotation = false;

    Ref<FollowSystem> _followSystem;
    bool _isFollowing = true;
    float _savedRotationLerpFactor = 1;
};

}  // namespace fernwick
