#include "engine/render/pipeline/Camera.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/messes/graffiti/GraffityLogic.h"
#include "game/painting/progress/PaintableContainer.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/progress/income/IncomeLogic.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The graffito above the cot in the janitor's room, which the player reaches from the middle of the room.
class Graffiti : public PlayTest {
protected:
    Graffiti() {
        player.Wait(0.6f);
        graffito = Player::Find("Graffiti/JanitorRoom/Tag1").GetComponent<Graffity>();
        center = graffito->Owner().Position();
        graffito->OnPainted.Add([this] { ++painted; });
    }

    void StepUp() {
        player.PlaceAt(center + Vec3(1.3f, 0, 0) - Vec3(0, center.y, 0), 270);
        player.LookAt(center);
        player.Wait(0.1f);
    }
    /// Rows across the picture, from one end to the other.
    void SweepAll() {
        for (float up : {-0.24f, -0.12f, 0.0f, 0.12f, 0.24f}) {
            for (float side = -0.65f; side < 0.7f; side += 0.13f) {
                player.LookAt(center + Vec3(0, up, side));
                player.Wait(0.04f);
            }
        }
    }

    static std::string Held() {
        const auto held = Get<IHeldItemProvider>().TryGetHeldComponent<PickupPoolingItem>();
        return held ? std::string(held->ItemType().Name()) : "";
    }
    static int Paid() { return Get<IncomeLogic>().GetCount(IncomeType::GraffityClean); }
    Vec3 PixelOf(const Bitmap& picture, Vec3 offset) const {
        const Vec3 pixel = Camera::Main()->WorldToScreenPoint(center + offset);
        return picture.Pixel(int(pixel.x), int(pixel.y)).Rgb();
    }

    Ref<Graffity> graffito;
    Vec3 center;
    int painted = 0;
};

TEST_F(Graffiti, TheRollerComesCoversItAndItPaysOnce) {
    ASSERT_TRUE(graffito->Owner().IsActive());
    StepUp();
    const Bitmap before = Player::TakePicture("graffiti_before");

    player.Hold(Verb::Use);
    player.Wait(0.5f);
    EXPECT_EQ(Held(), "PaintRoller");
    player.LookAt(center + Vec3(0, 0.05f, -0.2f));
    player.Wait(0.2f);
    player.LookAt(center + Vec3(0, 0.05f, 0.2f));
    player.Wait(0.2f);
    Player::TakePicture("graffiti_rolling");
    player.Release(Verb::Use);
    player.LookAt(center);
    player.Wait(0.6f);
    const Bitmap after = Player::TakePicture("graffiti_rolled");
    EXPECT_GT(Length(PixelOf(after, {0, 0.05f, 0}) - PixelOf(before, {0, 0.05f, 0})), 0.1f);
    EXPECT_EQ(Paid(), 0);
    EXPECT_TRUE(graffito->WasPainted());

    player.Hold(Verb::Use);
    SweepAll();
    ASSERT_TRUE(player.WaitUntil([&] { return graffito->FullyPainted(); }, 2));
    SweepAll();
    player.Release(Verb::Use);
    player.Wait(1);
    Player::TakePicture("graffiti_gone");
    EXPECT_EQ(Paid(), 1);
    EXPECT_EQ(painted, 1);
}

TEST_F(Graffiti, EachAreaShowsItsOwnAndAllHaveALook) {
    const GraffityLogic& logic = Get<GraffityLogic>();
    size_t kept = 0;
    for (const GraffityByArea& area : logic.GraffityByAreas()) {
        EXPECT_GT(area.Active().size(), 0u) << area.Zone().Name();
        kept += area.Active().size() + area.NonActive().size();
    }
    EXPECT_EQ(kept, logic.Graffities().size());
}

}  // namespace
}  // namespace fernwick::test
