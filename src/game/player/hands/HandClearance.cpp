#include "game/player/hands/HandClearance.h"

#include "engine/physics/Physics.h"

namespace fernwick {

void HandClearance::Describe(Schema<HandClearance>& schema) {
    schema.ExecutionOrder(1)
        .Required("obstacles", &HandClearance::_obstacles)
        .Field("probeOrigin", &HandClearance::_probeOrigin)
        .Field("probeRadius", &HandClearance::_probeRadius)
        .Field("reach", &HandClearance::_reach)
        .Field("returnSpeed", &HandClearance::_returnSpeed);
}

void HandClearance::Update() {
    const SceneObject& camera = *Owner().Parent();
    const Ray probe{camera.TransformPoint(_probeOrigin), camera.Forward()};
    const auto hit = Physics::SphereCast(probe, _probeRadius, _reach, {_obstacles, Triggers::Ignore});
    _retreat = Max(hit ? _reach - hit->distance : 0.0f, _retreat - _returnSpeed * Time::DeltaTime());
    Owner().SetLocalPosition(Vector::Forward * -_retreat);
}

}  // namespace fernwick
