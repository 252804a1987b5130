#include "engine/audio/Audio.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/ui/Image.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/messes/dirt/DirtsLogic.h"
#include "game/painting/progress/PaintableContainer.h"
#include "game/painting/surfaces/InstancedWorldspacePaintable.h"
#include "game/player/input/touch/CustomButton.h"
#include "game/player/items/tools/ExternalToolUsable.h"
#include "game/progress/income/IncomeLogic.h"
#include "game/quests/tags/HintableTag.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The stain that the player sees first.
class Stains : public PlayTest {
protected:
    Stains() {
        player.Wait(0.6f);
        stain = Player::Find("Dirt/JanitorRoom/Vomit1").GetComponent<Dirt>();
        center = stain->Owner().Position();
    }

    void StepUp() {
        player.PlaceAt(center + Vec3(0, 0, -1.05f));
        player.LookAt(center);
        player.Wait(0.1f);
    }

    static bool HoldsMop() { return Player::HeldType() == "Mop"; }
    static int Paid() { return Get<IncomeLogic>().GetCount(IncomeType::DirtCleanVomit); }
    static bool IsScrubbing() { return !Audio::Playing(AudioEventId::Of("sounds/cleaning#brush_loop")).empty(); }
    float Progress() const { return stain->GetComponent<PaintableContainer>()->GetAvargePaintablesProgress(); }

    Ref<Dirt> stain;
    Vec3 center;
};

class StainsAtFrameRate : public testing::WithParamInterface<int>, public Stains {};
INSTANTIATE_TEST_SUITE_P(, StainsAtFrameRate, testing::Values(30, 60));

