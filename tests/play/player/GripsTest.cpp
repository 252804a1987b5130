#include "engine/physics/Collider.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class Grips : public PlayTest {};

TEST_F(Grips, EachToolFromTheShopSitsInTheFist) {
    for (const char* tool : {"Sponge", "Brush", "Agent", "PaintRoller", "HandVacuum", "Plunger", "Extinguisher"}) {
        SceneObject& taken = player.TakeFromShop(tool);
        player.Wait(0.6f);
        const Vec3 fist = player.Body().Find("**/RightMiddle1")->Position();
        float nearest = Infinity;
        for (const Collider* collider : taken.GetComponentsInChildren<Collider>()) {
            if (!collider->IsTrigger()) nearest = std::min(nearest, Distance(collider->ClosestPoint(fist), fist));
        }
        EXPECT_LT(nearest, 0.06f) << tool;
    }
}

}  // namespace
}  // namespace fernwick::test
