#include "engine/render/pipeline/Camera.h"
#include "engine/render/renderers/Renderer.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/messes/graffiti/GraffityLogic.h"
#include "game/painting/progress/PaintableContainer.h"
#include "game/painting/roller/PaintBrush.h"
#include "game/painting/roller/PaintBrushVarnish.h"
#include "game/painting/roller/PaintBucketColorArea.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/progress/income/IncomeLogic.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// Takes a roller from the shop and dips it in the mint tin. The janitor's tag is on the cream wall over the reward
/// cases, where the cream that a roller comes with covers it unseen: mint shows where it went.
void TakeAMintRoller(Player& player) {
    player.TakeFromShop("PaintRoller");
    player.PlaceAt({8.3f, 0, -12.3f}, 180);
    player.Wait(0.5f);
    player.LookAt(Player::Find("PaintTins/Mint/Paint"));
    player.Hold(Verb::Use);
    player.Wait(0.3f);
    player.Release(Verb::Use);
}

/// The graffito over the reward cases in the janitor's room, which the player reaches from the middle of the room.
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

    static int Paid() { return Get<IncomeLogic>().GetCount(IncomeType::GraffityClean); }
    Vec3 PixelOf(const Bitmap& picture, Vec3 offset) const {
        const Vec3 pixel = Camera::Main()->WorldToScreenPoint(center + offset);
        return picture.Pixel(int(pixel.x), int(pixel.y)).Rgb();
    }

    Ref<Graffity> graffito;
    Vec3 center;
    int painted = 0;
};

class GraffitiAtFrameRate : public testing::WithParamInterface<int>, public Graffiti {};
INSTANTIATE_TEST_SUITE_P(, GraffitiAtFrameRate, testing::Values(30, 60));

TEST_P(GraffitiAtFrameRate, TheRollerComesCoversItAndItPaysOnce) {
    Time::SetTargetFrameRate(GetParam());
    ASSERT_TRUE(graffito->Owner().IsActive());
    StepUp();
    const Bitmap before = Player::TakePicture("graffiti_before");

    player.Hold(Verb::Use);
    player.Wait(0.5f);
    EXPECT_EQ(Player::HeldType(), "PaintRoller");
    player.Release(Verb::Use);
    // Its cream would not show on the wall over the cabinet.
    player.Press(Verb::Grab);
    TakeAMintRoller(player);
    StepUp();
    player.Hold(Verb::Use);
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

TEST_F(Graffiti, TheRollerTakesTheColourOfItsTinAndPaintsInIt) {
    SceneObject& taken = player.TakeFromShop("PaintRoller");
    player.PlaceAt({8.3f, 0, -12.3f}, 180);
    ASSERT_EQ(Player::HeldType(), "PaintRoller");
    const Ref<PaintBrush> roller = Get<IHeldItemProvider>().TryGetHeldComponent<PaintBrush>();
    player.Wait(0.5f);
    const Vec3 grip = taken.Position() + taken.Up() * 0.11f;
    const Vec3 fist = player.Body().Find("**/RightMiddle1")->Position();
    EXPECT_LT(Distance(grip, fist), 0.06f) << "the grip lies in the fist";
    const Ref<PaintBucketColorArea> mint = Player::Find("PaintTins/Mint/Paint").GetComponent<PaintBucketColorArea>();
    const int slot = mint->SlapId();

    player.LookAt(mint->Owner());
    player.Hold(Verb::Use);
    player.Wait(0.3f);
    player.Release(Verb::Use);
    Player::TakePicture("graffiti_dipped");
    EXPECT_EQ(roller->PaintColorData(), mint->PaintData());
    EXPECT_NE(mint->SlapId(), slot) << "the paint rippled";
    const Color paint = mint->PaintData()->paintColor;
    EXPECT_EQ(roller->GetComponent<PaintBrushVarnish>()->LastGettedColor(),
              mint->PaintData()->nailBrushMaterial->GetColor(PropertyId("_BrushColor")));

    StepUp();
    const Bitmap before = Player::TakePicture("graffiti_before_mint");
    player.Hold(Verb::Use);
    for (float side : {-0.3f, -0.15f, 0.0f, 0.15f, 0.3f}) {
        player.LookAt(center + Vec3(0, 0.02f, side));
        player.Wait(0.05f);
    }
    player.Release(Verb::Use);
    player.LookAt(center);
    player.Wait(0.5f);
    const Vec3 painted = PixelOf(Player::TakePicture("graffiti_mint"), {0, 0.02f, 0});
    EXPECT_GT(painted.g, painted.r) << "mint, not the cream that the roller came with";
    EXPECT_GT(Length(painted - PixelOf(before, {0, 0.02f, 0})), 0.1f);
    EXPECT_NEAR(painted.g / painted.b, paint.g / paint.b, 0.2f);
}

TEST_F(Graffiti, ACoveredOneComesBackOnlyOnceThePlayerHasLeftItsRoom) {
    // The same place under an owner with less patience than the club's.
    graffito->SetShown(false);
    graffito = Spawn(R"({"components": {"GraffityLogic": {"resetGraffitiesInterval": 1,
            "graffityPalletes": [{"graffityType": "Blue", "compareTexture": "textures/graffiti/blue#nomips",
                                  "graffityTextureIndex": 2}],
            "graffityByAreas": [{"graffityAreaType": "JanitorRoom", "minGraffityCount": 1, "maxGraffityCount": 1,
                                 "graffityMaterial": "materials/messes/graffiti"}]}},
        "children": {"Tag": {"prefab": "prefabs/messes/graffiti", "position": [3.112, 1.63, -12.7],
                             "rotation": [0, 90, 0]}}})")
                   .GetComponentInChildren<Graffity>();
    player.Wait(0.3f);
    ASSERT_TRUE(graffito->IsInitialized());
    StepUp();
    player.Hold(Verb::Use);
    player.Wait(0.4f);
    SweepAll();
    SweepAll();
    player.Release(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([&] { return graffito->FullyPainted(); }, 1));

    player.Wait(2);
    EXPECT_TRUE(graffito->FullyPainted()) << "not while the player is in the room";
    player.PlaceAt({7, 0, -6});
    player.Wait(0.2f);
    EXPECT_FALSE(graffito->FullyPainted());
    EXPECT_FALSE(graffito->WasPainted());
    EXPECT_TRUE(graffito->Owner().IsActive());
    EXPECT_EQ(graffito->GetGraffityType(), GraffityType::Blue);
    EXPECT_EQ(graffito->Paintable()->RenderTextureArrayIndex(), -1) << "its layer went back";
}

