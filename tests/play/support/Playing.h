#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include "game/messes/fires/TrashFire.h"
#include "game/minigames/boxing/BoxingEvent.h"
#include "game/publisher/Orsway.h"
#include "play/support/Player.h"

namespace fernwick::test {

/// From `standAt`, sprays foam at the fire with the extinguisher in the hand, raising the nozzle whenever the stream
/// misses, as a player would.
inline void PutOut(Player& player, TrashFire& fire, Vec3 standAt) {
    player.PlaceAt(standAt);
    player.LookAt(fire.Owner().Position() + Vec3(0, 0.4f, 0));
    player.Wait(0.3f);
    player.Hold(Verb::Use);
    float up = 0.4f;
    for (int step = 0; step < 40 && !fire.IsCleared(); ++step) {
        const float before = fire.Progress();
        player.Wait(0.2f);
        if (fire.Progress() < before || fire.IsCleared()) continue;
        up = up > 2.4f ? 0.4f : up + 0.15f;
        player.LookAt(fire.Owner().Position() + Vec3(0, up, 0));
    }
    player.Release(Verb::Use);
}

/// Standing before the boxing machine, looks at its button, sits through its advertisement and punches three times in
/// the middle of the zone, by touch.
inline void PunchThreeInTheMiddle(Player& player, BoxingEvent& boxing) {
    player.LookAt(Player::Find("Boxing/Button/Plate"));
    ASSERT_TRUE(player.WaitUntil(Orsway::IsRewardedShowing, 6)) << "the house card";
    ASSERT_TRUE(player.WaitUntil([&] { return boxing.IsPlaying(); }, 8));
    const float centre = Player::Find("Boxing/Event/Panel/Bar/Perfect").LocalPosition().x / 780 + 0.5f;
    for (int punch = 0; punch < 3; ++punch) {
        ASSERT_TRUE(player.WaitUntil([&] { return boxing.IsAcceptingInput(); }, 5));
        ASSERT_TRUE(player.WaitUntil([&] { return std::abs(boxing.SlidePosition() - centre) < 0.025f; }, 20));
        player.HoldFinger(Player::Find("Boxing/Event/Panel/Hit"));
        player.Wait(0.05f);
        player.LiftFinger();
    }
}

}  // namespace fernwick::test
