/*
 * Checks that a bubble turns level towards the camera, and that its box scales with the distance
 * between the bubble and a target that the test moves about.
 */
#include "../ActorBodyTest.h"
#include "game/actors/ik/LookAtScript.h"

namespace fernwick {
namespace {

class LookAt : public ActorBodyTest {
protected:
    LookAt() {
        // The camera's first child is the player's eyes.
        Spawn(R"({"position": [0, 1.6, 0]})", player.Get());
        bubble = Spawn(R"({"position": [0, 3, 4], "components": {
            "LookAtScript": {"resizeContainer": "Box", "isResizeByDistance": true, "isOnlyY": true}},
          "children": {"Box": {}}})")
                     .GetComponent<LookAtScript>();
        target = &Spawn(R"({"name": "Target"})");
        bubble->Target = target;
        RunSeconds(0.2f);  // It settles for a moment after it starts.
    }

    Ref<LookAtScript> bubble;
    Ref<SceneObject> target;
};

TEST_F(LookAt, FacesTheCameraUprightAndShrinksOnlyWhenCloseToItsTarget) {
    const Vec3 forward = bubble->Owner().Forward();
    EXPECT_NEAR(forward.y, 0, 1e-4f);
    EXPECT_NEAR(forward.z, -1, 1e-4f);
    // The sizes fit half the distance plus 0.5, held at 1: 0 m gives 0.5, 0.4 m gives 0.7 and 3 m
    // stays at 1. Ending on 0 m shows that the box shrinks again after being full size.
    for (const auto& [distance, size] : {std::pair(0.4f, 0.7f), {3.f, 1.f}, {0.f, 0.5f}}) {
        target->SetPosition(bubble->Owner().Position() + Vec3(distance, 0, 0));
        RunFrames();
        EXPECT_NEAR(bubble->Owner().Find("Box")->LocalScale().x, size, 1e-4f) << distance;
    }
}

}  // namespace
}  // namespace fernwick
