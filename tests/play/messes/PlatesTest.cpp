#include <functional>

#include "engine/physics/RigidBody.h"
#include "engine/render/pipeline/Rendering.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/ui/Text.h"
#include "game/grab/pickups/Pickup.h"
#include "game/hud/hints/HintTarget.h"
#include "game/messes/dishwasher/Dishwasher.h"
#include "game/messes/dishwasher/WashableMaterialObject.h"
#include "game/messes/plates/DirtyPlateBatchElement.h"
#include "game/messes/plates/DirtyPlateController.h"
#include "game/messes/plates/DirtyPlatesManager.h"
#include "game/painting/surfaces/InstancedWorldspacePaintable.h"
#include "game/progress/income/IncomeLogic.h"
#include "game/props/breakables/Breakable.h"
#include "game/props/breakables/RefreshOnBreakPickup.h"
#include "game/spatial/refresh/ToolsRefresher.h"
#include "play/support/Plates.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

using PlateState = DirtyPlateController::PlateState;

/// The club's plates, with the player in the kitchen.
class Plates : public BothWaysTest {
protected:
    Plates() {
        player.PlaceAt({12, 0, -4.6f}, 90);
        player.Wait(1);
        plates = &Get<DirtyPlatesManager>();
    }

    static int Paid() { return Get<IncomeLogic>().GetCount(IncomeType::DirtyPlate); }
    std::vector<Ref<DirtyPlateController>> Dirty() const {
        std::vector<Ref<DirtyPlateController>> dirty;
        for (const Ref<DirtyPlateController>& plate : plates->AllPlates()) {
            if (plate && plate->CurrentState() == PlateState::Dirty) dirty.push_back(plate);
        }
        return dirty;
    }
    /// One that lies on top, should a dirty one be at the bottom of a stack, where neither the sponge nor the hand
    /// reaches it, and is not one to `leave`; null if none does.
    Ref<DirtyPlateController> DirtyOnTop(const std::function<bool(const DirtyPlateController&)>& leave = {}) const {
        const auto covered = [&](const DirtyPlateController& below) {
            return std::ranges::any_of(plates->AllPlates(), [&](const Ref<DirtyPlateController>& other) {
                const Vec3 a = below.Owner().Position(), b = other->Owner().Position();
                return other != &below && FlatDistance(a, b) < 0.1f && b.y > a.y + 0.005f;
            });
        };
        for (const Ref<DirtyPlateController>& plate : Dirty()) {
            if (!covered(*plate) && !(leave && leave(*plate))) return plate;
        }
        return nullptr;
    }
    /// Scrubs the plate's food with the sponge that Use brings, round and round, until it is clean.
    bool Scrub(DirtyPlateController& plate, float seconds) {
        StandBy(player, plate);
        return ScrubClean(player, plate, seconds);
    }
    static bool Marked(const DirtyPlateController& plate) {
        return std::ranges::any_of(FindComponents<HintTarget>(), [&](const Ref<HintTarget>& marker) {
            return marker->IsBusy() && marker->TargetTransform() == &plate.Owner();
        });
    }

    /// Walks up to the dishwasher's front from two metres off, `aside` metres to its left (seen from the room) or
    /// right, until the machine stops the player.
    void WalkUpToTheDishwasher(float aside) {
        const SceneObject& dishwasher = Get<Dishwasher>().Owner();
        const Vec3 start = dishwasher.TransformPoint({aside, 0, 2}) * Vec3(1, 0, 1);
        player.PlaceAt(start, 90);
        player.LookAt(player.EyePosition() + (dishwasher.TransformPoint({aside, 0, 0}) - start) * Vec3(1, 0, 1));
        player.Steer({0, 1});
        player.Wait(1.6f);
        player.Steer({0, 0});
        player.Wait(0.2f);
    }

    DirtyPlatesManager* plates = nullptr;
};
PLAY_BOTH_WAYS(Plates);

