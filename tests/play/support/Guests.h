#pragma once

#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "play/support/Player.h"

namespace fernwick::test {

/// A guest or one of the staff, by its name or by any tail of its path.
inline Actor& Guest(std::string_view name) { return *Player::Find(name).GetComponent<Actor>(); }
inline StateMachineModule& Machine(const Actor& actor) { return *actor.GetModule<StateMachineModule>(); }
/// Where it stands.
inline Vec3 Feet(const Actor& actor) { return actor.MoveableTransform().Position(); }

}  // namespace fernwick::test
