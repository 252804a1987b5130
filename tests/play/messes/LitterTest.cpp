#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/messes/cockroaches/Cockroach.h"
#include "game/messes/cockroaches/CockroachesLogic.h"
#include "game/messes/cockroaches/RandomizedPathRepeater.h"
#include "game/messes/trash/SmallTrashLogic.h"
#include "game/painting/vacuum/HandVacuumCleaner.h"
#include "game/painting/vacuum/VacuumableObject.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/progress/income/IncomeLogic.h"
#include "game/visuals/batcher/core/BatchableBehaviour.h"
#include "play/support/Litter.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The heap of litter on show in the janitor's room.
class Litter : public PlayTest {
protected:
    Litter() {
        player.Wait(0.6f);
        const SmallTrashLogic& logic = Get<SmallTrashLogic>();
        for (const SmallTrashPacksByArea& area : logic.SmallTrashPacksByAreas()) {
            if (area.Zone().Name() == "JanitorRoom") heap = area.Active().front().As<SmallTrashPack>();
        }
    }

    void StepUp() { StepUpTo(player, *heap); }
    void Sweep() { SweepRound(player, *heap); }
    bool SwallowTheRest(const std::vector<Ref<VacuumableObject>>& pieces) {
        return test::SwallowTheRest(player, pieces);
    }
    std::vector<Ref<VacuumableObject>> Shown() const { return ShownOf(*heap); }

    Ref<SmallTrashPack> heap;
};

TEST_F(Litter, TheVacuumComesAndSwallowsItButOnlyHoldsABottle) {
    // On the open floor of the hall, where nothing else gets in the way.
    heap =
        Spawn(R"({"prefab": "prefabs/messes/litter#pack", "position": [1.2, 0, -3.2]})").GetComponent<SmallTrashPack>();
    player.Wait(0.1f);
    const std::vector<Ref<VacuumableObject>> pieces = Shown();
    ASSERT_FALSE(pieces.empty());
    SceneObject& bottle = Spawn(R"({"prefab": "prefabs/props/bottles#beer"})");
    bottle.SetPosition(heap->Owner().Position() + Vec3(0.9f, 0, -0.2f));
    const Ref<RigidBody> glass = bottle.GetComponent<RigidBody>();
    const float mass = glass->Mass();
    const int64_t pending = Get<IncomeLogic>().TotalPendingIncome();
    StepUp();
    Player::TakePicture("litter_before");

    player.Hold(Verb::Use);
    player.Wait(0.6f);
    EXPECT_EQ(Player::HeldType(), "HandVacuum");
    Sweep();
    EXPECT_TRUE(SwallowTheRest(pieces));
    EXPECT_TRUE(heap->IsInClearProcess());
    const Ref<HandVacuumCleaner> vacuum = Get<IHeldItemProvider>().TryGetHeldComponent<HandVacuumCleaner>();
    ASSERT_TRUE(vacuum);
    EXPECT_GT(vacuum->Progress(), 0.9f);

    // Back where the sweep began, within the vacuum's reach of the bottle: on evening 71 a piece flew off some five
    // metres behind the player, who went after it.
    ASSERT_TRUE(player.WalkNear(heap->Owner().Position() - Vec3(0, 0, 0.9f), 0.3f));
    float lightest = mass;
    for (int frame = 0; frame < 40; ++frame) {
        player.LookAt(bottle.Position());
        player.Wait(0.03f);
        lightest = Min(lightest, glass->Mass());
    }
    Player::TakePicture("litter_bottle");
    EXPECT_NEAR(lightest, 0.1f, 1e-4f) << "light while it is pulled";
    EXPECT_TRUE(bottle.IsActive()) << "a bottle is no litter";
    EXPECT_LT(Distance(bottle.Position(), vacuum->Owner().Find("Nozzle")->Position()), 0.6f)
        << "it sticks to the nozzle";

    player.Release(Verb::Use);
    player.Wait(0.1f);
    EXPECT_EQ(glass->Mass(), mass);
    player.Wait(1);
    Player::TakePicture("litter_gone");
    EXPECT_LT(vacuum->Progress(), 0.1f);
    EXPECT_EQ(Get<IncomeLogic>().TotalPendingIncome(), pending) << "litter earns nothing";
}

TEST_F(Litter, ASettledHeapIsMergedWithTheRoomsPropsAndLeavesThemAsTheVacuumPullsIt) {
    const std::vector<Ref<VacuumableObject>> pieces = Shown();
    ASSERT_FALSE(pieces.empty());
    const auto merged = [&] {
        return std::ranges::count_if(pieces, [](VacuumableObject* piece) {
            const Ref<BatchableBehaviour> element = piece->GetComponentInChildren<BatchableBehaviour>();
            return element && element->IsBatched();
        });
    };
    player.Wait(15);
    const Mesh* props = Player::Find("Batching/Janitor/Palette").GetComponent<MeshRenderer>()->SharedMesh().get();
    EXPECT_EQ(merged(), std::ssize(pieces)) << "what rests is drawn with the room's other props";
    ASSERT_TRUE(props);
    const int withHeap = props->TriangleCount();

    StepUp();
    player.Hold(Verb::Use);
    player.Wait(0.6f);
    Sweep();
    EXPECT_TRUE(SwallowTheRest(pieces));
    player.Release(Verb::Use);
    player.Wait(1);
    Player::TakePicture("litter_merged_gone");
    EXPECT_EQ(merged(), 0);
    EXPECT_LT(props->TriangleCount(), withHeap) << "no swallowed piece is left lying in the merged mesh";
}

TEST_F(Litter, AVacuumPutAwayInMidPullGivesBackTheWeight) {
    SceneObject& bottle = Spawn(R"({"prefab": "prefabs/props/bottles#beer", "position": [6.8, 0, -10.4]})");
    const Ref<RigidBody> glass = bottle.GetComponent<RigidBody>();
    const float mass = glass->Mass();
    player.TakeFromShop("HandVacuum");
    ASSERT_EQ(Player::HeldType(), "HandVacuum");
    player.PlaceAt({6.8f, 0, -9.6f}, 180);
    player.Hold(Verb::Use);
    float lightest = mass;
    for (int frame = 0; frame < 10 && lightest > 0.1f; ++frame) {
        player.LookAt(bottle.Position());
        player.Wait(0.03f);
        lightest = Min(lightest, glass->Mass());
    }
    ASSERT_NEAR(lightest, 0.1f, 1e-4f);

    Get<IHeldItemProvider>().TryGetHeldComponent<HandVacuumCleaner>()->Owner().SetActive(false);
    EXPECT_EQ(glass->Mass(), mass);
}

TEST_F(Litter, AVacuumedRoomIsStrewnAgainOnlyOnceThePlayerHasLeft) {
    // A heap under an owner with less patience than the club's.
    heap->SetShown(false);
    heap = Spawn(R"({"components": {"SmallTrashLogic": {"resetPacksInterval": 1,
            "smallTrashPacksByAreas": [{"areaType": "JanitorRoom", "minCount": 1, "maxCount": 1}]}},
        "children": {"Heap": {"prefab": "prefabs/messes/litter#pack", "position": [6.8, 0, -10.8]}}})")
               .GetComponentInChildren<SmallTrashPack>();
    player.Wait(0.3f);
    const std::vector<Ref<VacuumableObject>> pieces = Shown();
    ASSERT_FALSE(pieces.empty());
    StepUp();
    player.Hold(Verb::Use);
    player.Wait(0.6f);
    Sweep();
    player.Release(Verb::Use);
    ASSERT_TRUE(heap->IsInClearProcess());

    player.Wait(2);
    EXPECT_TRUE(heap->IsInClearProcess()) << "not while the player is in the room";
    player.PlaceAt({7, 0, -6});
    player.Wait(0.2f);
    EXPECT_FALSE(heap->IsInClearProcess());
    EXPECT_TRUE(heap->Owner().IsActive());
    EXPECT_FALSE(Shown().empty());
    for (const Ref<VacuumableObject>& piece : heap->Pieces()) {
        EXPECT_FALSE(piece->IsPenetraited());
        EXPECT_EQ(piece->Owner().LocalScale(), Vec3(1));
    }
}

