#include "soak/Watchdog.h"

#include <bit>

#include "engine/base/Geometry.h"
#include "engine/base/Hash.h"
#include "engine/navigation/AvoidanceAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/locomotion/PathCalculator.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/player/movement/PlayerMovement.h"
#include "game/spatial/distance/DistanceCheckArea.h"

namespace fernwick::soak {
namespace {

constexpr int FramesBetweenLooks = 30;
/// Game seconds of walking towards one place after which a guest counts as stuck.
constexpr double LongestWalk = 120;
/// Metres round a room's zone that still count as the room: its walls and doorways.
constexpr float WallThickness = 0.3f;

bool IsInARoom(Vec3 point) {
    return std::ranges::any_of(Scenes::Find("Zones")->Children(), [&](const SceneObject* zone) {
        const Ref<DistanceCheckArea> area = zone->GetComponent<DistanceCheckArea>();
        return area && area->GetWorldBounds().Padded(WallThickness).Contains(point);
    });
}

/// Metres round a walker within which others are named when it is stuck.
constexpr float NeighbourRange = 3;
/// Metres round it within which the edges of the walkable ground are named.
constexpr float WallRange = 1.5f;

bool MovesFreely(const SceneObject& object) {
    const Ref<RigidBody> body = object.GetComponent<RigidBody>();
    return (body && !body->IsKinematic()) || object.GetComponent<PlayerMovement>();
}

}  // namespace

Watchdog::Watchdog() { FrameLoop::Insert(Phase::BeginRender, "Watchdog", this, &Watchdog::OnFrame); }

void Watchdog::OnFrame() {
    if (++_frames % FramesBetweenLooks != 0) return;
    _outsideBefore = std::exchange(_outsideNow, {});
    for (SceneObject* root : Scenes::Roots()) Inspect(*root);
    std::erase_if(_walks, [](const auto& entry) { return !entry.first; });
}

void Watchdog::FollowWalk(SceneObject& object) {
    const Ref<Actor> actor = object.GetComponent<Actor>();
    if (!actor) return;
    const Ref<LocomotionAnimatorModule> locomotion = actor->TryGetModule<LocomotionAnimatorModule>();
    if (!locomotion || !locomotion->IsMoving()) {
        _walks.erase(object);
        return;
    }
    // The actor's own object stays where it was placed; its body is what walks.
    const Vec3 feet = actor->MoveableTransform().Position();
    const auto [walk, fresh] = _walks.try_emplace(object, Walk{locomotion->Target(), Time::Real(), feet});
    if (!fresh && walk->second.target != locomotion->Target())
        walk->second = {locomotion->Target(), Time::Real(), feet};
    if (walk->second.counted || Time::Real() - walk->second.since < LongestWalk) return;
    walk->second.counted = true;
    ++_stuckGuests;
    const Ref<StateMachineModule> states = actor->TryGetModule<StateMachineModule>();
    const Ref<SceneObject> target = walk->second.target;
    Log::Warning(
        "Frame {}: {} has walked for {:.0f} s from {:.2f} without arriving, at {:.2f}, in state {}, towards {} "
        "at {:.2f}",
        _frames, object.Path(), LongestWalk, walk->second.from, feet, states ? states->CurrentStateID() : -1,
        target ? target->Path() : "nothing", target ? target->Position() : Vec3());
    DescribeWalk(*locomotion, feet);
}

// What the walker was doing when it was found: enough to set the scene up again in a test.
void Watchdog::DescribeWalk(const LocomotionAnimatorModule& locomotion, Vec3 feet) {
    std::string path = "none";
    std::span<const Vec3> corners;
    if (const Ref<PathCalculator>& calculator = locomotion.GetPathCalculator();
        calculator && calculator->GetPathPoints(corners)) {
        path.clear();
        for (const Vec3& corner : corners) path += fmt::format("{}{:.2f}", path.empty() ? "" : " ", corner);
    }
    const Ref<SceneObject> steering = locomotion.TargetTemp();
    Log::Warning("  path {}; steering at {:.2f}; moving at {:.2f} m/s{}", path,
                 steering ? steering->Position() : Vec3(), locomotion.Velocity(),
                 locomotion.IsRootMotion() ? ", by the clip's own motion" : "");

    if (const NavMesh* mesh = Navigation::GetMesh()) {
        std::string walls;
        for (const NavWall& wall : mesh->WallsNear(feet)) {
            if (FlatDistance(ClosestPointOnSegment(Flat(feet), Flat(wall.from), Flat(wall.to)), feet) > WallRange)
                continue;
            walls += fmt::format(" {:.2f}-{:.2f}", wall.from, wall.to);
        }
        Log::Warning("  ground's edges near:{}", walls.empty() ? " none" : walls);
    }

    const Ref<AvoidanceAgent> own = locomotion.RvoController();
    if (own) {
        const AvoidanceDisc disc = own->AsSeenByOthers();
        Log::Warning("  avoidance {}: wants {:.2f}, advised {:.2f}", own->IsEnabled() ? "on" : "off",
                     disc.wantedVelocity, disc.velocity);
    }
    for (const Ref<AvoidanceAgent>& other : FindComponents<AvoidanceAgent>()) {
        if (other == own || FlatDistance(other->Position(), feet) > NeighbourRange) continue;
        const AvoidanceDisc disc = other->AsSeenByOthers();
        Log::Warning("  near: {} at {:.2f}, radius {:.2f}, {}", other->Owner().Path(), other->Position(),
                     other->Radius(),
                     other->IsWalking() ? fmt::format("walking at {:.2f}", disc.velocity) : std::string("standing"));
    }
    if (const Ref<PlayerMovement> player = FindComponent<PlayerMovement>())
        Log::Warning("  player at {:.2f}", player->Owner().Position());
}

void Watchdog::Inspect(SceneObject& object) {
    if (!object.IsActive()) return;
    const Pose pose = object.WorldPose();
    if (!IsFinite(pose)) return Report(object, "has a pose that is not a number");
    if (MovesFreely(object) && !IsInARoom(pose.position)) {
        // Once is not enough: a pool wakes its new items for a moment beneath the floor.
        _outsideNow.emplace(object);
        if (_outsideBefore.contains(object)) Report(object, "is outside the club");
    }

    FollowWalk(object);

    const auto& [at, turn] = pose;
    for (const float value : {at.x, at.y, at.z, turn.x, turn.y, turn.z, turn.w}) {
        _hash = CombineHashes(_hash, std::bit_cast<uint32_t>(value));
    }
    for (SceneObject* child : object.Children()) Inspect(*child);
}

void Watchdog::Report(SceneObject& object, std::string_view what) {
    if (!_lost.emplace(object).second) return;
    Log::Warning("Frame {}: {} {}, at {:.2f}", _frames, object.Path(), what, object.Position());
}

}  // namespace fernwick::soak
