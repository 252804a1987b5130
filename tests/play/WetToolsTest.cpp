/*
 * These play tests take the tools from the janitor's shop and use them on stains, walls and floor,
 * then check what changed in the scene. The fixture sets the frame rate, finds stains by name,
 * stands the player before one and sweeps the look over it. Work and pay are read as differences,
 * so a test notes the income count, the picture or the pose first, acts, and compares afterwards.
 * Marked stains go through two stages: agent has to soak in before the mop makes progress. Looks
 * and button presses take effect as game time runs, which is why short waits stand between the
 * steps.
 */
#include "engine/audio/Audio.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/messes/dirt/Dirt.h"
#include "game/painting/agent/AgentCleanable.h"
#include "game/painting/bristles/BrushPhysic.h"
#include "game/painting/foam/Foam.h"
#include "game/painting/foam/FoamGun.h"
#include "game/painting/foam/FoamManager.h"
#include "game/painting/plunger/PlungerRigidbody.h"
#include "game/painting/progress/PaintableContainer.h"
#include "game/painting/water/WaterFlow.h"
#include "game/player/items/tools/ExternalToolUsable.h"
#include "game/progress/income/IncomeLogic.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The janitor's room, with its stains and the tools of its shop.
class WetTools : public testing::WithParamInterface<int>, public PlayTest {
protected:
    WetTools() {
        // GetParam() is already set when googletest builds the fixture, and the rate is set before
        // the wait so that even the settling time runs at it.
        Time::SetTargetFrameRate(GetParam());
        player.Wait(0.6f);
    }

    static Ref<Dirt> StainAt(std::string_view name) {
        return Player::Find(fmt::format("Dirt/JanitorRoom/{}", name)).GetComponent<Dirt>();
    }
    // True while at least one instance of the event sounds anywhere; it does not tell which object
    // plays it.
    static bool Playing(std::string_view sound) { return !Audio::Playing(AudioEventId::Of(sound)).empty(); }
    static float Progress(const Dirt& stain) {
        return stain.GetComponent<PaintableContainer>()->GetAvargePaintablesProgress();
    }

    /// A hand tool is used from closer by than the mop, over the stain's near edge.
    void StepUpTo(const Dirt& stain, float standOff = 1.1f) {
        const Vec3 center = stain.Owner().Position();
        // The player stands on the stain's +Z side, and a heading of 180 turns them back towards
        // it. Offsets added to the centre in the tests below are in world axes, not the player's.
        player.PlaceAt(center + Vec3(0, 0, standOff), 180);
        player.LookAt(center);
        player.Wait(0.1f);
    }
    /// Back and forth over the whole stain, the way a player scrubs.
    void Scrub(const Dirt& stain, float seconds) {
        const Vec3 center = stain.Owner().Position();
        // The time is checked between passes, so a pass is never cut short. One pass is 5 rows of
        // 6 looks at 0.04 s, or 1.2 s: asking for 1 s gives one pass, and asking for 1.5 s gives
        // two, 2.4 s.
        for (float time = 0; time < seconds;) {
            for (float forward : {-0.45f, -0.22f, 0.0f, 0.22f, 0.45f}) {
                // The bound lies past the last column at 0.5, so rounding in the repeated
                // additions cannot drop that column.
                for (float side = -0.5f; side < 0.55f; side += 0.2f) {
                    player.LookAt(center + Vec3(side, 0, forward));
                    player.Wait(0.04f);
                    time += 0.04f;
                }
            }
        }
    }
    static constexpr float HandToolStandOff = 0.75f;

    /// How much the picture changed at a point of the floor.
    static float Change(const Bitmap& before, const Bitmap& after, Vec3 point) {
        // The point is projected through the camera as it stands at this call, not as it stood for
        // either picture. Both pictures must therefore be taken from the present place and look,
        // with the point inside the frame.
        const Vec3 pixel = Camera::Main()->WorldToScreenPoint(point);
        const auto colorIn = [&](const Bitmap& picture) { return picture.Pixel(int(pixel.x), int(pixel.y)).Rgb(); };
        return Length(colorIn(after) - colorIn(before));
    }
};
// Each test of the suite runs twice, once at 30 and once at 60 frames a second.
INSTANTIATE_TEST_SUITE_P(, WetTools, testing::Values(30, 60));

