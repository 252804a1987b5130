#pragma once

#include "engine/physics/RigidBody.h"
#include "game/painting/water/IWaterReciever.h"

namespace fernwick {

/// A jaw that a stream of water pushes open, as a fish's mouth or a lid: water landing near its hinge turns it.
class WaterMouthOpener final : public Component, public IWaterReciever {
public:
    static void Describe(Schema<WaterMouthOpener>& schema);

    void RecieveWater(Ref<RigidBody> body, Vec3 point, Vec3 direction, float force) override;

private:
    Ref<RigidBody> _rigidbody;
    Ref<SceneObject> _origin;
    Vec3 _torque;            ///< Newton metres for each unit of the stream's force, against which it opens.
    float _maxDistance = 1;  ///< Metres from the origin within which the water counts.
};

}  // namespace fernwick
