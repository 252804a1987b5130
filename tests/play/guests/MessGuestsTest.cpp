#include "engine/navigation/Navigation.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/messes/ActorStartGraffityState.h"
#include "game/hud/hints/HintTarget.h"
#include "game/messes/dirt/Dirt.h"
#include "game/messes/dirt/DirtsLogic.h"
#include "game/messes/graffiti/GraffityLogic.h"
#include "game/progress/income/IncomeLogic.h"
#include "play/support/VomitingGuestTest.h"

namespace fernwick::test {
namespace {

/// A punk in the hall who stands a moment and then throws up, over and over, with its marker beside it.
class MessGuests : public VomitingGuestTest {
protected:
    MessGuests() : VomitingGuestTest({2, 0, -5}) {}

    static int Paid() { return Get<IncomeLogic>().GetCount(IncomeType::DirtCleanVomit); }
};

/// On the first night, while the boss teaches: a punk who feels sick where it stands and throws up, as the club's
/// guests do once they get where they were going, tutorial or not.
class MessGuestsInTheTutorial : public MessGuestTest {
protected:
    MessGuestsInTheTutorial()
        : MessGuestTest({2, 0, -5}, {3, 0, -1.5f}, "ActorAfterObservePointReachedState", "vomit", Tutorial::Play,
                        "prefabs/guests/social#sick") {}
};

TEST_F(MessGuestsInTheTutorial, AGuestThrowsUpUnmarkedSinceOnlyTheQuestIsMarked) {
    BareTheHall(DirtType::Vomit);
    const Ref<ActorStartVomitState> vomit = messState->GetComponent<ActorStartVomitState>();
    ASSERT_TRUE(player.WaitUntil([&] { return vomit->TargetDirt() && vomit->TargetDirt()->IsInitialized(); }, 15));
    const Ref<Dirt> stain = vomit->TargetDirt();
    player.LookAt(stain->Owner());
    for (int look = 0; look < 8 && IsIn(ActorStates::StartVomit); ++look) {
        player.Wait(0.25f);
        EXPECT_FALSE(MarkerShows()) << look;
    }
    EXPECT_TRUE(stain->Owner().IsActive()) << "the mess is made all the same";
}

TEST_F(MessGuests, AGuestThrowsUpAStainThatGrowsUnderAFillingMarkerAndIsPaidForEachTime) {
    for (int time = 1; time <= 2; ++time) {
        // From a stain that it has chosen and not thrown up yet: one that it began while the player mopped is let be.
        ASSERT_TRUE(player.WaitUntil(
            [&] { return Vomits() && vomit->TargetDirt() && !vomit->TargetDirt()->IsInitialized(); }, 15))
            << time;
        const Ref<Dirt> stain = vomit->TargetDirt();
        const Vec3 fullSize = stain->Owner().LocalScale();
        ASSERT_TRUE(player.WaitUntil([&] { return stain->IsInitialized(); }, 20)) << time;
        EXPECT_LT(stain->Owner().LocalScale().x, 0.3f * fullSize.x);
        // Half way through, the marker's ring is half full and the stain, which eases out, well on its way.
        player.LookAt(stain->Owner());
        player.Wait(1.9f);
        const float grown = stain->Owner().LocalScale().x / fullSize.x;
        EXPECT_GT(grown, 0.4f);
        EXPECT_LT(grown, 0.95f);
        EXPECT_NEAR(Fill(), 0.5f, 0.1f);
        EXPECT_TRUE(MarkerShows());
        Player::TakePicture(fmt::format("vomiting_{}", time));
        ASSERT_TRUE(player.WaitUntil([&] { return !Vomits(); }, 4)) << time;
        EXPECT_NEAR(stain->Owner().LocalScale().x, fullSize.x, 0.001f);

        const int paid = Paid();
        player.PlaceToMop(*stain);
        player.Mop(*stain);
        EXPECT_TRUE(player.WaitUntil([&] { return Paid() == paid + 1; }, 2)) << time;
        // Half a second after its last, the guest is at it again, and its marker may already be over the next stain.
        EXPECT_TRUE(!MarkerShows() || vomit->TargetDirt() != stain) << time;
        player.PlaceAt({2, 0, -5});
    }
}

// The stain that a guest throws up is under the guest's own marker until it is mopped: the club's pool of markers for
// messes gives it none of its own as well, which stood over the same spot, the two badges' words run together.
TEST_F(MessGuests, TheStainUnderTheGuestsOwnMarkerHasNoSecondMarkerOverIt) {
    ASSERT_TRUE(player.WaitUntil([&] { return Vomits() && vomit->TargetDirt() && MarkerShows(); }, 15));
    const Ref<Dirt> stain = vomit->TargetDirt();
    const auto markers = [&] {
        return std::ranges::count_if(FindComponents<HintTarget>(), [&](const Ref<HintTarget>& marker) {
            return marker->IsBusy() && marker->TargetTransform() == &stain->Owner();
        });
    };
    // Through the throwing up and a while after it, as the stain lies there to be mopped.
    for (int step = 0; step < 12; ++step) {
        player.Wait(0.5f);
        EXPECT_EQ(markers(), 1) << step;
    }
}

TEST_F(MessGuests, AStainCutShortComesBackAtItsFullSizeNextTime) {
    ASSERT_TRUE(player.WaitUntil([&] { return vomit->TargetDirt() && vomit->TargetDirt()->IsInitialized(); }, 20));
    const Ref<Dirt> stain = vomit->TargetDirt();
    player.Wait(1);
    guest->GetModule<StateMachineModule>()->ChangeState(ActorStates::IdleStanding);
    const float cutShort = stain->Owner().LocalScale().x;
    player.Wait(1);
    EXPECT_EQ(stain->Owner().LocalScale().x, cutShort);

    // Made dirty again, as its area does when it comes round.
    stain->Reset();
    stain->Initialize();
    EXPECT_GT(stain->Owner().LocalScale().x, cutShort * 1.5f);
}

TEST_F(MessGuests, AGuestKeptToTheHallThrowsUpOnlyOnASpotOfTheHallHoweverFarItIs) {
    // The hall's farthest spot is left bare and all its others are on show, and the nearest spot of the rooms around
    // is bare too: whichever of them the evening put on show, one lies nearer than the hall's.
    auto& dirts = Get<DirtsLogic>();
    const Vec3 feet = guest->MoveableTransform().Position();
    const auto distance = [&](const Ref<Dirt>& dirt) { return Distance(dirt->Owner().Position(), feet); };
    const auto vomitOf = [](const DirtByArea& area) {
        std::vector<Ref<Dirt>> spots;
        for (const auto* messes : {&area.Active(), &area.NonActive()}) {
            for (const Ref<Mess>& mess : *messes)
                if (const Ref<Dirt> dirt = mess.As<Dirt>(); dirt->GetDirtType() == DirtType::Vomit)
                    spots.push_back(dirt);
        }
        return spots;
    };
    const auto bare = [](const DirtByArea& area, Dirt& dirt) {
        if (!area.IsActive(dirt)) return;
        const_cast<DirtByArea&>(area).ReclaimDirt(dirt);
        dirt.SetShown(false);
    };
    const auto hall = std::ranges::find(dirts.DirtByAreas(), AreaZoneType::Named("Hall"), &DirtByArea::Zone);
    ASSERT_NE(hall, dirts.DirtByAreas().end());
    const std::vector<Ref<Dirt>> hallSpots = vomitOf(*hall);
    ASSERT_GE(hallSpots.size(), 2u);
    const Ref<Dirt> left = *std::ranges::max_element(hallSpots, {}, distance);
    for (const Ref<Dirt>& dirt : hallSpots)
        if (dirt != left) dirts.SpawnDirt(dirt);
    bare(*hall, *left);
    Ref<Dirt> elsewhere;
    const DirtByArea* elsewhereArea = nullptr;
    for (const DirtByArea& area : dirts.DirtByAreas()) {
        if (&area == &*hall) continue;
        for (const Ref<Dirt>& dirt : vomitOf(area)) {
            if (!elsewhere || distance(dirt) < distance(elsewhere)) {
                elsewhere = dirt;
                elsewhereArea = &area;
            }
        }
    }
    ASSERT_TRUE(elsewhere);
    ASSERT_LT(distance(elsewhere), distance(left)) << "a spot of another room is nearer";
    bare(*elsewhereArea, *elsewhere);
    ASSERT_EQ(dirts.FindUseableDirtForActor(feet, DirtType::Vomit), elsewhere);

    ASSERT_TRUE(player.WaitUntil([&] { return vomit->TargetDirt() && Vomits(); }, 5));
    EXPECT_EQ(vomit->TargetDirt(), left);
    EXPECT_TRUE(hall->Holds(*vomit->TargetDirt()));
}

/// A punk just east of the hall's high table by the bar, who throws up, over and over.
class MessGuestsByTheHighTable : public MessGuestTest {
protected:
    MessGuestsByTheHighTable() : MessGuestTest({2, 0, -5}, {5.35f, 0, 2.25f}, "StartVomit", "vomit") {
        vomit = messState->GetComponent<ActorStartVomitState>();
    }