TEST_P(WetTools, TheSpongeAndTheBrushWipeWhereThePlayerLooksAndPayOnce) {
    struct Case {
        std::string_view tool, stain, loop;
        IncomeType income;
    };
    // Each tool gets a stain and an income type of its own, since the first round leaves its stain
    // cleared and its income counted.
    for (const Case& tool : {Case{"Sponge", "Mud1", "sounds/cleaning#sponge_loop", IncomeType::DirtCleanLower},
                             Case{"Brush", "Vomit1", "sounds/cleaning#brush_loop", IncomeType::DirtCleanVomit}}) {
        SCOPED_TRACE(tool.tool);
        const Ref<Dirt> stain = StainAt(tool.stain);
        const int paidBefore = Get<IncomeLogic>().GetCount(tool.income);
        SceneObject& item = player.TakeFromShop(tool.tool);
        ASSERT_EQ(Player::HeldType(), tool.tool);
        StepUpTo(*stain, HandToolStandOff);
        const Vec3 center = stain->Owner().Position();
        // Taken from the same stand and with the same look as the later "wiped" picture, or the
        // comparison of pixels would measure the camera's move.
        const Bitmap before = Player::TakePicture(fmt::format("wet_{}_before", tool.tool));

        player.Hold(Verb::Use);
        // Using a stain can put another tool in the hand, as the mop tests below show, so the type
        // is checked again right after the press.
        EXPECT_EQ(Player::HeldType(), tool.tool) << "the stain takes the tool in the hand";
        player.LookAt(center + Vec3(-0.3f, 0, 0));
        player.Wait(0.5f);
        EXPECT_TRUE(Playing(tool.loop));
        // The two tools name their particle child differently.
        const std::string_view splashes = tool.tool == "Sponge" ? "Drips" : "Splashes";
        const Ref<ParticleSystem> splash = item.Find(splashes)->GetComponent<ParticleSystem>();
        EXPECT_TRUE(splash->IsEmitting());
        EXPECT_EQ(splash->Settings().color, stain->MainDirtColor()) << "the splashes take the stain's colour";
        Player::TakePicture(fmt::format("wet_{}_wiping", tool.tool));
        player.Release(Verb::Use);
        // The look returns to the centre to match the first picture, and the second's wait lets
        // the loop fall silent.
        player.LookAt(center);
        player.Wait(1);
        EXPECT_FALSE(Playing(tool.loop));
        const Bitmap after = Player::TakePicture(fmt::format("wet_{}_wiped", tool.tool));
        // The first point is where the tool was held, the second lies about 0.7 m from it.
        // Together they show that the wipe follows the look and does not clean the whole stain at
        // once.
        EXPECT_GT(Change(before, after, center + Vec3(-0.3f, 0, 0)), 0.12f);
        EXPECT_LT(Change(before, after, center + Vec3(0.35f, 0, -0.3f)), 0.05f);

        player.Hold(Verb::Use);
        Scrub(*stain, 6);
        EXPECT_TRUE(player.WaitUntil([&] { return stain->IsCleared(); }, 1));
        // Scrubbing goes on over the cleared stain with the button still held, so that a second
        // payment would show in the count below.
        Scrub(*stain, 1);
        player.Release(Verb::Use);
        EXPECT_EQ(Get<IncomeLogic>().GetCount(tool.income), paidBefore + 1);
        Player::TakePicture(fmt::format("wet_{}_done", tool.tool));
    }
}

TEST_P(WetTools, TheSpongeAndTheBrushReachNoFurtherThanTheHand) {
    for (const std::string_view tool : {"Sponge", "Brush"}) {
        SCOPED_TRACE(tool);
        const Ref<Dirt> stain = StainAt("Mud1");
        player.TakeFromShop(tool);
        const Vec3 center = stain->Owner().Position();
        // A long step further off than the hand takes things: the stain lies in plain view, under the crosshair.
        player.PlaceAt(center + Vec3(0, 0, 1.6f), 180);
        player.LookAt(center);
        player.Hold(Verb::Use);
        player.Wait(1.5f);
        player.Release(Verb::Use);
        player.Wait(0.5f);
        // Exactly zero: held on the stain for 1.5 s from 1.6 m, the tool must leave no trace at
        // all.
        EXPECT_EQ(Progress(*stain), 0);
        // A step closer, the same look wipes.
        StepUpTo(*stain, HandToolStandOff);
        player.Hold(Verb::Use);
        Scrub(*stain, 1.5f);
        player.Release(Verb::Use);
        EXPECT_TRUE(player.WaitUntil([&] { return Progress(*stain) > 0; }, 1));
        // Both tools work on the same stain, so it is put back to no progress here; otherwise the
        // brush would start with the sponge's work and fail the zero check.
        stain->Reset();
        stain->Initialize();
    }
}