TEST_P(StainsAtFrameRate, TheMopComesWipesUnderTheCrosshairAndPaysOnce) {
    Time::SetTargetFrameRate(GetParam());
    Player::TakePicture("stains_first_view");
    SceneObject& bottle = Spawn(R"({"prefab": "prefabs/props/bottles#beer", "position": [7, 0, -11]})");
    player.Wait(0.2f);
    player.LookAt(bottle);
    player.Press(Verb::Grab);
    player.Wait(0.4f);
    const Ref<Pickup> held = bottle.GetComponent<Pickup>();
    ASSERT_TRUE(held->IsInHand());
    StepUp();
    const Bitmap before = Player::TakePicture("stains_before");

    player.Hold(Verb::Use);
    EXPECT_TRUE(HoldsMop());
    EXPECT_FALSE(held->IsInHand());
    player.Wait(0.5f);
    EXPECT_TRUE(IsScrubbing());
    player.LookAt(center + Vec3(-0.3f, 0, 0));
    player.Wait(0.1f);
    Player::TakePicture("stains_mopping");
    player.Release(Verb::Use);
    player.LookAt(center);
    player.Wait(1);
    EXPECT_FALSE(IsScrubbing());

    const Bitmap after = Player::TakePicture("stains_wiped");
    const auto change = [&](Vec3 offset) {
        const Vec3 pixel = Camera::Main()->WorldToScreenPoint(center + offset);
        const auto colorIn = [&](const Bitmap& picture) { return picture.Pixel(int(pixel.x), int(pixel.y)).Rgb(); };
        return Length(colorIn(after) - colorIn(before));
    };
    EXPECT_GT(change({-0.1f, 0, 0}), 0.15f);
    EXPECT_LT(change({0.1f, 0, 0.28f}), 0.05f);
    EXPECT_EQ(Paid(), 0);

    player.Hold(Verb::Use);
    stain->OnClear.Add([&] { EXPECT_GT(Progress(), 0.8f); });
    player.SweepLookOver(center);
    ASSERT_TRUE(player.WaitUntil([&] { return stain->IsCleared(); }, 1));
    Player::TakePicture("stains_done");
    player.SweepLookOver(center);
    EXPECT_EQ(Paid(), 1);
    EXPECT_FALSE(stain->Owner().Find("Decal")->GetComponent<Renderer>()->IsEnabled());
}

/// The club as it opens, with the sick stain by the janitor's door a few steps off.
class StainsFromTheStart : public BothWaysTest {
protected:
    StainsFromTheStart() {
        player.Wait(0.6f);
        stain = Player::Find("Dirt/JanitorRoom/Vomit1").GetComponent<Dirt>();
        center = stain->Owner().Position();
    }

    static const Image& UseIcon() { return *Player::Find("Controls/Buttons/Use/Icon").GetComponent<Image>(); }
    static bool IsUseLit() { return Player::Find("Controls/Buttons/Use").GetComponent<CustomButton>()->Interactable(); }
    static bool IsCrosshairRinged() { return Player::Find("Controls/Crosshair/TooFar").IsActive(); }
    Asset<Sprite> MopIcon() const { return stain->GetComponent<ExternalToolUsable>()->UseSprite(); }

    Ref<Dirt> stain;
    Vec3 center;
};
PLAY_BOTH_WAYS(StainsFromTheStart);

TEST_P(StainsFromTheStart, OneTooFarShowsItsToolOnTheDimmedButtonAndRingsTheCrosshair) {
    ASSERT_GT(FlatDistance(player.Position(), center), 2.0f) << "out of reach where the club opens";
    player.LookAt(center);
    player.Wait(0.2f);
    Player::TakePicture("stains_too_far");
    EXPECT_FALSE(IsUseLit());
    EXPECT_EQ(UseIcon().GetSprite(), MopIcon()) << "the right tool";
    EXPECT_TRUE(IsCrosshairRinged()) << "but too far";
    player.Hold(Verb::Use);
    player.Wait(0.4f);
    player.Release(Verb::Use);
    EXPECT_EQ(Player::HeldType(), "");

    // Nothing to do at all looks otherwise.
    const Asset<Sprite> mopIcon = UseIcon().GetSprite();
    player.LookAt(center + Vec3(0, 2.2f, 0.5f));
    player.Wait(0.2f);
    EXPECT_NE(UseIcon().GetSprite(), mopIcon);
    EXPECT_FALSE(IsCrosshairRinged());
    EXPECT_FALSE(IsUseLit());

    // A step closer, it is the mop's to wipe.
    ASSERT_TRUE(player.WalkTo(center + Vec3(0, 0, -1.1f)));
    player.LookAt(center);
    player.Wait(0.2f);
    EXPECT_TRUE(IsUseLit());
    EXPECT_FALSE(IsCrosshairRinged());
    EXPECT_EQ(UseIcon().GetSprite(), MopIcon());
    player.Mop(*stain);
    EXPECT_TRUE(stain->IsCleared());
}

// The mop in the hand reaches further than a stain hands it over from: once a prop has taken its place, the stain says
// so, and a step closer brings the mop again.
TEST_P(StainsFromTheStart, AfterAPropTookTheMopsPlaceTheStainSaysItIsTooFarAndThenBringsItAgain) {
    ASSERT_TRUE(player.WalkTo(center + Vec3(0, 0, -1.1f)));
    player.LookAt(center);
    player.Press(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([] { return Player::HeldType() == "Mop"; }, 1));
    ASSERT_TRUE(player.WalkTo(center + Vec3(0, 0, -2.2f)));
    player.LookAt(center);
    player.Hold(Verb::Use);
    EXPECT_TRUE(player.WaitUntil([&] { return stain->WasPainted(); }, 1)) << "the mop in the hand reaches this far";
    player.Release(Verb::Use);

    SceneObject& glass = Spawn(R"({"prefab": "prefabs/props/glasses#pint"})");
    glass.SetPosition(player.Position() + Vec3(0.5f, 0, 0.3f));
    player.Wait(0.3f);
    player.LookAt(glass);
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    ASSERT_TRUE(glass.GetComponent<Pickup>()->IsInHand());
    EXPECT_EQ(Player::HeldType(), "");

    player.LookAt(center);
    player.Wait(0.2f);
    Player::TakePicture("stains_mop_gone_too_far");
    EXPECT_EQ(UseIcon().GetSprite(), MopIcon());
    EXPECT_TRUE(IsCrosshairRinged());

    ASSERT_TRUE(player.WalkTo(center + Vec3(0, 0, -1.1f)));
    player.LookAt(center);
    player.Hold(Verb::Use);
    EXPECT_TRUE(player.WaitUntil([] { return Player::HeldType() == "Mop"; }, 1));
    player.Release(Verb::Use);
}

// Wiped nine tenths of the way everywhere, a stain is not yet clean by its measure: a point counts only once it is
// wiped as far as the stain is strong there. It must not look clean either, a faint ghost of itself that a player takes
// for done and walks away from: it still shows plainly until its points count, and once it is clean it is gone.
TEST_F(Stains, AStainWipedNearlyButNotQuiteStillShowsPlainlyUntilItIsClean) {
    StepUp();
    // A stroke by the far edge, under the mat, gives it its paint layer; then all of it is wiped nine tenths of the
    // way. Every picture has the mop in the hand, at the crosshair.
    player.Hold(Verb::Use);
    player.Wait(0.5f);
    player.LookAt(center + Vec3(-0.4f, 0, 0.4f));
    player.Wait(0.1f);
    player.Release(Verb::Use);
    player.LookAt(center);
    player.Wait(0.3f);
    const Bitmap untouched = Player::TakePicture("stains_untouched");
    stain->GetComponent<InstancedWorldspacePaintable>()->SetTextureColor(Color(0.9f, 0, 0, 1));
    player.Wait(0.5f);
    ASSERT_FALSE(stain->IsCleared());
    EXPECT_LT(Progress(), 0.8f) << "not clean by its measure";
    const Bitmap nearly = Player::TakePicture("stains_nearly_wiped");

    player.Mop(*stain);
    ASSERT_TRUE(player.WaitUntil([&] { return stain->IsCleared(); }, 1));
    player.LookAt(center);
    player.Wait(1);
    const Bitmap clean = Player::TakePicture("stains_clean");
    // How much of the stain still shows on the near side of its middle, left of the mop's handle, as a share of what
    // showed before it was wiped.
    float shown = 0;
    float whole = 0;
    for (const Vec3& offset : {Vec3(-0.2f, 0, -0.2f), Vec3(-0.3f, 0, -0.05f), Vec3(-0.05f, 0, -0.3f)}) {
        const Vec3 pixel = Camera::Main()->WorldToScreenPoint(center + offset);
        const auto colorIn = [&](const Bitmap& picture) { return picture.Pixel(int(pixel.x), int(pixel.y)).Rgb(); };
        shown += Length(colorIn(nearly) - colorIn(clean));
        whole += Length(colorIn(untouched) - colorIn(clean));
    }
    ASSERT_GT(whole, 0.4f) << "the stain stands out from the floor";
    EXPECT_GT(shown / whole, 0.3f) << "nearly wiped, it reads as clean";
}

TEST_F(Stains, NothingHappensOutOfReach) {
    player.PlaceAt(center + Vec3(0, 0, -4));
    player.LookAt(center);
    player.Hold(Verb::Use);
    player.Wait(0.5f);
    player.Release(Verb::Use);
    EXPECT_FALSE(HoldsMop());

    StepUp();
    player.Press(Verb::Use);
    ASSERT_TRUE(HoldsMop());
    player.PlaceAt(center + Vec3(0, 0, -4));
    player.LookAt(center);
    player.Hold(Verb::Use);
    player.Wait(0.5f);
    EXPECT_FALSE(stain->WasPainted());
}

// The mop is drawn where it wipes, from a glance at the floor ahead to a look straight down at the feet.
TEST_F(Stains, TheMopsHeadIsDrawnOverTheSpotItWipes) {
    StepUp();
    player.Press(Verb::Use);
    const auto mop = Player::HeldItem();
    ASSERT_TRUE(mop && HoldsMop());
    const SceneObject& head = *mop->Owner().Find("**/Head");
    for (const float standOff : {2.4f, 1.6f, 1.05f, 0.5f, 0.2f}) {
        player.PlaceAt(center + Vec3(0, 0, -standOff));
        player.LookAt(center);
        player.Hold(Verb::Use);
        player.Wait(0.3f);
        // Averaged over one stroke, which sways the head to and fro.
        Vec2 drawn;
        constexpr int Samples = 24;
        for (int sample = 0; sample < Samples; ++sample) {
            player.Wait(0.8f / Samples);
            drawn += Vec2(Camera::Main()->WorldToScreenPoint(head.Position())) / float(Samples);
        }
        const Vec2 screen = Camera::Main()->PixelSize();
        EXPECT_LT(Length(drawn - screen / 2.0f) / screen.y, 0.025f) << standOff << " m from the stain";
        Player::TakePicture(fmt::format("stains_mop_head_{}cm", int(standOff * 100)));
        player.Release(Verb::Use);
    }
}

TEST_F(Stains, DroppingTheMopEndsTheWorkAndAnotherComes) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        StepUp();
        player.Hold(Verb::Use);
        ASSERT_TRUE(player.WaitUntil(IsScrubbing, 1));
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        EXPECT_FALSE(HoldsMop());
        EXPECT_FALSE(IsScrubbing());
        player.Release(Verb::Use);
    }
}

