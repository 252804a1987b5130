#pragma once

#include "game/grab/pickups/Pickup.h"
#include "game/messes/cockroaches/Cockroach.h"
#include "play/support/Player.h"

// How a player takes a cockroach up to squeeze it.
namespace fernwick::test {

/// From a step behind a cockroach that stands still, takes it in the hand and looks up at the ceiling, since Use on
/// something looked at, such as a stain, would go to that instead of the squeeze.
inline void TakeUp(Player& player, const Cockroach& cockroach) {
    player.PlaceAt(Flat(cockroach.Owner().Position()) + Vec3(0, 0, -0.6f), 0);
    player.LookAt(cockroach.Owner());
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return cockroach.GetPickup()->IsInHand(); }, 1.5f));
    player.LookAt(player.Position() + Vec3(0, 3, 0.6f));
    player.Wait(0.3f);
}

}  // namespace fernwick::test
