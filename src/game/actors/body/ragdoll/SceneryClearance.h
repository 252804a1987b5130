#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "engine/base/Math.h"
#include "engine/scene/Layers.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace fernwick {

using namespace engine;

/// What a guest's limbs must not be left in: the club's walls and furniture, and its doors.
const LayerMask& LimbScenery();

/// Whether any of the scenery comes within the box: where none does, no point in it is in the scenery and no line
/// within it goes through any.
bool SceneryNear(const Bounds& box);

/// Whether the point, such as a limb's centre of mass, lies inside the scenery: a limb that is there when it goes limp
/// stays caught in it.
bool InScenery(Vec3 point);

/// The two ends of the shape's core, the line that its surface keeps about as far from all round: a capsule's is the
/// rod that its round ends are drawn about, a box's runs along its longest side, as far in from its ends as from its
/// thinnest faces. Any other shape's core is the middle of its bounds. A limb whose middle is clear can still have an
/// end of its core deep in a piece of the scenery, as a toe under a booth's front.
std::array<Vec3, 2> CoreEnds(const Collider& shape);

/// Whether the line between the two points, both clear of the scenery, goes right through a piece of it, as from a
/// shin through a wall to the foot beyond it, or through a floor: in at one face and out at the face behind it. A line
/// that only cuts the corner of a seat or a table does not count.
bool SceneryThrough(Vec3 from, Vec3 to);

/// Brings the body back along the line from `from`, a point clear of the scenery, to just short of the first of the
/// scenery that the line meets before it is `thickness` past the body's middle. Nothing moves when the line is clear.
void BringBackFromScenery(Vec3 from, RigidBody& body, float thickness);

/// Whether `BringBackFromScenery` from `from` leaves the body `thickness` or more off `from`, or where it is: from a
/// point right up against a wall, a body beyond the wall comes back onto the point itself.
bool RoomToBringBack(Vec3 from, const RigidBody& body, float thickness);

}  // namespace fernwick