TEST_F(Stains, AMopAskedForWhileEveryMopIsOnItsWayBackIsStillHandedOver) {
    // Each mop thrown shrinks away only once it has come to rest, which takes a while after a hard throw.
    const auto throwTheMop = [&] {
        StepUp();
        player.Press(Verb::Use);
        ASSERT_TRUE(player.WaitUntil(HoldsMop, 1));
        player.LookAt(center + Vec3(0, 2, 6));
        player.Press(Verb::Throw);
        ASSERT_TRUE(player.WaitUntil([] { return !HoldsMop(); }, 1));
    };
    for (int mop = 0; mop < 3; ++mop) throwTheMop();
    StepUp();
    player.Hold(Verb::Use);
    EXPECT_TRUE(player.WaitUntil(IsScrubbing, 1));
    EXPECT_TRUE(HoldsMop());
}

TEST_F(Stains, ARespawnedStainNeedsAFullCleaningAndPaysAgain) {
    StepUp();
    player.Hold(Verb::Use);
    player.Wait(0.4f);
    player.SweepLookOver(center);
    player.Release(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([&] { return Paid() == 1; }, 1));

    stain->Reset();
    stain->Initialize();
    StepUp();
    player.Hold(Verb::Use);
    player.Wait(0.6f);
    EXPECT_GT(Progress(), 0);
    EXPECT_LT(Progress(), 0.5f);
    player.SweepLookOver(center);
    EXPECT_TRUE(player.WaitUntil([&] { return Paid() == 2; }, 1));
}