/// The club as a window opens it: loaded over a few frames, of which one takes a quarter of a second, as one does
/// on a slow machine while the first pictures are drawn.
class GraffitiAfterASlowStart : public BothWaysTest {
protected:
    GraffitiAfterASlowStart() {
        Restart();
        Scenes::LoadProject();
        const std::shared_ptr<const SceneLoad> load = Scenes::LoadAsync("MainScene");
        EXPECT_TRUE(RunUntil([&] { return load->done; }));
        RunFrames(1);
        Time::SetTargetFrameRate(4);
        RunFrames(1);
        Time::SetTargetFrameRate(30);
        player = Player(GetParam());
    }
};
PLAY_BOTH_WAYS(GraffitiAfterASlowStart);

TEST_P(GraffitiAfterASlowStart, TheRollerPaintsWhereTheCrosshairGoesAndNowhereElse) {
    const Ref<Graffity> graffito = Player::Find("Graffiti/JanitorRoom/Tag1").GetComponent<Graffity>();
    const Vec3 center = graffito->Owner().Position();
    TakeAMintRoller(player);
    // The tag faces +X: from in front of it, its right end lies towards +Z.
    const Vec3 right = center + Vec3(0, 0, 0.4f);
    const Vec3 left = center + Vec3(0, 0, -0.4f);
    player.PlaceAt(center + Vec3(1.3f, 0, 0) - Vec3(0, center.y, 0), 270);
    player.LookAt(center);
    player.Wait(0.2f);
    const auto pixelAt = [](const Bitmap& picture, Vec3 point) {
        const Vec3 pixel = Camera::Main()->WorldToScreenPoint(point);
        return picture.Pixel(int(pixel.x), int(pixel.y)).Rgb();
    };
    const Bitmap before = Player::TakePicture("graffiti_slow_start_before");

    player.LookAt(right);
    player.Hold(Verb::Use);
    player.Wait(0.4f);
    ASSERT_EQ(Player::HeldType(), "PaintRoller");
    for (float up : {-0.1f, 0.0f, 0.1f}) {
        for (float side : {-0.1f, 0.0f, 0.1f}) {
            player.LookAt(right + Vec3(0, up, side));
            player.Wait(0.05f);
        }
    }
    player.Release(Verb::Use);
    // Put away, so that the roller stands in front of neither end.
    player.Press(Verb::Grab);
    player.LookAt(center);
    player.Wait(0.5f);
    const Bitmap after = Player::TakePicture("graffiti_slow_start_rolled");
    EXPECT_TRUE(graffito->WasPainted());
    EXPECT_GT(Length(pixelAt(after, right) - pixelAt(before, right)), 0.1f) << "painted where the crosshair went";
    EXPECT_LT(Length(pixelAt(after, left) - pixelAt(before, left)), 0.02f) << "and not at the other end";
}

/// The graffito in the janitor's room, which faces into the room along +X, painted by somebody who comes to it from
/// wherever the club opens.
class RollerUnderTheCrosshair : public BothWaysTest {
protected:
    RollerUnderTheCrosshair() {
        player.Wait(0.6f);
        const SceneObject& tag = Player::Find("Graffiti/JanitorRoom/Tag1");
        center = tag.Position();
        out = tag.Forward();
        right = Normalized(Cross(Vector::Up, out));
    }

