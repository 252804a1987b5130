#pragma once

namespace fernwick {

/// What the imposter asks of the actor's physical twin, which is built on it: whether it lies limp, and to put its
/// bones back in their rest pose while it is culled and return them after.
class IImposterRagdoll {
public:
    virtual bool IsRagdoll() const = 0;
    virtual void SaveAndResetBones() = 0;
    virtual void RestoreSavedBones() = 0;
    /// Poses the body as its animation stands now and puts the twin on that pose, for a body about to rest.
    virtual void TakeShownPose() = 0;

protected:
    ~IImposterRagdoll() = default;
};

}  // namespace fernwick