// Quitting in the middle of the night and starting again brings back neither a stain that was mopped and paid for nor
// its pay: the floor and the board agree. One that a guest has made again since comes back dirty, and after the
// cash-out the next night lays the spot out afresh.
TEST_F(Stains, OneMoppedAndPaidForStaysCleanThroughARestartUntilTheNightIsCashedOut) {
    const std::string path = stain->Owner().Path();
    const auto mop = [&](int paid) {
        StepUp();
        player.Hold(Verb::Use);
        player.Wait(0.4f);
        player.SweepLookOver(center);
        player.Release(Verb::Use);
        return player.WaitUntil([&] { return Paid() == paid; }, 1);
    };
    const auto shownAfterARestart = [&] {
        Restart();
        player = Open(InputMode::Touch);
        player.Wait(0.6f);
        stain = *std::ranges::find(Get<DirtsLogic>().Dirts(), path, [](Dirt* dirt) { return dirt->Owner().Path(); });
        return stain->Owner().IsActive() && !stain->IsCleared();
    };
    const auto board = [] { return Scenes::Find("**/Card/Total")->GetComponent<Text>()->GetText(); };
    ASSERT_TRUE(mop(1));

    EXPECT_FALSE(shownAfterARestart());
    EXPECT_EQ(Paid(), 1);
    EXPECT_EQ(board(), "$7");
    player.TakePicture("stains_after_a_restart");

    // Set-up: a guest is sick on the same spot.
    Get<DirtsLogic>().SpawnDirt(stain);
    ASSERT_TRUE(stain->Owner().IsActive());
    EXPECT_TRUE(shownAfterARestart()) << "made again, it is a new mess";
    ASSERT_TRUE(mop(2));

    ASSERT_TRUE(player.WalkTo({5.6f, 0, -9.5f}));
    player.LookAt("Switch/CashOut");
    player.Press(Verb::Grab);
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "NextDayScene"; }));
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "MainScene"; }));
    EXPECT_TRUE(shownAfterARestart()) << "a new night";
    EXPECT_EQ(Paid(), 0);
}