TEST_P(WetTools, TheBrushSpinsOnlyWhileInUse) {
    const SceneObject& bristles = *player.TakeFromShop("Brush").Find("Tilt/Head/Bristles");
    ASSERT_EQ(Player::HeldType(), "Brush");
    const Quat rest = bristles.LocalRotation();
    player.Wait(0.3f);
    EXPECT_NEAR(Dot(rest, bristles.LocalRotation()), 1, 1e-5f);
    player.Hold(Verb::Use);
    player.Wait(0.13f);
    // The dot of two rotations is the cosine of half the angle between them, so below 0.999 means
    // a turn of more than about 5 degrees. The absolute value is taken because a quaternion and
    // its negative are the same rotation.
    EXPECT_LT(std::abs(Dot(rest, bristles.LocalRotation())), 0.999f);
    player.Release(Verb::Use);
    // Read straight after the release, with no wait between, so the bristles have to stop at once
    // and not run down.
    const Quat stopped = bristles.LocalRotation();
    player.Wait(0.3f);
    EXPECT_NEAR(std::abs(Dot(stopped, bristles.LocalRotation())), 1, 1e-5f);
}

TEST_P(WetTools, AMarkedStainNeedsAgentFirst) {
    const Ref<Dirt> crust = StainAt("Crust1");
    const Ref<AgentCleanable> agent = crust->GetComponent<AgentCleanable>();
    // IsDirty() stands for the mark here, not for how much is left to clean: it turns false once
    // agent has soaked in, while the stain itself is still there.
    ASSERT_TRUE(crust->GetComponent<PaintableContainer>()->IsDirty());

    // The mop that a plain stain gives does nothing here: the crust swaps it for the spray.
    StepUpTo(*StainAt("Mud1"));
    player.Press(Verb::Use);
    ASSERT_EQ(Player::HeldType(), "Mop");
    // Kept because the spray is about to take its place in the hand, and the test later looks at
    // how the dropped mop lies.
    const Ref<PickupPoolingItem> mop = Player::HeldItem();
    StepUpTo(*crust);
    Player::TakePicture("wet_crust_before");
    player.Press(Verb::Use);
    EXPECT_EQ(Player::HeldType(), "Spray");
    // A step back, where one stands to aim at it, the spray still lands where the eye is.
    StepUpTo(*crust, 1.6f);
    player.Hold(Verb::Use);
    player.Wait(0.5f);
    EXPECT_TRUE(agent->IsStartedCleaning());
    // Agent prepares the stain but does not clean it: foam has started, and progress is still
    // zero.
    EXPECT_EQ(Progress(*crust), 0);
    ASSERT_TRUE(player.WaitUntil([&] { return agent->Fullness() > 0.5f; }, 2));
    EXPECT_TRUE(agent->IsFoaming());
    EXPECT_FALSE(crust->GetComponent<PaintableContainer>()->IsDirty());
    Player::TakePicture("wet_crust_foaming");
    player.Release(Verb::Use);
    player.Wait(0.3f);
    // Up().y is the cosine of the lean, so below 0.5 means more than 60 degrees from upright.
    EXPECT_LT(mop->Owner().Up().y, 0.5f) << "the mop let go tips over instead of standing on its head";

    // Now it is an ordinary stain, and it gives out the mop.
    StepUpTo(*crust);
    // Counted only now, so the one payment expected below is for mopping and not for the spraying
    // before it.
    const int paid = Get<IncomeLogic>().GetCount(IncomeType::DirtCleanLower);
    player.Hold(Verb::Use);
    EXPECT_EQ(Player::HeldType(), "Mop");
    player.Wait(0.4f);
    Scrub(*crust, 6);
    EXPECT_TRUE(player.WaitUntil([&] { return crust->IsCleared(); }, 1));
    player.Release(Verb::Use);
    player.Wait(0.5f);
    EXPECT_EQ(Get<IncomeLogic>().GetCount(IncomeType::DirtCleanLower), paid + 1);
    EXPECT_TRUE(agent->IsFinallyCleaned());
    EXPECT_FALSE(agent->IsFoaming());
    Player::TakePicture("wet_crust_done");

    // Back again, it is marked once more.
    crust->Reset();
    crust->Initialize();
    EXPECT_TRUE(crust->GetComponent<PaintableContainer>()->IsDirty());
    EXPECT_EQ(agent->Fullness(), 0);
}

