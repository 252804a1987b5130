/*
 * Appends one instance to the shared renderer on waking, then writes its pattern place and light
 * through that index.
 */
#include "game/club/strobocubes/Strobocube.h"

namespace fernwick {
namespace {

constexpr float LongAgo = -1000;

}  // namespace

void Strobocube::Describe(Schema<Strobocube>& schema) { schema.Field("cubeRenderer", &Strobocube::_cubeRenderer); }

void Strobocube::Awake() {
    if (!_cubeRenderer) _cubeRenderer = GetComponentInParent<InstancedRenderer>();
    // Read before the push, so it is the new instance's index. It holds only while no earlier
    // instance is removed.
    _instance = _cubeRenderer->Instances().size();
    _cubeRenderer->EditInstances().push_back({.transform = Owner().LocalToWorld(), .data = {0, 0, 0, LongAgo}});
}

void Strobocube::InitializeUV(Vec2 pointUV) {
    Vec4& values = EditValues();
    values.x = pointUV.x;
    values.y = pointUV.y;
}

void Strobocube::UpdateColorWeight(float weight) {
    // A repeated weight must not restart the change time.
    if (weight == BaseColorWeight()) return;
    Vec4& values = EditValues();
    values.z = weight;
    values.w = Time::Now();
}

}  // namespace fernwick