    Ref<ActorStartVomitState> vomit;
};

TEST_F(MessGuestsByTheHighTable, AGuestThrowingUpBesideItStandsOnTheFloorNotUnderItsTop) {
    // Only the spot west of the table is bare: coming at it across the table, half a metre short of it lies under
    // the table's top.
    auto& dirts = Get<DirtsLogic>();
    const auto hall = std::ranges::find(dirts.DirtByAreas(), AreaZoneType::Named("Hall"), &DirtByArea::Zone);
    ASSERT_NE(hall, dirts.DirtByAreas().end());
    Ref<Dirt> byTheTable;
    for (const auto* messes : {&hall->Active(), &hall->NonActive()}) {
        for (const Ref<Mess>& mess : std::vector<Ref<Mess>>(messes->begin(), messes->end())) {
            const Ref<Dirt> dirt = mess.As<Dirt>();
            if (!dirt || dirt->GetDirtType() != DirtType::Vomit) continue;
            if (FlatDistance(dirt->Owner().Position(), {3.9f, 0, 1.8f}) < 0.1f)
                byTheTable = dirt;
            else if (!hall->IsActive(*dirt))
                dirts.SpawnDirt(dirt);
        }
    }
    ASSERT_TRUE(byTheTable);
    if (hall->IsActive(*byTheTable)) {
        const_cast<DirtByArea&>(*hall).ReclaimDirt(*byTheTable);
        byTheTable->SetShown(false);
    }
    ASSERT_TRUE(
        player.WaitUntil([&] { return vomit->TargetDirt() == byTheTable && byTheTable->Owner().IsActive(); }, 15))
        << "it throws up there";
    const Vec3 feet = guest->MoveableTransform().Position();
    const std::optional<NavPoint> ground = Navigation::Nearest(feet, {.maxDistance = 1});
    ASSERT_TRUE(ground);
    EXPECT_LT(FlatDistance(ground->position, feet), 0.1f) << "it stands off the floor, under the table's top";
}

/// A punk in the hall, who sprays the hall's wall once it is bare again.
class GraffitiGuests : public PlayTest {
protected:
    GraffitiGuests() {
        player.PlaceAt({-6, 0, 2}, 0);
        player.Wait(0.6f);
        // The hall's only wall shows from the start; take it back, as its area does when it comes round.
        const Ref<Graffity> wall = Player::Find("Graffiti/Hall/Tag1").GetComponent<Graffity>();
        for (const GraffityByArea& area : Get<GraffityLogic>().GraffityByAreas()) {
            if (std::ranges::count(area.Active(), Ref<Mess>(*wall))) const_cast<GraffityByArea&>(area).Reclaim(*wall);
        }
        wall->SetShown(false);
        guest = Spawn(R"({"prefab": "prefabs/actors/guests#punk", "position": [-7.5, 0, 5], "rotation": [0, 0, 0],
            "components": {"ActorKorral": {"activityStates": ["IdleStanding", "StartGraffity"]}},
            "children": {"Activities": {"children": {
                "Stand": {"components": {"IdleStandingState": {"idleDurationLimits": [0.5, 0.5]}}},
                "Graffiti": {"prefab": "prefabs/guests/messes#graffiti"}}}}})")
                    .GetComponent<Actor>();
        graffiti = guest->Owner().Find("Activities/Graffiti")->GetComponent<ActorStartGraffityState>();
    }