// The use button shows what a press on the stain would bring: the spray while it is marked, and, once the agent has
// lifted the mark, the mop, though the player still looks at it with the spray in the hand.
TEST_P(WetTools, AMarkedStainsUseButtonShowsTheSprayAndThenTheMop) {
    const Ref<Dirt> crust = StainAt("Crust1");
    const Ref<AgentCleanable> agent = crust->GetComponent<AgentCleanable>();
    const Image& icon = *Player::Find("Controls/Buttons/Use/Icon").GetComponent<Image>();
    // The mop's picture comes from a plain stain, which gives the mop, so it can be known without
    // pressing anything.
    const Asset<Sprite> mop = StainAt("Mud1")->GetComponent<ExternalToolUsable>()->UseSprite();
    StepUpTo(*crust);
    const Asset<Sprite> spray = icon.GetSprite();
    // Were the two pictures the same, the comparisons below would pass whatever the button showed.
    EXPECT_NE(spray, mop);
    player.Press(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([] { return Player::HeldType() == "Spray"; }, 1));
    player.Wait(0.3f);
    EXPECT_EQ(icon.GetSprite(), spray);
    player.Hold(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([&] { return agent->Fullness() > 0.5f; }, 2));
    player.Release(Verb::Use);
    player.Wait(0.2f);
    Player::TakePicture("wet_crust_use_button");
    EXPECT_EQ(icon.GetSprite(), mop) << "the mop is what a press brings now";
    // The press checks the button's promise: the tool that arrives has to be the one shown.
    player.Press(Verb::Use);
    EXPECT_TRUE(player.WaitUntil([] { return Player::HeldType() == "Mop"; }, 1));

    // Back again while it is looked at, it asks for the spray once more.
    crust->Reset();
    crust->Initialize();
    player.Wait(0.2f);
    EXPECT_EQ(icon.GetSprite(), spray);
}

TEST_P(WetTools, TheBottlePoursAgentOntoAMarkedStainAndTheDispenserDoses) {
    const Ref<Dirt> crust = StainAt("Crust1");
    const Ref<AgentCleanable> agent = crust->GetComponent<AgentCleanable>();
    SceneObject& bottle = player.TakeFromShop("Agent");
    ASSERT_EQ(Player::HeldType(), "CleaningAgent");
    StepUpTo(*crust);
    player.Hold(Verb::Use);
    // The bottle counts as agent just as the spray does, so the crust does not swap it as it swaps
    // the mop.
    EXPECT_EQ(Player::HeldType(), "CleaningAgent") << "the crust takes the agent in the hand";
    player.Wait(0.6f);
    EXPECT_TRUE(Playing("sounds/cleaning#agent_loop"));
    Player::TakePicture("wet_agent_pouring");
    ASSERT_TRUE(player.WaitUntil([&] { return agent->Fullness() > 0.5f; }, 3));
    EXPECT_TRUE(bottle.Find("Spout/Splash")->IsActive());
    Player::TakePicture("wet_agent_soaked");
    player.Release(Verb::Use);
    player.Wait(1.5f);
    EXPECT_FALSE(Playing("sounds/cleaning#agent_loop"));
    EXPECT_FALSE(crust->GetComponent<PaintableContainer>()->IsDirty());

    const Ref<Dirt> under = Player::Find("Dirt/Restroom/Crust1").GetComponent<Dirt>();
    // The restroom's crust is shown by hand so that the dispenser has a marked stain to dose.
    under->SetShown(true);
    const Ref<AgentCleanable> dosed = under->GetComponent<AgentCleanable>();
    const SceneObject& plate = Player::Find("Props/Restroom/AgentDispenser/Plate");
    player.PlaceAt({plate.Position().x, 0, plate.Position().z - 1}, 0);
    player.LookAt(plate);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    EXPECT_TRUE(dosed->IsFoaming());
    Player::TakePicture("wet_dispenser_dosing");
    // With the press above, that makes four pushes. The first is enough to start the foam, and the
    // four together must bring the fullness past half.
    for (int push = 0; push < 3; ++push) {
        player.Press(Verb::Grab);
        player.Wait(0.6f);
    }
    EXPECT_GT(dosed->Fullness(), 0.5f);
    EXPECT_FALSE(under->GetComponent<PaintableContainer>()->IsDirty());
}

