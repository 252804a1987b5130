#include "game/actors/body/ragdoll/SceneryClearance.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace fernwick {

const LayerMask& LimbScenery() {
    static const LayerMask scenery = LayerMask::Of({"Default", "Doors"});
    return scenery;
}

bool InScenery(Vec3 point) {
    std::array<Ref<Collider>, 8> found;
    const int count = Physics::OverlapSphere(point, 0.001f, found, {LimbScenery(), Triggers::Ignore});
    return std::ranges::any_of(std::span(found).first(static_cast<size_t>(count)),
                               [](const Ref<Collider>& collider) { return collider && !collider->AttachedBody(); });
}

void BringBackFromScenery(Vec3 from, RigidBody& body, float thickness) {
    constexpr float ClearOfTheWall = 0.15f;
    const Vec3 towards = Normalized(body.Position() - from);
    const std::optional<RaycastHit> wall =
        Physics::Linecast(from, body.Position() + towards * thickness, {LimbScenery(), Triggers::Ignore});
    if (!wall) return;
    body.Teleport({from + towards * Max(0.0f, wall->distance - ClearOfTheWall), body.Rotation()});
    body.Stop();
}

}  // namespace fernwick
