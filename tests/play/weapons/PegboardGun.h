#pragma once

#include "game/player/hands/IHeldItemProvider.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {

/// For a gun that the club has no place for yet: hangs it on the janitor's pegboard and takes it into the hand.
class PegboardGunTest : public BothWaysTest {
protected:
    /// The gun's object, once it is in the hand.
    SceneObject* HangAndTake(std::string_view prefab, Vec3 at) {
        player.PlaceAt({9.9f, 0, at.z}, 90);
        SceneObject& hung = Spawn(fmt::format(R"({{"prefab": "{}", "position": [{}, {}, {}], "rotation": [0, 180, 0],
                                                 "components": {{"Pickup": {{"isFreezeOnSpawn": true}}}}}})",
                                              prefab, at.x, at.y, at.z),
                                  &Player::Find("Props/Janitor"));
        player.Wait(0.1f);
        player.LookAt(hung);
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
        return held && &held->Owner() == &hung ? &hung : nullptr;
    }
};

}  // namespace fernwick::test
