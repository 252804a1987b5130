#pragma once

#include "game/player/hands/IHeldItemProvider.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {

/// The player starts on the clear floor of the janitor's room, facing its door.
class HandTest : public BothWaysTest {
protected:
    static constexpr Vec3 Start{7, 0, -11.5f};
    static constexpr Vec3 AtTheFeet{7, -0.02f, -10.8f};
    static constexpr Vec3 BeforeTheEyes{7, 1.6f, -10.5f};

    HandTest() { player.PlaceAt(Start); }

    /// One of the club's props, with these components added.
    SceneObject& Place(std::string_view prop, Vec3 at, std::string_view components = "") {
        SceneObject& object =
            Spawn(fmt::format(R"({{"prefab": "prefabs/props/{}", "position": [{}, {}, {}], "components": {{{}}}}})",
                              prop, at.x, at.y, at.z, components));
        player.Wait(0.2f);
        return object;
    }
    /// A box that hangs in the air within reach, and is looked at.
    SceneObject& Face(std::string_view components) {
        SceneObject& object = Spawn(fmt::format(R"({{"layer": "Pickups", "components": {{
            "RigidBody": {{"kinematic": true}}, "BoxCollider": {{"size": 0.2}}, {}}}}})",
                                                components));
        object.SetPosition(BeforeTheEyes);
        player.LookAt(BeforeTheEyes);
        player.Wait(0.1f);
        return object;
    }
    void Take(SceneObject& object) {
        player.LookAt(object);
        player.Press(Verb::Grab);
        player.Wait(0.4f);
        ASSERT_EQ(Held(), &object);
    }
    static SceneObject* Held() {
        const Ref<Component> item = Get<IHeldItemProvider>().HeldItem().As<Component>();
        return item ? &item->Owner() : nullptr;
    }
};

}  // namespace fernwick::test