TEST_F(Litter, EveryHeapLiesOnFreeFloorInAZone) {
    // A cockroach that runs over a piece as it is looked at is no fixture over it, so they are put away here.
    for (const Ref<Cockroach>& cockroach : Get<CockroachesLogic>().Cockroaches()) cockroach->SetShown(false);
    const SmallTrashLogic& logic = Get<SmallTrashLogic>();
    size_t kept = 0;
    std::vector<Ref<Mess>> hidden;
    for (const SmallTrashPacksByArea& area : logic.SmallTrashPacksByAreas()) {
        EXPECT_GT(area.Active().size(), 0u) << area.Zone().Name();
        kept += area.Active().size() + area.NonActive().size();
        hidden.insert(hidden.end(), area.NonActive().begin(), area.NonActive().end());
    }
    EXPECT_EQ(kept, logic.Packs().size());
    // Those that the evening's draw put away come out as their zone is strewn anew; shown, they too fall to rest.
    ASSERT_FALSE(hidden.empty());
    for (const Ref<Mess>& pack : hidden) pack->SetShown(true);
    player.Wait(2);

    const QueryFilter fixtures(LayerMask::Of({"Default", "Pickups"}), Triggers::Ignore);
    for (SmallTrashPack* pack : logic.Packs()) {
        for (const Ref<VacuumableObject>& piece : pack->Pieces()) {
            // Its middle, since a piece at rest sinks its underside a hair into the floor.
            const Vec3 point = piece->GetComponentInChildren<Collider>(Inactive::Include)->WorldBounds().center;
            const auto hit = Physics::Linecast(point + Vec3(0, 2.2f, 0), point, fixtures);
            EXPECT_TRUE(!hit || hit->collider->Owner().IsChildOf(pack->Owner()))
                << pack->Owner().Parent()->Name() << "/" << pack->Owner().Name() << "/" << piece->Owner().Name();
        }
    }
}

