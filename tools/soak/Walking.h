#pragma once

#include "game/core/Game.h"

namespace fernwick::soak {

class Bot;

// Getting the player within reach of a thing and finding it in view, as a player walks up to what he means to take and
// moves the crosshair over what shows of it. Every walk is counted, and one that found no way there is held against the
// purpose in hand.

/// Along the walkable ground, and out of wherever it was stuck when that fails.
[[nodiscard]] bool WalkNear(Bot& bot, Vec3 place, float within);
/// To a spot from which the hand reaches the thing and the eyes see it, with room to stand, come up to from the open
/// floor behind it as a player steps up to a counter between its stools. Where the thing lies on the walkable ground or
/// no such spot is found, near it along the walkable ground.
[[nodiscard]] bool WalkInReachOf(Bot& bot, const SceneObject& thing);
/// Whether the player would stand there clear of everybody else, as a player sees that a place at a table is taken.
[[nodiscard]] bool NobodyStandsAt(Bot& bot, Vec3 spot);
/// Aims at the thing's middle, or failing that below or above it, until the hand's finder has it, as a player moves
/// the crosshair over what shows of something half hidden. False if it never did.
[[nodiscard]] bool LookUntilFound(Bot& bot, const Ref<SceneObject>& thing);
/// As `LookUntilFound`, for a thing on the floor, stepping round it when what lies beside it, as the restroom's bucket
/// by the pipe, hides it from where the player stands: nearer sides first, the far one last.
[[nodiscard]] bool FindOnTheFloor(Bot& bot, const Ref<SceneObject>& thing);
/// Moves the crosshair over the points in turn until one has nothing under it with a use of its own, such as a stain,
/// whose use brings its tool into the hand in place of what the hand holds, or crumbs, which bring the hand vacuum.
/// False if every one had.
[[nodiscard]] bool LookClearOfUses(Bot& bot, std::span<const Vec3> aims);
/// As `LookClearOfUses`, looking up and about from where the player stands, off the table or the floor where what the
/// hand took up lay: a player drinks or smokes looking up, not at the crumbs or the stain below.
[[nodiscard]] bool LookUpClearOfUses(Bot& bot);
/// Off the dance floor: out of every area where the use button offers the area's own action over what the hand holds,
/// as a player who would use what the hand holds steps out first. False if it could not.
[[nodiscard]] bool StepOutOfZones(Bot& bot);
/// Out of wherever the player stands, by every way round, walking and then jumping; counted as stuck when none takes
/// it half a metre away. A mini game that holds the player is left first, which is no such time.
void CheckCanMove(Bot& bot);

}  // namespace fernwick::soak
