/*
 * Reads a flat list of bones and answers questions about their names, places and ancestry. A
 * parent stands before its children, and the climb in IsAtOrBelow relies on that to end.
 */
#include "bake/clips/Skeleton.h"

#include "engine/assets/Codec.h"

namespace bake::clips {

Skeleton Skeleton::Read(const Data& file) {
    Skeleton skeleton;
    const Data bones = file["bones"];
    for (const Data& data : bones.Items()) {
        Bone bone{.name = data["name"].String(), .position = data["position"].As<Vec3>()};
        if (data.Has("parent")) {
            // Only the bones read so far are searched, so a bone that names itself or a later one
            // as parent fails, and no cycle can form.
            bone.parent = skeleton.Find(data["parent"].String());
            if (bone.parent == NoBone) data["parent"].Fail("no such bone before this one");
        }
        skeleton.bones.push_back(std::move(bone));
    }
    return skeleton;
}

int Skeleton::Find(std::string_view name) const {
    const auto found = std::ranges::find(bones, name, &Bone::name);
    return found == bones.end() ? NoBone : int(found - bones.begin());
}

Vec3 Skeleton::PositionOf(std::string_view name) const {
    const int bone = Find(name);
    if (bone == NoBone) throw ContentError(fmt::format("the skeleton has no bone \"{}\"", name));
    return bones[bone].position;
}

Vec3 Skeleton::LocalPosition(int bone) const {
    const int parent = bones[bone].parent;
    // Without rest rotations a difference is enough: a bone at height 1.4 under a parent at 1.0 is
    // 0.4 above it.
    return bones[bone].position - (parent == NoBone ? Vector::Zero : bones[parent].position);
}

bool Skeleton::IsAtOrBelow(int bone, int ancestor) const {
    while (bone != NoBone && bone != ancestor) bone = bones[bone].parent;
    // A bone counts as below itself.
    return bone != NoBone;
}

}  // namespace bake::clips