TEST_P(WetTools, ThePlungerSticksToAWallWhileUseIsHeld) {
    SceneObject& plunger = player.TakeFromShop("Plunger");
    ASSERT_EQ(Player::HeldType(), "Plunger");
    const Ref<PlungerRigidbody> stick = plunger.GetComponent<PlungerRigidbody>();
    const SceneObject& cup = *plunger.Find("Cup");
    const SkinnedMeshRenderer& rubber = *plunger.Find("Cup/Rubber")->GetComponent<SkinnedMeshRenderer>();
    // The wall over the reward cases, with the free floor of the room behind the player: close up, then from as far
    // as a chair in the way would keep a player, where the cup has to leave the handle to reach the wall.
    for (const float standOff : {1.5f, 1.05f}) {
        SCOPED_TRACE(standOff);
        player.PlaceAt({3.1f + standOff, 0, -9.5f}, 270);
        player.LookAt({3.1f, 1.6f, -9.5f});
        player.Wait(0.5f);
        player.Hold(Verb::Use);
        player.Wait(0.4f);
        ASSERT_TRUE(stick->IsConnected());
        EXPECT_FLOAT_EQ(rubber.BlendShapeWeight(0), 100) << "the cup is pressed flat";
        EXPECT_EQ(stick->ConnectHit().collider->GetComponentInParent<PhysicsBody>(), nullptr) << "the wall has no body";
        EXPECT_LT(Distance(cup.Position(), stick->ConnectHit().point), 0.05f) << "the cup is on the wall";
        // Only the far round lets go. The near one leaves the loop with the button still held and
        // the cup stuck, which the steps after it rely on.
        if (standOff > 1.2f) {
            Player::TakePicture("wet_plunger_stuck_from_afar");
            player.Release(Verb::Use);
            player.Wait(0.5f);
            EXPECT_FALSE(stick->IsConnected());
        }
    }

    // It stays where it stuck while the handle swings away, and springs back with the release.
    const Vec3 stuckAt = cup.Position();
    player.LookAt({3.5f, 1.45f, -10.0f});
    player.Wait(0.3f);
    EXPECT_TRUE(stick->IsConnected());
    EXPECT_LT(Distance(cup.Position(), stuckAt), 0.02f);
    // At rest the cup sits at the plunger's own origin, as the end of the test checks, so this
    // distance is how far it has come off the handle.
    EXPECT_GT(Distance(cup.Position(), plunger.Position()), 0.05f) << "off the end of its handle";
    Player::TakePicture("wet_plunger_stuck");
    player.LookAt({3.5f, 1.3f, -9.15f});
    player.Wait(0.2f);
    Player::TakePicture("wet_plunger_pressed");
    player.Release(Verb::Use);
    player.Wait(0.5f);
    EXPECT_FALSE(stick->IsConnected());
    // Once released, the cup must hang under the plunger again and not just lie near it, or it
    // would not follow the hand.
    EXPECT_EQ(cup.Parent(), &plunger);
    EXPECT_LT(Distance(cup.Position(), plunger.Position()), 0.01f);
    EXPECT_FLOAT_EQ(rubber.BlendShapeWeight(0), 0) << "the cup has sprung back into shape";
    Player::TakePicture("wet_plunger_released");
}

