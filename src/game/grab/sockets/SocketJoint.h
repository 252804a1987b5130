#pragma once

#include "game/grab/sockets/SocketJointBase.h"

namespace fernwick {

/// Holds one item with a joint, and can spit it out when it is released: a length of pipe.
class SocketJoint final : public SocketJointBase {
public:
    enum class DirectionType { Right, Up, Forward, Left, Down, Back };

    static void Describe(Schema<SocketJoint>& schema);

    /// In the world.
    Vec3 GetDirectionByType(DirectionType type) const;

private:
    void Attach(Socketable& socketable, bool force, SceneObject* anchor) override;
    void OnJointAdded(Socketable& socketable) override;
    void OnReleased(Socketable& socketable) override;

    bool _addForceOnUnattach = false;
    DirectionType _forceDirectionType = DirectionType::Right;
    float _force = 0;  ///< Newton seconds.
};

}  // namespace fernwick
