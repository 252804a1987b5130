#pragma once

#include "bake/clips/Controls.h"
#include "engine/assets/Data.h"

namespace bake::clips {

/// Bones at rest, parents first. Every rest rotation is the identity.
struct Skeleton {
    static constexpr int NoBone = -1;

    struct Bone {
        std::string name;
        int parent = NoBone;
        Vec3 position;  ///< In model space.
    };

    static Skeleton Read(const Data& file);

    int Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != NoBone; }
    /// Throws if there is no such bone.
    Vec3 PositionOf(std::string_view name) const;
    Vec3 LocalPosition(int bone) const;
    bool IsAtOrBelow(int bone, int ancestor) const;

    std::vector<Bone> bones;
};

inline std::string BoneName(Side side, std::string_view bone) {
    return std::string(side == Side::Left ? "Left" : "Right").append(bone);
}

/// Local rotations, by the name of the bone.
using BoneRotations = std::map<std::string, Quat>;

}  // namespace bake::clips
