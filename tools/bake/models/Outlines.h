#pragma once

#include "bake/models/Skeleton.h"

namespace bake {

struct BuiltModel;

/// One of the parts that a limp body falls into, as its physical twin has them.
struct OutlinePart {
    std::string name;  ///< The physical body's.
    int bone = 0;      ///< The bone that it moves.
    Quat frame;        ///< The body's rotation at rest, which differs from the bone's.
};

/// The parts of the rig prefab's mixer, in its order.
std::vector<OutlinePart> ReadOutlineParts(const Data& rig, const Skeleton& skeleton);

/// Gives each part a mesh of its own, hidden, under "Outlines": every triangle of the skin that follows the part more
/// than any other, in the frame of the part's body, so that the mesh rides on the body as it is.
void AddOutlines(BuiltModel& model, const Skeleton& skeleton, std::span<const OutlinePart> parts);

}  // namespace bake