    /// Standing `back` out from the wall and `aside` along it, on the floor.
    void StandAt(float back, float aside) {
        player.PlaceAt(center - Vec3(0, center.y, 0) + out * back + right * aside);
    }
    /// A patch of the screen's picture round where a point shows.
    static Vec3 ColourAt(const Bitmap& picture, Vec3 point) {
        const Vec3 pixel = Camera::Main()->WorldToScreenPoint(point);
        Vec3 sum;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) sum += picture.Pixel(int(pixel.x) + dx, int(pixel.y) + dy).Rgb();
        }
        return sum / 25.0f;
    }

    Vec3 center;
    Vec3 out;
    Vec3 right;
};
PLAY_BOTH_WAYS(RollerUnderTheCrosshair);

// The sleeve rolls up and down across the crosshair, as the mop's head wipes round it: a player aims with the roller.
TEST_P(RollerUnderTheCrosshair, TheSleeveIsDrawnOverTheSpotItPaints) {
    StandAt(1.3f, 0);
    player.LookAt(center);
    player.Hold(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([] { return Player::HeldType() == "PaintRoller"; }, 1));
    const Renderer& sleeve = *Player::HeldItem()->Owner().Find("Sleeve")->GetComponent<Renderer>();
    for (const float back : {0.8f, 1.5f, 2.4f}) {
        StandAt(back, 0);
        player.LookAt(center);
        player.Wait(0.3f);
        // Averaged over one stroke.
        Vec2 drawn;
        constexpr int Samples = 24;
        for (int sample = 0; sample < Samples; ++sample) {
            player.Wait(1.2f / Samples);
            drawn += Vec2(Camera::Main()->WorldToScreenPoint(sleeve.WorldBounds().center)) / float(Samples);
        }
        const Vec2 screen = Camera::Main()->PixelSize();
        EXPECT_LT(Length(drawn - screen / 2.0f) / screen.y, 0.03f) << back << " m from the wall";
    }
    Player::TakePicture("graffiti_sleeve_over_the_crosshair");
    player.Release(Verb::Use);
}

// A dab is made from near and far, square on and aslant, each where the crosshair was; and it is the paint, not its
// drawing, that holds: seen from either side or from across the room, each is still painted and the rest is not.
TEST_P(RollerUnderTheCrosshair, ItPaintsWhereTheCrosshairIsFromNearFarAndAslantAndShowsFromEverySide) {
    struct Dab {
        float back, aside;
        Vec3 spot;  ///< Right along the wall, up, and out of it.
    };
    // The tag is nearer the room's south corner than its north side: the views from the south stand less far aside.
    const Dab dabs[] = {{1.0f, 0, {-0.3f, 0.08f, 0}}, {2.6f, 0.3f, {0.05f, -0.1f, 0}}, {1.1f, -1.1f, {0.35f, 0.1f, 0}}};
    const auto onTheTag = [&](Vec3 spot) { return center + right * spot.x + Vector::Up * spot.y; };
    const Vec3 bare = onTheTag({0.3f, -0.15f, 0});
    struct View {
        float back, aside;
    };
    const View views[] = {{1.3f, 0}, {1.7f, 0.5f}, {1.6f, -1.1f}, {2.6f, 0.5f}};
    std::vector<Bitmap> before;
    for (const View& view : views) {
        StandAt(view.back, view.aside);
        player.LookAt(center);
        player.Wait(0.3f);
        before.push_back(Player::TakePicture("graffiti_aslant_before"));
    }

    // The roller, once in the hand, reaches further than the tag hands it over from.
    TakeAMintRoller(player);
    for (const Dab& dab : dabs) {
        StandAt(dab.back, dab.aside);
        player.LookAt(onTheTag(dab.spot));
        player.Hold(Verb::Use);
        player.Wait(0.6f);
        ASSERT_EQ(Player::HeldType(), "PaintRoller") << dab.back << " m out, " << dab.aside << " m aside";
        player.Release(Verb::Use);
    }
    // Put away, so that it stands in front of nothing.
    player.Press(Verb::Grab);
    player.Wait(0.5f);

    for (size_t index = 0; index < std::size(views); ++index) {
        StandAt(views[index].back, views[index].aside);
        player.LookAt(center);
        player.Wait(0.3f);
        const Bitmap after = Player::TakePicture(fmt::format("graffiti_aslant_{}", index));
        for (const Dab& dab : dabs) {
            EXPECT_GT(Length(ColourAt(after, onTheTag(dab.spot)) - ColourAt(before[index], onTheTag(dab.spot))), 0.1f)
                << "the dab made " << dab.back << " m out and " << dab.aside << " m aside, seen from view " << index;
        }
        EXPECT_LT(Length(ColourAt(after, bare) - ColourAt(before[index], bare)), 0.03f) << "view " << index;
    }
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
