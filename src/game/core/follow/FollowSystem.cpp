/*
 * Moves followers towards their targets, one group per kind of tick. Registering puts a follower
 * in its group's list and a copy of its settings at the same index of `data`. Each tick,
 * `RunGroup` first collects the wanted poses and then applies them. Flags and factors come from
 * the copy, while target, offset and the following state are read live.
 */
#include "game/core/follow/FollowSystem.h"

namespace fernwick {
namespace {

std::optional<Pose> TargetOf(const FollowScript& follower) {
    const SceneObject* target = follower.FollowTarget();
    // An empty result makes `RunGroup` leave this follower where it is for the tick.
    if (!follower.IsFollowing() || !target) return std::nullopt;
    return Pose{target->Position() + follower.PositionOffset(), target->Rotation()};
}

Quat WantedRotation(const FollowerData& data, Quat current, Quat target) {
    if (data.FollowX && data.FollowY && data.FollowZ) return target;
    // `mix` with a boolean vector picks per axis: true takes the target's angle, false keeps the
    // current one. With only `FollowY`, the object turns with the target's yaw and keeps its own X
    // and Z angles.
    return Euler(glm::mix(ToEuler(current), ToEuler(target), glm::bvec3(data.FollowX, data.FollowY, data.FollowZ)));
}

void Follow(SceneObject& object, const FollowerData& data, const Pose& target) {
    if (data.IsFollowPosition) {
        const float factor = data.PositionLerpFactor;
        // A factor of 0.25 moves an object at 0 with its target at 8 to 2, then to 3.5, so the
        // speed of approach depends on the tick rate. From 1 up the target is copied exactly and
        // cannot be overshot.
        object.SetPosition(factor >= 1 ? target.position : LerpUnclamped(object.Position(), target.position, factor));
    }
    if (data.IsFollowRotation) {
        const float factor = data.RotationLerpFactor;
        const Quat wanted = WantedRotation(data, object.Rotation(), target.rotation);
        object.SetRotation(factor >= 1 ? wanted : SlerpUnclamped(object.Rotation(), wanted, factor));
    }
}

}  // namespace

void FollowSystem::Register(FollowScript& follower) { RegisterInGroup(GroupOf(follower.UpdateType()), follower); }

void FollowSystem::Unregister(FollowScript& follower) {
    // The group is found from the current update type, so that type must not change while the
    // follower is registered.
    if (follower.AddedToList()) UnregisterFromGroup(GroupOf(follower.UpdateType()), follower);
}

void FollowSystem::RegisterInGroup(Group& group, FollowScript& follower) {
    if (follower.AddedToList()) return;
    group.followers.Add(follower);
    group.data.push_back(BuildFollowerData(follower));
}

void FollowSystem::UnregisterFromGroup(Group& group, FollowScript& follower) {
    // The list returns the index that it freed. Removing index 1 of 4 moves the last element into
    // 1, and the same swap on `data` keeps the records matched.
    RemoveAtSwapBack(group.data, group.followers.RemoveSwapBack(follower));
}

void FollowSystem::UpdateFollowerData(const FollowScript& follower) {
    if (!follower.AddedToList()) return;
    GroupOf(follower.UpdateType()).data[follower.ElementIndex()] = BuildFollowerData(follower);
}

FollowerData FollowSystem::BuildFollowerData(const FollowScript& follower) {
    return {follower.IsFollowPosition(),   follower.IsFollowRotation(), follower.PositionLerpFactor(),
            follower.RotationLerpFactor(), follower.FollowXRotation(),  follower.FollowYRotation(),
            follower.FollowZRotation()};
}

// Not a job: the cost lies in reading and writing transforms, which only the main thread may do.
void FollowSystem::RunGroup(const Group& group) {
    _targets.clear();
    for (const FollowScript* follower : group.followers) _targets.push_back(TargetOf(*follower));
    for (int i = 0; i < group.followers.Length(); ++i) {
        if (_targets[i]) Follow(group.followers[i].Owner(), group.data[i], *_targets[i]);
    }
}

}  // namespace fernwick
