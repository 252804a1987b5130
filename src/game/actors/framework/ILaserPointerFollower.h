#pragma once

namespace engine {
class SceneObject;
}

namespace fernwick {

class EyeTarget;

/// The state of a guest that chases the laser pointer's dot, as the pointer drives it.
class ILaserPointerFollower {
public:
    /// The dot to walk after.
    virtual void UpdatePointTarget(engine::SceneObject& pointTarget) = 0;
    /// The dot to look at.
    virtual void UpdateAttentionTarget(EyeTarget& followTarget) = 0;
    /// The dot is still there: the guest keeps following a while longer.
    virtual void UpdateFollowTargetPosition() = 0;

protected:
    ~ILaserPointerFollower() = default;
};

}  // namespace fernwick