TEST_P(WetTools, ExtinguisherFoamLandsSwellsAndDissolves) {
    SceneObject& extinguisher = player.TakeFromShop("Extinguisher");
    ASSERT_EQ(Player::HeldType(), "Extinguisher");
    const FoamManager& foam = Get<FoamManager>();
    // Counts the active pieces, landed ones included, so zero means that all the foam is gone and
    // not merely that it has come down.
    const auto flying = [&] {
        return std::ranges::count_if(foam.Pieces(), [](const Ref<Foam>& piece) { return piece->Owner().IsActive(); });
    };
    EXPECT_EQ(flying(), 0);
    player.PlaceAt({7, 0, -9.9f}, 180);
    player.LookAt({7, 0, -11.6f});
    player.Wait(0.3f);
    player.Hold(Verb::Use);
    player.Wait(0.6f);
    EXPECT_TRUE(extinguisher.GetComponent<FoamGun>()->IsActive());
    EXPECT_TRUE(Playing("sounds/cleaning#foam_loop"));
    EXPECT_GT(flying(), 5);
    Player::TakePicture("wet_foam_spraying");
    player.Release(Verb::Use);
    player.Wait(1);
    EXPECT_FALSE(Playing("sounds/cleaning#foam_loop"));

    // Those on the floor have swollen to twice their size.
    int landed = 0;
    for (const Ref<Foam>& piece : foam.Pieces()) {
        // The manager's list also holds inactive pieces, and some active ones may still be in the
        // air; neither has a landed size to check.
        if (!piece->Owner().IsActive() || !piece->IsGrounded()) continue;
        ++landed;
        EXPECT_NEAR(piece->Owner().LocalScale().x, piece->BaseScale().x * 2, 1e-4f);
        EXPECT_LT(piece->Owner().Position().y, 0.4f) << "on the floor, or on foam there";
    }
    // Without this the loop could pass by finding no landed piece at all.
    EXPECT_GT(landed, 3);
    Player::TakePicture("wet_foam_landed");
    ASSERT_TRUE(player.WaitUntil([&] { return flying() == 0; }, 9));
}

TEST_P(WetTools, TheBrushsBristlesBendAgainstAWallAndRasp) {
    SceneObject& brush = player.TakeFromShop("Brush");
    ASSERT_EQ(Player::HeldType(), "Brush");
    const Ref<BrushPhysic> bristles = brush.GetComponent<BrushPhysic>();
    const SceneObject& tip = *brush.Find("Tilt/Head/Fringe/P3");
    // Measured in the parent's space, so that walking and turning with the brush do not count as
    // bending.
    const Vec3 free = tip.LocalPosition();
    EXPECT_FALSE(bristles->IsBrushing());

    // Up against the wall over the reward cases, scrubbing up and down.
    player.PlaceAt({3.85f, 0, -9.5f}, 270);
    player.LookAt({3.1f, 1.65f, -9.5f});
    player.Wait(0.3f);
    // The use button is never held in this test: touching the wall is enough to bend the bristles.
    ASSERT_TRUE(bristles->IsBrushing());
    float bent = 0;
    bool rasped = false;
    for (int step = 0; step < 60; ++step) {
        // The look runs round an ellipse, 0.15 m up and down and 0.1 m to the sides. At 0.35
        // radians a step, sixty steps make a little over three rounds.
        const float swing = std::sin(static_cast<float>(step) * 0.35f);
        player.LookAt({3.1f, 1.65f + 0.15f * swing, -9.5f + 0.1f * std::cos(static_cast<float>(step) * 0.35f)});
        player.Wait(0.02f);
        // The bend and the sound come and go with the stroke, so the largest bend is kept, and
        // hearing the rasp at one step is enough.
        bent = std::max(bent, Distance(tip.LocalPosition(), free));
        rasped = rasped || Playing("sounds/cleaning#scraper_loop");
    }
    EXPECT_GT(bent, 0.004f);
    EXPECT_TRUE(rasped);
    Player::TakePicture("wet_bristles_against_the_wall");

    // Away from the wall they come back to rest.
    player.PlaceAt({6, 0, -10.5f}, 90);
    player.Wait(1);
    EXPECT_FALSE(bristles->IsBrushing());
    // Within a millimetre of the pose noted before the wall, so the bend leaves nothing lasting
    // behind.
    EXPECT_LT(Distance(tip.LocalPosition(), free), 0.001f);
    EXPECT_FALSE(Playing("sounds/cleaning#scraper_loop"));
}

}  // namespace
}  // namespace fernwick::test