TEST_P(Plates, ThreeAreDirtyAtOnceAndOneScrubbedPaysAndIsReplacedTenSecondsLater) {
    const std::vector<Ref<DirtyPlateController>> dirty = Dirty();
    ASSERT_EQ(dirty.size(), 3u);
    for (const Ref<DirtyPlateController>& plate : dirty) {
        EXPECT_TRUE(plate->BatchElement()->IsDirtyExcluded()) << "a dirty plate is drawn alone";
        EXPECT_TRUE(plate->Paintable()->Owner().IsActive()) << "with its food on it";
    }
    const Ref<DirtyPlateController> top = DirtyOnTop();
    ASSERT_TRUE(top) << "a dirty plate that the sponge can reach";
    DirtyPlateController& plate = *top;
    Player::TakePicture("plumbing-dirty_plate");
    ASSERT_TRUE(Scrub(plate, 8)) << "the sponge wipes it clean";
    EXPECT_EQ(Paid(), 1);
    EXPECT_FALSE(plate.BatchElement()->IsHeldOut()) << "clean, it is merged with the others again";
    EXPECT_FALSE(plate.Paintable()->Owner().IsActive());
    EXPECT_EQ(Dirty().size(), 2u);
    player.Wait(9.5f);
    EXPECT_EQ(Dirty().size(), 2u) << "not before ten seconds";
    player.Wait(0.8f);
    EXPECT_EQ(Dirty().size(), 3u) << "and another is dirty after them";
}

// The sponge wipes what it touches: the food of a plate with another lying on it is out of its reach, however the
// player scrubs at the stack with the sponge in his hand, and nothing is paid for it.
TEST_P(Plates, TheFoodOfAPlateUnderAnotherIsNotWipedThroughTheOneOnTop) {
    DirtyPlateController& under = *Player::Find("Props/Kitchen/Plate2").GetComponent<DirtyPlateController>();
    DirtyPlateController& top = *Player::Find("Props/Kitchen/Plate3").GetComponent<DirtyPlateController>();
    ASSERT_LT(FlatDistance(under.Owner().Position(), top.Owner().Position()), 0.01f) << "one lies on the other";
    plates->MakeDirtyForTask(top);
    ASSERT_TRUE(Scrub(top, 8)) << "the one on top is wiped, which brings the sponge";
    plates->MakeDirtyForTask(under);
    ASSERT_EQ(under.CurrentState(), PlateState::Dirty);
    const int paid = Paid();

    EXPECT_FALSE(ScrubClean(player, under, 2)) << "scrubbed at through the plate on it";
    Player::TakePicture("plates-a_stack_scrubbed");
    EXPECT_EQ(under.CurrentState(), PlateState::Dirty);
    EXPECT_EQ(Paid(), paid);
}

// A dirty plate is marked until it is clean, but not while it is carried: plain to see in the hand, its marker would
// stand just before the eyes, its pointer over the top of the view. Let go, it is marked again.
TEST_P(Plates, ADirtyPlateInTheHandGoesUnmarkedAndLetGoIsMarkedAgain) {
    const Ref<DirtyPlateController> plate = DirtyOnTop();
    ASSERT_TRUE(plate);
    StandBy(player, *plate);
    player.LookAt(plate->Owner());
    ASSERT_TRUE(player.WaitUntil([&] { return Marked(*plate); }, 1));
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return plate->GetComponent<Pickup>()->CheckIsGrabbed(); }, 1)) << "taken";
    EXPECT_TRUE(player.WaitUntil([&] { return !Marked(*plate); }, 0.6f)) << "carried";
    player.Turn({0, 20});
    player.Wait(0.5f);
    EXPECT_FALSE(Marked(*plate));
    Player::TakePicture("plates-dirty_plate_carried");

    // Carried up to the dishwasher and let go over its open basket, where it drops in whole.
    WalkUpToTheDishwasher(0);
    player.LookAt(Get<Dishwasher>().GetDishWasherContainer()->Owner().Position());
    player.Wait(0.4f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return !plate->GetComponent<Pickup>()->CheckIsGrabbed(); }, 1)) << "let go";
    EXPECT_TRUE(player.WaitUntil([&] { return Marked(*plate); }, 1.5f)) << "still dirty";
    EXPECT_EQ(plate->CurrentState(), PlateState::Dirty);
}

