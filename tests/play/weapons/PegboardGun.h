#pragma once

#include "game/player/hands/IHeldItemProvider.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {

/// For a gun on the janitor's pegboard: takes it into the hand from in front of the pegboard.
class PegboardGunTest : public testing::WithParamInterface<InputMode>, public PlayTest {
protected:
    explicit PegboardGunTest(Crowd crowd = Crowd::Away) : PlayTest(GetParam(), crowd) {}

    /// The gun's object, once it is in the hand.
    SceneObject* Take(std::string_view name) {
        SceneObject& gun = Player::Find(name);
        player.PlaceAt({9.9f, 0, gun.Position().z}, 90);
        player.LookAt(gun);
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
        return held && &held->Owner() == &gun ? &gun : nullptr;
    }
};

}  // namespace fernwick::test
