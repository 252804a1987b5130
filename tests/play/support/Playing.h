#pragma once

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/scene/Scenes.h"
#include "game/grab/pickups/Pickup.h"
#include "game/messes/fires/TrashFire.h"
#include "game/minigames/boxing/BoxingEvent.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/publisher/Orsway.h"
#include "game/weapons/fire/CakeCandle.h"
#include "game/weapons/fireworks/FireworkTrigger.h"
#include "play/support/Player.h"

namespace fernwick::test {

/// From `standAt`, sprays foam at the fire with the extinguisher in the hand, the crosshair on the flames, until
/// `done`; wherever the stream stops knocking the fire down the player lifts the crosshair a little, to the top of the
/// flames and back, as a player would. Use stays down.
inline bool Spray(Player& player, TrashFire& fire, Vec3 standAt, const std::function<bool()>& done) {
    player.PlaceAt(standAt);
    const Vec3 flames = fire.Owner().Position() + Vec3(0, 0.5f, 0);
    player.LookAt(flames);
    player.Wait(0.3f);
    player.Hold(Verb::Use);
    float up = 0;
    for (int step = 0; step < 40 && !done(); ++step) {
        const float before = fire.Progress();
        player.Wait(0.2f);
        if (fire.Progress() < before || done()) continue;
        up = up >= 0.3f ? 0 : up + 0.1f;
        player.LookAt(flames + Vec3(0, up, 0));
    }
    return done();
}

/// From `standAt`, puts the fire out with the extinguisher in the hand, the crosshair on it.
inline void PutOut(Player& player, TrashFire& fire, Vec3 standAt) {
    EXPECT_TRUE(Spray(player, fire, standAt, [&] { return fire.IsCleared(); }));
    player.Release(Verb::Use);
}

/// From `from` off the wick, facing `heading`, holds the flame in the hand to it with Use, which stays down. The flame
/// leaves the lighter low in the view and a little to the side: the player raises the view, a little at a time, and to
/// either side of the wick, until the candle burns.
inline void HoldFlameTo(Player& player, const SceneObject& wick, const CakeCandle& candle, Vec3 from, float heading) {
    player.PlaceAt(Flat(wick.Position()) + from, heading);
    player.Wait(0.2f);
    player.Hold(Verb::Use);
    const Vec3 side = Normalized(Cross(Vector::Up, Flat(wick.Position()) - player.Position()));
    for (float across : {0.0f, -0.06f, 0.06f}) {
        for (float above = -0.1f; above < 0.4f && !candle.IsFireActive(); above += 0.02f) {
            player.LookAt(wick.Position() + Vec3(0, above, 0) + side * across);
            player.Wait(0.1f);
        }
    }
}

/// With Use already held on the lighter, steers its flame onto the fuse's tip. The flame leaves the lighter low and to
/// the right in the view: the player looks at the tip, and wherever the flame misses it he moves his aim by most of
/// the miss, as he sees it, for up to thirty tries.
inline void SteerFlameOnto(Player& player, const SceneObject& flame, const SceneObject& tip,
                           const FireworkTrigger& fuse) {
    Vec3 aim = tip.Position();
    for (int tries = 0; tries < 30 && !fuse.IsFireUp(); ++tries) {
        player.LookAt(aim);
        if (player.WaitUntil([&] { return fuse.IsFireUp(); }, 0.1f)) break;
        const Vec3 out = tip.Position() - flame.Position();
        aim += (out - flame.Forward() * Dot(out, flame.Forward())) * 0.7f;
    }
}

/// From beside the guard's desk, walks what the hand holds out in front into the street door at a slant, as a player
/// comes from the desk, and backs off.
inline void WalkIntoTheStreetDoorAtASlant(Player& player) {
    player.PlaceAt({0.45f, 0, -9.7f}, 200);
    player.Turn({0, -player.Gaze().y});
    player.Wait(0.2f);
    player.Steer({0, 1});
    player.Wait(1.2f);
    player.Steer({0, -1});
    player.Wait(0.5f);
    player.Steer({0, 0});
    player.Wait(0.2f);
}

/// Takes the potted plant from a step south of it, carries it to the way in from the VIP room's door and sets it down
/// there as it is held, upright, looking ahead.
inline void SetDownInTheVipDoorway(Player& player, SceneObject& plant) {
    player.PlaceAt(plant.Position() + Vec3(0, 0, 1.1f), 180);
    player.LookAt(plant);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.6f);
    const Ref<Component> held = Scenes::Services().Resolve<IHeldItemProvider>()->HeldItem().As<Component>();
    ASSERT_TRUE(held && &held->Owner() == &plant) << "in the hand";
    ASSERT_TRUE(player.WalkTo({12.7f, 0, 2.4f}, 0.2f));
    player.LookAt({10.5f, player.EyePosition().y, 2.4f});
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return !plant.GetComponent<Pickup>()->CheckIsGrabbed(); }, 1));
    player.Wait(1.5f);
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