// A player who walks up to the dishwasher with a dirty plate and lets it go with the crosshair on the basket has it
// laid in whole, before the middle or to either side: held low at the side, the plate came down on the machine's front,
// short of the basket, and broke on the floor.
TEST_P(Plates, ADirtyPlateLetGoOverTheBasketFromWhereAWalkEndsIsLaidInWhole) {
    Dishwasher& dishwasher = Get<Dishwasher>();
    const DishWasherContainer& basket = *dishwasher.GetDishWasherContainer();
    int tries = 0;
    for (const float aside : {0.f, -0.25f, 0.15f}) {
        const Ref<DirtyPlateController> plate = DirtyOnTop([&](const DirtyPlateController& dirty) {
            return std::ranges::count(basket.Pickups(), dirty.GetComponent<Pickup>());
        });
        ASSERT_TRUE(plate) << "a dirty plate to take, try " << tries;
        StandBy(player, *plate);
        player.LookAt(plate->Owner());
        player.Wait(0.3f);
        player.Press(Verb::Grab);
        ASSERT_TRUE(player.WaitUntil([&] { return plate->GetComponent<Pickup>()->CheckIsGrabbed(); }, 1)) << aside;

        WalkUpToTheDishwasher(aside);
        const Vec3 spot = basket.Owner().TransformPoint({aside, 0, 0});
        player.LookAt(spot);
        player.Wait(0.5f);
        if (tries++ == 0) Player::TakePicture("plates-a_plate_held_over_the_dishwasher");
        player.Press(Verb::Grab);
        EXPECT_TRUE(player.WaitUntil([&] { return !plate->GetComponent<Pickup>()->CheckIsGrabbed(); }, 1)) << "let go";
        player.Wait(1.5f);
        const Vec3 at = plate->Owner().Position();
        const std::string where = fmt::format(
            "from ({:.2f}, {:.2f}) looking at ({:.2f}, {:.2f}): it lies at ({:.2f}, "
            "{:.2f}, {:.2f})",
            player.Position().x, player.Position().z, spot.x, spot.z, at.x, at.y, at.z);
        EXPECT_NE(plate->CurrentState(), PlateState::Broken) << where;
        EXPECT_TRUE(std::ranges::count(basket.Pickups(), plate->GetComponent<Pickup>())) << "in the basket " << where;
    }
    if (tries == 3) Player::TakePicture("plates-three_plates_in_the_dishwasher");
}

