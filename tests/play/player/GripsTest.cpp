/*
 * Checks that things taken in hand end up at the fist. Each test gets an item held, waits 0.6
 * seconds, then measures from a finger bone to the item's closest solid collider, which must be
 * under 0.06 away.
 */
#include "engine/physics/Collider.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class Grips : public PlayTest {
protected:
    /// How far the held thing's nearest solid part is from the middle of the fist.
    float GapToTheFist(const SceneObject& held) const {
        const Vec3 fist = player.Body().Find("**/RightMiddle1")->Position();
        // Starting at Infinity makes an item without a solid collider fail the EXPECT_LT checks
        // instead of passing unmeasured.
        float nearest = Infinity;
        for (const Collider* collider : held.GetComponentsInChildren<Collider>()) {
            if (!collider->IsTrigger()) nearest = std::min(nearest, Distance(collider->ClosestPoint(fist), fist));
        }
        return nearest;
    }
};

TEST_F(Grips, EachToolFromTheShopSitsInTheFist) {
    for (const char* tool : {"Sponge", "Brush", "Agent", "PaintRoller", "HandVacuum", "Plunger", "Extinguisher"}) {
        SceneObject& taken = player.TakeFromShop(tool);
        player.Wait(0.6f);
        EXPECT_LT(GapToTheFist(taken), 0.06f) << tool;
    }
}

TEST_F(Grips, TheSprayThatAMarkedStainHandsOutSitsInTheFist) {
    const Vec3 crust = Player::Find("Dirt/JanitorRoom/Crust1").Position();
    // Heading 180 faces down z, back towards the stain from 1.1 in front of it.
    player.PlaceAt(crust + Vec3(0, 0, 1.1f), 180);
    player.LookAt(crust);
    player.Wait(0.1f);
    player.Press(Verb::Use);
    player.Wait(0.6f);
    const auto spray = Player::HeldItem();
    ASSERT_TRUE(spray);
    EXPECT_EQ(spray->ItemType().Name(), "Spray");
    EXPECT_LT(GapToTheFist(spray->Owner()), 0.06f);
}

}  // namespace
}  // namespace fernwick::test
