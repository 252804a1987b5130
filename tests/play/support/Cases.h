#pragma once

#include <string_view>

#include "engine/scene/Scenes.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "play/support/Player.h"

namespace fernwick::test {

/// From before its case in the janitor's room, takes the reward on show there into the hand: the reward, once the hand
/// holds it, or nothing.
inline Ref<SceneObject> TakeFromItsCase(Player& player, std::string_view reward) {
    SceneObject& onShow = Player::Find(reward);
    player.PlaceAt(onShow.Position() + Vec3(1.35f, -onShow.Position().y, 0), 270);
    player.LookAt(onShow);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    const Ref<Component> held = Scenes::Services().Resolve<IHeldItemProvider>()->HeldItem().As<Component>();
    return held && &held->Owner() == &onShow ? Ref<SceneObject>(onShow) : Ref<SceneObject>();
}

}  // namespace fernwick::test