    bool Sprays() const { return guest->GetModule<StateMachineModule>()->IsState(ActorStates::StartGraffity); }
    static int Paid() { return Get<IncomeLogic>().GetCount(IncomeType::GraffityClean); }
    float Fill() const { return graffiti->Owner().Find("**/Ring")->GetComponent<Image>()->FillAmount(); }

    /// Rolls over it row by row from a step in front of it until it is gone.
    void Cover(Graffity& graffito) {
        const Vec3 center = graffito.Owner().Position();
        const Vec3 out = graffito.Owner().Forward();
        const Vec3 side = Cross(Vector::Up, out);
        player.PlaceAt(center + out * 1.3f - Vec3(0, center.y, 0));
        player.LookAt(center);
        player.Hold(Verb::Use);
        player.Wait(0.5f);
        for (int pass = 0; pass < 4 && !graffito.FullyPainted(); ++pass) {
            for (float up : {-0.2f, -0.1f, 0.0f, 0.1f, 0.2f}) {
                for (float across = -0.5f; across < 0.55f; across += 0.12f) {
                    player.LookAt(center + Vec3(0, up, 0) + side * across);
                    player.Wait(0.04f);
                }
            }
        }
        player.Release(Verb::Use);
    }

    Ref<Actor> guest;
    Ref<ActorStartGraffityState> graffiti;
};

TEST_F(GraffitiGuests, AGuestSpraysTheBareWallBitByBitUnderAFillingMarkerAndItIsPaidFor) {
    ASSERT_TRUE(player.WaitUntil([&] { return graffiti->TargetGraffity() && Sprays(); }, 5));
    const Ref<Graffity> graffito = graffiti->TargetGraffity();
    ASSERT_TRUE(player.WaitUntil([&] { return graffito->IsInitialized(); }, 20));
    const Ref<PickupPoolingItem> can = guest->Owner().Find("**/RightHold")->GetComponentInChildren<PickupPoolingItem>();
    ASSERT_TRUE(can);
    EXPECT_EQ(can->ItemType().Name(), "SprayPaint");
    // Watching from across the way and a little to one side.
    const SceneObject& wall = graffito->Owner();
    player.PlaceAt(wall.Position() + wall.Forward() * 3.0f + Cross(Vector::Up, wall.Forward()) * 1.2f -
                   Vec3(0, wall.Position().y, 0));
    player.LookAt(wall.Position() + Vec3(0, -0.2f, 0));
    player.Wait(3);
    EXPECT_NEAR(Fill(), 0.5f, 0.1f);
    EXPECT_TRUE(can->Owner().Find("**/Mist")->GetComponent<ParticleSystem>()->IsPlaying());
    Player::TakePicture("spraying");
    ASSERT_TRUE(player.WaitUntil([&] { return !Sprays(); }, 4));
    player.Wait(0.5f);
    EXPECT_FALSE(can->Owner().IsActive()) << "the can went back to the pool";
    Player::TakePicture("sprayed");

    const int paid = Paid();
    Cover(*graffito);
    EXPECT_TRUE(player.WaitUntil([&] { return Paid() == paid + 1; }, 2));
}

}  // namespace
}  // namespace fernwick::test
