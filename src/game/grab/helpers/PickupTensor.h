#pragma once

#include "game/grab/grips/GripBase.h"

namespace fernwick {

/// Gives the item on its object a fixed inertia while its main grip is held.
class PickupTensor final : public Component {
public:
    static void Describe(Schema<PickupTensor>& schema);

private:
    void Start() override;
    void OnGrab() { _rigidbody->SetInertiaTensor(_tensor, _rotationTensor); }
    void OnUngrab(bool fromRegrab);

    Vec3 _tensor = Vector::One;  ///< Kilogram square metres, about the axes below.
    Quat _rotationTensor;

    Ref<RigidBody> _rigidbody;
};

}  // namespace fernwick
