#include "game/actors/body/ragdoll/SceneryClearance.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace fernwick {

const LayerMask& LimbScenery() {
    static const LayerMask scenery = LayerMask::Of({"Default", "Doors"});
    return scenery;
}

bool SceneryNear(const Bounds& box) {
    // Boxes are compared, a little larger than the box asked about, so that rounding loses nothing that touches it.
    constexpr float Slack = 0.01f;
    std::array<Ref<Collider>, 16> found;
    const int count = Physics::OverlapBounds(box.Padded(Slack), found, {LimbScenery(), Triggers::Ignore});
    // With the list full of bodies, the scenery may be among what did not fit.
    if (count == std::ssize(found)) return true;
    return std::ranges::any_of(std::span(found).first(static_cast<size_t>(count)),
                               [](const Ref<Collider>& collider) { return collider && !collider->AttachedBody(); });
}

bool InScenery(Vec3 point) {
    std::array<Ref<Collider>, 8> found;
    const int count = Physics::OverlapSphere(point, 0.001f, found, {LimbScenery(), Triggers::Ignore});
    return std::ranges::any_of(std::span(found).first(static_cast<size_t>(count)),
                               [](const Ref<Collider>& collider) { return collider && !collider->AttachedBody(); });
}

std::array<Vec3, 2> CoreEnds(const Collider& shape) {
    const Vec3 scale = Abs(shape.Owner().WorldScale());
    Vec3 half(0);
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&shape)) {
        // Its radius takes the greater of the scales across its axis.
        const int axis = static_cast<int>(capsule->GetAxis());
        float across = 0;
        for (int other = 0; other < 3; ++other) {
            if (other != axis) across = Max(across, scale[other]);
        }
        half[axis] = Max(0.0f, capsule->Height() * 0.5f * scale[axis] - capsule->Radius() * across);
    } else if (const auto* box = dynamic_cast<const BoxCollider*>(&shape)) {
        const Vec3 size = box->Size() * scale;
        const int longest = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
        const float thinnest = Min(size.x, Min(size.y, size.z));
        half[longest] = Max(0.0f, (size[longest] - thinnest) * 0.5f);
    } else {
        const Vec3 middle = shape.WorldBounds().center;
        return {middle, middle};
    }
    const Pose pose = shape.Owner().WorldPose();
    const Vec3 centre = shape.Center() * scale;
    return {pose.TransformPoint(centre + half), pose.TransformPoint(centre - half)};
}

namespace {

bool HitsScenery(const std::optional<RaycastHit>& hit) {
    return hit && hit->collider && !hit->collider->AttachedBody();
}

/// Metres that a body brought back from the scenery is left short of it.
constexpr float ClearOfTheWall = 0.15f;

/// Where the line from `from` past the body's middle by `thickness` first meets the scenery, if it does.
std::optional<RaycastHit> SceneryBefore(Vec3 from, const RigidBody& body, float thickness) {
    const Vec3 middle = body.WorldCenterOfMass();
    return Physics::Linecast(from, middle + Normalized(middle - from) * thickness, {LimbScenery(), Triggers::Ignore});
}

}  // namespace

bool SceneryThrough(Vec3 from, Vec3 to) {
    const QueryFilter filter{LimbScenery(), Triggers::Ignore};
    const std::optional<RaycastHit> in = Physics::Linecast(from, to, filter);
    if (!HitsScenery(in)) return false;
    const std::optional<RaycastHit> out = Physics::Linecast(to, from, filter);
    if (!HitsScenery(out)) return false;
    // Through a wall or a floor the line goes in at one face and out at the one behind it, which faces the other way,
    // and what lies between is solid. A line over the edge of a seat goes in at the top and out at the front.
    constexpr float FacingAway = -0.5f;
    if (Dot(in->normal, out->normal) > FacingAway) return false;
    return InScenery((in->point + out->point) * 0.5f);
}

bool RoomToBringBack(Vec3 from, const RigidBody& body, float thickness) {
    const std::optional<RaycastHit> wall = SceneryBefore(from, body, thickness);
    return !wall || wall->distance - ClearOfTheWall >= thickness;
}

// Judged by the limb's middle, not by where its bone starts: a chest hung down along a wall from a hand just inside it
// starts a hand's breadth from the wall, and its middle lay in the wall, from where it was pushed out beyond.
void BringBackFromScenery(Vec3 from, RigidBody& body, float thickness) {
    const Vec3 middle = body.WorldCenterOfMass();
    const Vec3 towards = Normalized(middle - from);
    const std::optional<RaycastHit> wall = SceneryBefore(from, body, thickness);
    if (!wall) return;
    const Vec3 back = from + towards * Max(0.0f, wall->distance - ClearOfTheWall) - middle;
    body.Teleport({body.Position() + back, body.Rotation()});
    body.Stop();
}

}  // namespace fernwick