TEST_P(Plates, TwoDirtyPlatesInTheDishwasherAreLockedInCountedDownAndComeOutCleanPayingTwice) {
    const std::vector<Ref<DirtyPlateController>> dirty = Dirty();
    ASSERT_GE(dirty.size(), 2u);
    Dishwasher& dishwasher = Get<Dishwasher>();
    SceneObject& basket = dishwasher.GetDishWasherContainer()->Owner();
    // Laid in its basket side by side, as a player drops them there.
    for (int i = 0; i < 2; ++i) {
        const Vec3 spot = basket.TransformPoint({i == 0 ? -0.17f : 0.17f, -0.32f, 0});
        dirty[i]->GetComponent<Pickup>()->Body()->Teleport({spot, IdentityRotation});
    }
    player.Wait(0.5f);
    ASSERT_EQ(dishwasher.GetDishWasherContainer()->Pickups().size(), 2u);

    SceneObject& button = Player::Find("Kitchen/Dishwasher/Button");
    player.PlaceAt(dishwasher.Owner().TransformPoint({0, 0, 1.1f}) * Vec3(1, 0, 1), -90);
    player.LookAt(button);
    player.Press(Verb::Grab);
    player.PlaceAt(dishwasher.Owner().TransformPoint({0, 0, 2}) * Vec3(1, 0, 1), -90);
    player.LookAt(basket.Position() + Vec3(0, 0.2f, 0));
    const Ref<Text> timer = Player::Find("Kitchen/Dishwasher/Screen/Timer").GetComponent<Text>();
    std::vector<std::string> shown;
    bool pictured = false;
    const bool done = player.WaitUntil(
        [&] {
            if (timer->Owner().IsActive() && (shown.empty() || shown.back() != timer->GetText()))
                shown.push_back(timer->GetText());
            if (shown.size() == 3 && !std::exchange(pictured, true)) Player::TakePicture("plumbing-dishwasher");
            if (dishwasher.IsExecuting()) {
                for (int i = 0; i < 2; ++i) EXPECT_FALSE(dirty[i]->GetComponent<Pickup>()->IsGrabbable());
            }
            return !dishwasher.IsLaunched() && !shown.empty();
        },
        9);
    ASSERT_TRUE(done);
    EXPECT_EQ(shown, (std::vector<std::string>{"5 s", "4 s", "3 s", "2 s", "1 s", "0 s"}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(dirty[i]->CurrentState(), PlateState::Clean) << "plate " << i;
        EXPECT_TRUE(dirty[i]->GetComponent<Pickup>()->IsGrabbable()) << "plate " << i;
    }
    EXPECT_EQ(Paid(), 2);
}

TEST_P(Plates, AGreasyPanLetGoInTheDishwasherComesOutWithoutItsGrease) {
    SceneObject& pan = Player::Find("Props/Kitchen/Pan1");
    const WashableMaterialObject& grease = *pan.GetComponent<WashableMaterialObject>();
    const Renderer& smear = *pan.Find("Grease")->GetComponent<Renderer>();
    const PropertyId washStep("_WashStep");
    player.PlaceAt({pan.Position().x - 0.8f, 0, pan.Position().z}, 90);
    player.LookAt(pan.Position() + Vec3(0, 0.03f, 0));
    player.Wait(0.3f);
    player.TakePicture("plates-greasy_pan");
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return pan.GetComponent<Pickup>()->CheckIsGrabbed(); }, 1)) << "taken";

    Dishwasher& dishwasher = Get<Dishwasher>();
    SceneObject& basket = dishwasher.GetDishWasherContainer()->Owner();
    // Held over the open basket and let go, it drops in.
    player.PlaceAt(dishwasher.Owner().TransformPoint({0, 0, 0.9f}) * Vec3(1, 0, 1), 90);
    player.LookAt(basket.Position());
    player.Wait(0.4f);
    player.Press(Verb::Grab);
    player.Wait(1.5f);
    ASSERT_EQ(dishwasher.GetDishWasherContainer()->Pickups().size(), 1u) << "in the basket";
    EXPECT_FALSE(grease.IsWashed());

    player.PlaceAt(dishwasher.Owner().TransformPoint({0, 0, 1.1f}) * Vec3(1, 0, 1), -90);
    player.LookAt(Player::Find("Kitchen/Dishwasher/Button"));
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return dishwasher.IsExecuting(); }, 1)) << "the water is on";

    player.Wait(2.5f);
    const float halfway = smear.SharedMaterial()->GetFloat(washStep);
    EXPECT_GT(halfway, 0.1f) << "fading as it is washed";
    EXPECT_LT(halfway, 1);
    ASSERT_TRUE(player.WaitUntil([&] { return !dishwasher.IsLaunched(); }, 6));
    EXPECT_TRUE(grease.IsWashed());
    EXPECT_FLOAT_EQ(smear.SharedMaterial()->GetFloat(washStep), 1) << "gone";
    EXPECT_TRUE(pan.GetComponent<Pickup>()->IsGrabbable()) << "and free to take out";
    player.PlaceAt(dishwasher.Owner().TransformPoint({0, 0, 0.6f}) * Vec3(1, 0, 1), -90);
    player.Wait(0.8f);
    player.LookAt(pan.Position());
    player.Wait(0.3f);
    player.TakePicture("plates-greasy_pan_washed");
}

TEST_P(Plates, ARestingCleanPlateIsMergedWithItsAreasPlatesAndADirtyOneIsDrawnAlone) {
    const auto merged = [](const DirtyPlateController& plate) {
        return std::ranges::any_of(FindComponents<DirtyPlateBatchGroup>(), [&](const Ref<DirtyPlateBatchGroup>& group) {
            return std::ranges::any_of(group->ActiveBatchElements(), [&](const Ref<ManagedBatchElement>& element) {
                return element.Get() == plate.BatchElement().Get();
            });
        });
    };
    Ref<DirtyPlateController> clean;
    for (const Ref<DirtyPlateController>& plate : plates->AllPlates()) {
        if (plate->CurrentState() == PlateState::Clean) clean = plate;
    }
    ASSERT_TRUE(clean);
    EXPECT_TRUE(merged(*clean));
    for (const Ref<DirtyPlateController>& plate : Dirty()) EXPECT_FALSE(merged(*plate));
    plates->MakeDirtyIfClean(*clean);
    EXPECT_FALSE(merged(*clean)) << "made dirty, it leaves its group";
}

