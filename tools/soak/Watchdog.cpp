#include "soak/Watchdog.h"

#include <bit>

#include "engine/base/Geometry.h"
#include "engine/base/Hash.h"
#include "engine/navigation/AvoidanceAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/actors/body/carry/ActorCarryService.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/locomotion/PathCalculator.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/core/utilities/PhysicsUtilities.h"
#include "game/grab/pickups/Pickup.h"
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

/// Metres that the middle of a free body lies inside the scenery, at the least, before it counts as buried in it.
constexpr float BuriedDepth = 0.03f;

/// The scenery's collider that holds the point, if one does, of those that a body on the layers of `meets` would not
/// pass through: litter lies in the player's way, whom it lets through.
Ref<Collider> SceneryAt(Vec3 point, LayerMask meets) {
    std::array<Ref<Collider>, 16> found;
    const int count = Physics::OverlapSphere(point, 0.001f, found, {meets, Triggers::Ignore});
    for (const Ref<Collider>& collider : std::span(found).first(size_t(count))) {
        // The player's own capsule moves with him, and what he walks into is no more inside the club's walls for it.
        if (collider && !collider->AttachedBody() && !collider.As<CharacterController>()) return collider;
    }
    return nullptr;
}

/// What of the scenery a loose prop's middle lies well inside, as in a floor that it was pushed into or a wall: what
/// rests on them or leans against them, however flat, never gets so far in. So too a part of a body held together by
/// joints, such as a knocked-out guest's limb or the hauled shark's tail.
Ref<Collider> BuriedIn(const SceneObject& object, const std::set<const SceneObject*>& jointed,
                       const std::set<const SceneObject*>& heldInPlace) {
    const Ref<RigidBody> body = object.GetComponent<RigidBody>();
    if (!body || body->IsKinematic() || !body->DetectsCollisions() || heldInPlace.contains(&object) ||
        (!object.GetComponent<Pickup>() && !jointed.contains(&object)))
        return nullptr;
    std::optional<Bounds> whole;
    for (const Ref<Collider>& collider : object.GetComponentsInChildren<Collider>()) {
        if (collider->IsTrigger() || collider->AttachedBody() != body || !collider->IsActiveAndEnabled()) continue;
        if (whole) {
            whole->Encapsulate(collider->WorldBounds());
        } else {
            whole = collider->WorldBounds();
        }
    }
    if (!whole) return nullptr;
    // A body may pass through some of the scenery on purpose for a while, as a knocked-out guest carried by the hand
    // hangs through the club: it is in what it cannot meet, not lost in it.
    const LayerMask meets = Utilities::GetPhysicsLayerMask(object.Layer()) & ~body->ExcludeLayers();
    const Ref<Collider> scenery = SceneryAt(whole->center, meets);
    if (!scenery) return nullptr;
    for (const Vec3& axis : {Vector::Right, Vector::Up, Vector::Forward}) {
        if (!SceneryAt(whole->center + axis * BuriedDepth, meets) ||
            !SceneryAt(whole->center - axis * BuriedDepth, meets))
            return nullptr;
    }
    return scenery;
}

/// "state N (the state's path)", or "no state" for somebody without a state machine.
std::string StateOf(const Actor& actor) {
    const Ref<StateMachineModule> states = actor.TryGetModule<StateMachineModule>();
    if (!states) return "no state";
    const Ref<StateBase> state = states->CurrentState();
    return fmt::format("state {} ({})", states->CurrentStateID(), state ? state->Owner().Path() : "none");
}

}  // namespace

Watchdog::Watchdog() { FrameLoop::Insert(Phase::BeginRender, "Watchdog", this, &Watchdog::OnFrame); }

void Watchdog::OnFrame() {
    if (++_frames % FramesBetweenLooks != 0) return;
    _outsideBefore = std::exchange(_outsideNow, {});
    _buriedBefore = std::exchange(_buriedNow, {});
    _jointed.clear();
    // A body that a joint ties to something that does not move, as a dart stuck in the board is, is held where it is
    // on purpose; the parts of a body that hang together, as a knocked-out guest's do, are not.
    _heldInPlace.clear();
    for (const Ref<Joint>& joint : FindComponents<Joint>()) {
        const Ref<PhysicsBody> own = joint->Owner().GetComponent<PhysicsBody>();
        const Ref<PhysicsBody> other = joint->ConnectedBody();
        const auto moves = [](const Ref<PhysicsBody>& body) { return body && body->IsDynamic(); };
        for (const Ref<PhysicsBody>& body : {own, other}) {
            if (!body) continue;
            _jointed.insert(&body->Owner());
            if (!moves(body == own ? other : own)) _heldInPlace.insert(&body->Owner());
        }
    }
    const Ref<ActorCarryService> carrying = Scenes::Services().TryResolve<ActorCarryService>();
    _carried = carrying ? carrying->CurrentActor() : nullptr;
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
    const Ref<SceneObject> target = walk->second.target;
    Log::Warning(
        "Frame {}: {} has walked for {:.0f} s from {:.2f} without arriving, at {:.2f}, in {}, towards {} "
        "at {:.2f}",
        _frames, object.Path(), LongestWalk, walk->second.from, feet, StateOf(*actor),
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
        // Why one stands where it does, as in a doorway, is its state's doing.
        const Ref<Actor> actor = other->GetComponentInParent<Actor>();
        Log::Warning("  near: {} at {:.2f}, radius {:.2f}, {}{}", other->Owner().Path(), other->Position(),
                     other->Radius(),
                     other->IsWalking() ? fmt::format("walking at {:.2f}", disc.velocity) : std::string("standing"),
                     actor ? ", in " + StateOf(*actor) : std::string());
    }
    if (const Ref<PlayerMovement> player = FindComponent<PlayerMovement>())
        Log::Warning("  player at {:.2f}", player->Owner().Position());
}

bool Watchdog::IsCarried(const SceneObject& object) const {
    const Ref<ActorBone> bone = object.GetComponent<ActorBone>();
    return _carried && bone && bone->Actor() == _carried;
}

void Watchdog::Inspect(SceneObject& object) {
    if (!object.IsActive()) return;
    const Pose pose = object.WorldPose();
    if (!IsFinite(pose)) return Report(object, "has a pose that is not a number");
    // A knocked-out guest carried by the hand hangs through the walls before the player, at times out where no room
    // is, as between the smoking room and the aquarium's, and is brought back to the player's side when let go.
    if (MovesFreely(object) && !IsInARoom(pose.position) && !IsCarried(object)) {
        // Once is not enough: a pool wakes its new items for a moment beneath the floor.
        _outsideNow.emplace(object);
        if (_outsideBefore.contains(object)) Report(object, "is outside the club");
    } else if (const Ref<Collider> scenery = BuriedIn(object, _jointed, _heldInPlace)) {
        _buriedNow.emplace(object);
        if (_buriedBefore.contains(object)) Report(object, fmt::format("is inside {}", scenery->Owner().Path()));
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
    // A guest's limb: what the guest was doing, and whether it lay limp or its animation was driving the limb.
    const Ref<ActorBone> bone = object.GetComponent<ActorBone>();
    if (!bone || !bone->Actor()) return;
    const Ref<RigidBody> body = bone->RigidBody();
    Log::Warning("  a limb of {} in {}, {}, moving at {:.2f} m/s", bone->Actor()->Owner().Path(),
                 StateOf(*bone->Actor()), bone->IsRagdollActive() ? "limp" : "animated",
                 body ? body->Velocity() : Vec3());
}

}  // namespace fernwick::soak
