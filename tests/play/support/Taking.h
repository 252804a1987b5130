#pragma once

#include <string_view>

#include "engine/scene/Scenes.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "play/support/Player.h"

namespace fernwick::test {

/// From `standAt`, facing `heading`, takes the named thing into the hand: the thing, once the hand holds it, or
/// nothing.
inline Ref<SceneObject> Take(Player& player, std::string_view name, Vec3 standAt, float heading) {
    SceneObject& thing = Player::Find(name);
    player.PlaceAt(standAt, heading);
    player.LookAt(thing);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    const Ref<Component> held = Scenes::Services().Resolve<IHeldItemProvider>()->HeldItem().As<Component>();
    return held && &held->Owner() == &thing ? Ref<SceneObject>(thing) : Ref<SceneObject>();
}

/// From before its case in the janitor's room, takes the reward on show there into the hand.
inline Ref<SceneObject> TakeFromItsCase(Player& player, std::string_view reward) {
    const Vec3 onShow = Player::Find(reward).Position();
    return Take(player, reward, onShow + Vec3(1.35f, -onShow.y, 0), 270);
}

}  // namespace fernwick::test
