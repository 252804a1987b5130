#pragma once

#include "game/core/follow/FollowScript.h"

namespace fernwick {

/// Moves all followers, in one group for each kind of tick. A group reads all its targets before it moves anything,
/// so the order of its followers does not matter.
class FollowSystem final : public Component {
public:
    static void Describe(Schema<FollowSystem>& schema) { schema.NoSettings(); }

    void Register(FollowScript& follower);
    void Unregister(FollowScript& follower);
    /// Takes a fresh copy of the follower's flags and factors.
    void UpdateFollowerData(const FollowScript& follower);
    /// The flags and factors of a follower, as its group keeps them until the next update of them.
    static FollowerData BuildFollowerData(const FollowScript& follower);

private:
    struct Group {
        StaticList<FollowScript> followers{128};
        std::vector<FollowerData> data;  ///< Parallel to the followers.
    };

    void FixedUpdate() override { RunGroup(GroupOf(FollowingUpdateType::Fixed)); }
    void Update() override { RunGroup(GroupOf(FollowingUpdateType::Regular)); }
    void LateUpdate() override { RunGroup(GroupOf(FollowingUpdateType::Late)); }

    Group& GroupOf(FollowingUpdateType type) { return _groups[static_cast<int>(type)]; }
    /// The follower's record goes with it, at its index in the list, so that the two stay parallel.
    static void RegisterInGroup(Group& group, FollowScript& follower);
    static void UnregisterFromGroup(Group& group, FollowScript& follower);
    void RunGroup(const Group& group);

    std::array<Group, 3> _groups;
    std::vector<std::optional<Pose>> _targets;
};

}  // namespace fernwick
