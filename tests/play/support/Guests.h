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

/// Takes the beer from the bar's counter and throws it at the sailor's head. From close in front, aimed at the chin,
/// it meets the head squarely.
inline void ThrowTheBarsBeerAtTheSailor(Player& player, const Actor& sailor) {
    player.PlaceAt({6.4f, 0, -3.7f}, 90);
    player.Wait(0.5f);
    player.LookAt("Props/Hall/Beer1");
    player.Wait(0.3f);
    player.Press(Verb::Grab);
    player.Wait(0.6f);
    player.PlaceAt({5.83f, 0, -3.0f}, 0);
    player.LookAt(sailor.Owner().Find("Body/**/Head")->Position() + Vec3(0, 0.04f, 0));
    player.Wait(0.2f);
    player.Press(Verb::Throw);
}

}  // namespace fernwick::test