TEST_F(Stains, ACleanedRoomGetsDirtyAgainOnlyOnceThePlayerHasLeft) {
    // The same stain under an owner with less patience than the club's.
    stain->SetShown(false);
    stain = Spawn(R"({"components": {"DirtsLogic": {"resetGraffitiesInterval": 1,
            "dirtByAreas": [{"dirtAreaType": "JanitorRoom", "minDirtCount": 1, "maxDirtCount": 1}]}},
        "children": {"Stain": {"prefab": "prefabs/messes/stains#vomit_splat", "position": [7, -0.004, -9]}}})")
                .GetComponentInChildren<Dirt>();
    StepUp();
    player.Hold(Verb::Use);
    player.Wait(0.4f);
    player.SweepLookOver(center);
    player.Release(Verb::Use);
    player.Wait(2);
    EXPECT_TRUE(stain->IsCleared());

    player.PlaceAt({7, 0, -6});
    player.Wait(0.2f);
    EXPECT_FALSE(stain->IsCleared());
    EXPECT_TRUE(stain->Owner().Find("Decal")->GetComponent<Renderer>()->IsEnabled());
    EXPECT_EQ(Progress(), 0);
}

TEST_F(Stains, ATaskGetsAHiddenStainThenADirtyOneThenACleanedOne) {
    DirtsLogic& logic = Get<DirtsLogic>();
    const Vec3 asker{-5, 0, -10};
    const auto find = [&] { return logic.FindOrReclaimDirtForActor(asker, DirtType::Urina); };
    float lastDistance = 0;
    while (const Ref<Dirt> hidden = logic.FindUseableDirtForActor(asker, DirtType::Urina)) {
        ASSERT_EQ(find(), hidden);
        ASSERT_FALSE(hidden->Owner().IsActive());
        const float distance = Distance(hidden->Owner().Position(), asker);
        EXPECT_GE(distance, std::exchange(lastDistance, distance));
        logic.SpawnDirt(hidden);
    }

    const Ref<Dirt> nearest = Player::Find("Dirt/Restroom/Urine2").GetComponent<Dirt>();
    EXPECT_EQ(find(), nearest);
    nearest->Owner().SetPosition(asker);
    EXPECT_NE(find(), nearest) << "it is off the floor";
    nearest->Owner().SetPosition(asker - Vec3(0, 0.01f, 0));

    while (const Ref<Dirt> dirty = logic.FindNearestActiveDirt(asker, DirtType::Urina, false))
        dirty->GetComponent<InstancedWorldspacePaintable>()->ClearTexture();
    EXPECT_GT(Get<IncomeLogic>().GetCount(IncomeType::DirtCleanUrina), 1);
    EXPECT_EQ(find(), nearest);
    EXPECT_FALSE(nearest->IsCleared());
    logic.SpawnDirt(nearest);
    EXPECT_EQ(logic.FindNearestActiveDirt(asker, DirtType::Urina, false), nearest);
}