TEST_F(Litter, FarHeapsLieOnTheFloorWhenThePlayerComesBack) {
    // The smoking room's cockroaches run across the floor where its heap lies, and push whatever is in their way when
    // their room wakes; that is no piece that was frozen before it came to rest, so they keep still here.
    for (const Ref<Cockroach>& cockroach : Get<CockroachesLogic>().Cockroaches())
        cockroach->PathRepeater()->StopMoving();
    // Beyond the cull distance from where the player starts, the heaps are laid out and left alone.
    player.Wait(2);
    struct Laid {
        Ref<VacuumableObject> piece;
        Vec3 position;
    };
    std::vector<Laid> far;
    std::vector<SmallTrashPack*> heaps;
    for (SmallTrashPack* pack : Get<SmallTrashLogic>().Packs()) {
        if (!pack->Owner().IsActive() || Distance(pack->Owner().Position(), player.Position()) < 15) continue;
        heaps.push_back(pack);
        for (const Ref<VacuumableObject>& piece : pack->Pieces()) {
            if (piece->Owner().IsActive()) far.push_back({piece, piece->Owner().Position()});
        }
    }
    // At least four rooms that far have a heap each, and three pieces in four are laid out.
    ASSERT_GT(far.size(), 10u);
    const auto frozen =
        std::ranges::count_if(far, [](const Laid& laid) { return laid.piece->Rigidbody()->IsKinematic(); });
    EXPECT_GT(frozen, std::ssize(far) / 2) << "far litter still costs nothing";

    for (size_t i = 0; i < heaps.size(); ++i) {
        player.PlaceAt(heaps[i]->Owner().Position() - Vec3(0, 0, 1.5f), 0);
        player.LookAt(heaps[i]->Owner().Position());
        player.Wait(0.05f);
        if (i == 0) Player::TakePicture("litter_far");
        player.Wait(1.5f);
    }
    for (const auto& [piece, position] : far) {
        EXPECT_LT(Distance(piece->Owner().Position(), position), 0.01f)
            << piece->Owner().Parent()->Parent()->Name() << "/" << piece->Owner().Parent()->Name() << "/"
            << piece->Owner().Name() << " settled only once the player came near";
    }
}

/// The first night, with the boss's tutorial and what it has lying about: the trash bag to carry out stands in the
/// janitor's room all night, and on every later night for the first half second of it.
class LitterOnTheFirstNight : public PlayTest {
protected:
    LitterOnTheFirstNight() : PlayTest(InputMode::Touch, Crowd::Away, Tutorial::Play) {}
};

// A heap is strewn afresh, each piece turned and the whole heap turned about its middle, every time that it is laid out
// again. The janitor's room's heap lay so near the tutorial's trash bag that some turns put a paper ball inside the
// bag, which pushed it down into the floor, where it stayed once the bag had gone.
TEST_F(LitterOnTheFirstNight, NoHeapIsStrewnUnderAFixtureOrAPropHoweverItTurns) {
    ASSERT_TRUE(Player::Find("Quests/Tutorial/TrashBag").IsActive());
    const SmallTrashLogic& logic = Get<SmallTrashLogic>();
    const QueryFilter fixtures(LayerMask::Of({"Default", "Pickups"}), Triggers::Ignore);
    for (SmallTrashPack* pack : logic.Packs()) {
        int under = 0;
        std::string first;
        for (int strewing = 0; strewing < 40; ++strewing) {
            pack->ResetState();
            for (const Ref<VacuumableObject>& piece : pack->Pieces()) {
                if (!piece->Owner().IsActiveSelf()) continue;
                // A little over the middle of its underside.
                const Vec3 point = piece->Owner().Position() + Vec3(0, 0.02f, 0);
                const auto hit = Physics::Linecast(point + Vec3(0, 2.2f, 0), point, fixtures);
                if (!hit || hit->collider->Owner().IsChildOf(pack->Owner())) continue;
                if (under++ == 0)
                    first = fmt::format("{} under {}", piece->Owner().Name(), hit->collider->Owner().Path());
            }
        }
        EXPECT_EQ(under, 0) << pack->Owner().Parent()->Name() << "/" << pack->Owner().Name() << ": " << first;
    }
    player.Wait(1);
    player.PlaceAt({5.6f, 0, -12.2f}, -50);
    player.LookAt(Player::Find("Quests/Tutorial/TrashBag").Position() + Vec3(-0.3f, 0, -0.3f));
    player.Wait(0.3f);
    Player::TakePicture("janitor_heap_beside_the_trash_bag");
}

}  // namespace
}  // namespace fernwick::test
