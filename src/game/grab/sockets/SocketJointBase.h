#pragma once

#include <map>

#include "game/grab/sockets/SocketBase.h"

namespace engine {
class Joint;
}

namespace fernwick {

/// Holds its items with joints, so that they stay part of the simulation and can be torn out.
class SocketJointBase : public SocketBase {
public:
    static void Describe(Schema<SocketJointBase>& schema);

protected:
    void UpdateStep() override;
    void Unattach(Socketable& socketable, bool force) override;
    /// Starts the glide, at whose end the joint is made.
    void GlideIn(Socketable& socketable, bool force, SceneObject* anchor, bool unfreeze);
    virtual void OnJointAdded(Socketable&) {}
    /// Runs just before `Unattached` is raised.
    virtual void OnReleased(Socketable& socketable) = 0;

    float _breakDot = 0;  ///< A pull breaks it only if its cosine to `_breakForward` is greater.

private:
    void OnRespawnAnimationEnd(Pickup& pickup);
    void AddJoint(Socketable& socketable);
    void RemoveJoint(Socketable& socketable);
    bool IsTornOut(const Socketable& socketable, const Joint& joint) const;

    Ref<RigidBody> _rigidbody;       ///< That of its own object, unless given.
    bool _isFixedJoint = false;      ///< Otherwise the item's centre of mass moves to the attach point.
    Ref<SceneObject> _breakForward;  ///< Faces the way that a pull breaks it; its own object, unless given.

    std::map<Ref<Socketable>, Ref<Joint>> _joints;
};

}  // namespace fernwick