TEST_P(Plates, FortyCleanPlatesRestingInTheKitchenAreDrawnInTheOneDrawOfItsPlates) {
    // Looking at the floor where they will lie, with the kitchen's own plates behind.
    player.PlaceAt({12.9f, 0, -2.2f}, 200);
    player.LookAt({11.4f, 0, -4.6f});
    // Once what lies about has come to rest and merged.
    player.Wait(12);
    player.TakePicture("plumbing-plates_before");
    const int before = Rendering::Stats().draws;
    std::vector<Ref<DirtyPlateController>> spread;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 5; ++column) {
            SceneObject& plate =
                Spawn(fmt::format(R"({{"prefab": "prefabs/props/dishes#plate", "position": [{}, 0, {}]}})",
                                  10.6f + 0.3f * float(column), -5.7f + 0.3f * float(row)));
            spread.push_back(plate.GetComponent<DirtyPlateController>());
        }
    }
    player.Wait(12);
    const Ref<DirtyPlateBatchGroup> kitchen =
        Player::Find("Batching/Kitchen/Plates").GetComponent<DirtyPlateBatchGroup>();
    int merged = 0;
    for (const Ref<DirtyPlateController>& plate : spread) {
        EXPECT_EQ(plate->CurrentState(), PlateState::Clean);
        merged += static_cast<int>(std::ranges::count_if(
            kitchen->ActiveBatchElements(),
            [&](const Ref<ManagedBatchElement>& element) { return element.Get() == plate->BatchElement().Get(); }));
    }
    EXPECT_EQ(merged, 40) << "all forty in the kitchen's one group of plates";
    player.TakePicture("plumbing-plates_forty");
    const int after = Rendering::Stats().draws;
    // What else is in view comes and goes by a few draws; forty plates drawn each alone would add forty.
    EXPECT_LT(after - before, 10) << "drawn with the plates that were there, in the one draw of their group";
}

TEST_P(Plates, ADirtyPlateBrokenSmearsItsShardsAndPaysAsTheyGoAndABrokenCleanOneMendedCanBeDirtiedAgain) {
    DirtyPlateController& dirty = *Dirty().at(0);
    Breakable& breakable = *dirty.GetComponent<Breakable>();
    breakable.Break();
    EXPECT_EQ(dirty.CurrentState(), PlateState::Broken);
    const Ref<RigidBody> shard = breakable.BreakableParts()[0];
    EXPECT_EQ(shard->GetComponentInChildren<Renderer>()->Properties().GetFloat(PropertyId("_LiquidEffect")), 1)
        << "the shards show the food";
    player.Wait(4.8f);
    EXPECT_EQ(Paid(), 0);
    player.Wait(0.4f);
    EXPECT_EQ(dirty.CurrentState(), PlateState::Clean) << "gone with its shards, it counts as cleaned";
    EXPECT_EQ(Paid(), 1);

    Ref<DirtyPlateController> clean;
    for (const Ref<DirtyPlateController>& plate : plates->AllPlates()) {
        if (plate->CurrentState() == PlateState::Clean && plate.Get() != &dirty) clean = plate;
    }
    ASSERT_TRUE(clean);
    clean->GetComponent<Breakable>()->Break();
    EXPECT_EQ(clean->CurrentState(), PlateState::Broken);
    ToolsRefresher::ForceRefresh(*clean->GetComponent<RefreshOnBreakPickup>());
    player.Wait(0.2f);
    EXPECT_EQ(clean->CurrentState(), PlateState::Clean) << "mended whole, it is a clean plate";
    plates->MakeDirtyIfClean(*clean);
    EXPECT_EQ(clean->CurrentState(), PlateState::Dirty) << "that can be dirtied again";
}

}  // namespace
}  // namespace fernwick::test