TEST_F(Stains, EachLiesOnFreeFloorInAZoneThatKeepsIt) {
    const DirtsLogic& logic = Get<DirtsLogic>();
    size_t kept = 0;
    for (const DirtByArea& area : logic.DirtByAreas()) {
        EXPECT_GT(area.Active().size() + area.NonActive().size(), 0u) << area.Zone().Name();
        kept += area.Active().size() + area.NonActive().size();
    }
    // A quest's own stain is kept out of the rooms' turns, so that only the quest brings it out.
    const auto forQuests =
        std::ranges::count_if(logic.Dirts(), [](Dirt* dirt) { return dirt->GetComponent<DirtHintableTag>(); });
    EXPECT_EQ(kept + static_cast<size_t>(forQuests), logic.Dirts().size());

    const QueryFilter fixtures(LayerMask::Of({"Default"}), Triggers::Ignore);
    for (Dirt* dirt : logic.Dirts()) {
        const SceneObject& place = dirt->Owner();
        for (Vec3 offset : {Vec3(0), Vec3(0.3f, 0, 0), Vec3(-0.3f, 0, 0), Vec3(0, 0, 0.3f), Vec3(0, 0, -0.3f)}) {
            const Vec3 point = place.TransformPoint(offset);
            EXPECT_FALSE(Physics::Linecast(point + Vec3(0, 2.2f, 0), point, fixtures))
                << place.Parent()->Name() << "/" << place.Name();
        }
    }
}

// Where two stains at one height share floor, the mop's look meets the nearer of them, and strokes meant for the
// other wipe that one instead: from some side the other can never be finished.
TEST_F(Stains, NoTwoAtOneHeightShareFloor) {
    struct Square {
        const SceneObject* place;
        std::array<Vec2, 4> corners;
    };
    std::vector<Square> squares;
    for (Dirt* dirt : Get<DirtsLogic>().Dirts()) {
        const SceneObject& place = dirt->Owner();
        Square square{&place, {}};
        const Vec3 half = dirt->GetComponent<BoxCollider>()->Size() * 0.5f;
        const std::array<Vec2, 4> local{Vec2(-half.x, -half.z), Vec2(half.x, -half.z), Vec2(half.x, half.z),
                                        Vec2(-half.x, half.z)};
        for (size_t i = 0; i < 4; ++i) {
            const Vec3 corner = place.TransformPoint({local[i].x, 0, local[i].y});
            square.corners[i] = {corner.x, corner.z};
        }
        squares.push_back(square);
    }
    // Apart when some edge of either square has the whole of the other on its far side.
    const auto apart = [](const Square& a, const Square& b) {
        for (const Square* edges : {&a, &b}) {
            for (size_t i = 0; i < 4; ++i) {
                const Vec2 along = edges->corners[(i + 1) % 4] - edges->corners[i];
                const Vec2 normal{along.y, -along.x};
                const auto spread = [&](const Square& s) {
                    std::pair<float, float> range{std::numeric_limits<float>::max(),
                                                  std::numeric_limits<float>::lowest()};
                    for (const Vec2& corner : s.corners) {
                        range.first = std::min(range.first, Dot(corner, normal));
                        range.second = std::max(range.second, Dot(corner, normal));
                    }
                    return range;
                };
                const auto [aLow, aHigh] = spread(a);
                const auto [bLow, bHigh] = spread(b);
                if (aHigh <= bLow || bHigh <= aLow) return true;
            }
        }
        return false;
    };
    for (size_t i = 0; i < squares.size(); ++i) {
        for (size_t j = i + 1; j < squares.size(); ++j) {
            const SceneObject& a = *squares[i].place;
            const SceneObject& b = *squares[j].place;
            if (std::abs(a.Position().y - b.Position().y) > 0.01f) continue;
            EXPECT_TRUE(apart(squares[i], squares[j]))
                << a.Parent()->Name() << "/" << a.Name() << " and " << b.Parent()->Name() << "/" << b.Name();
        }
    }
}

}  // namespace
}  // namespace fernwick::test
