#include "game/actors/framework/Actor.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/guests/eating/ActorEaterSitState.h"
#include "game/guests/eating/ActorFoodCrumblePoint.h"
#include "game/guests/eating/FoodCrumbModule.h"
#include "game/painting/vacuum/VacuumableObject.h"
#include "game/progress/income/IncomeLogic.h"
#include "play/support/Crumbs.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"
#include "support/AllocationCounter.h"

namespace fernwick::test {
namespace {

/// Olga, who sits in the hall's south booth by the janitor's door, and eats there now and then.
class Crumbs : public PlayTest {
protected:
    Crumbs() : PlayTest(InputMode::Touch, Crowd::In) {
        olga = Guest("Olga");
        eater = olga->Owner().Find("**/Eat")->GetComponent<ActorEaterSitState>();
    }

    static int Paid() { return Get<IncomeLogic>().GetCount(IncomeType::CrumbeRemove); }
    StateMachineModule& Machine() const { return *olga->GetModule<StateMachineModule>(); }
    bool Eating() const { return Machine().IsState(ActorStates::IdleEaterSit); }
    /// Seated, and then sent to the table.
    void StartMeal() {
        ASSERT_TRUE(player.WaitUntil([&] { return olga->GetTemp<bool>(ActorTempValues::IsSeated); }, 15));
        Machine().ChangeState(ActorStates::IdleEaterSit);
        ASSERT_TRUE(Eating());
    }
    /// Seated and eating by herself, as she does whenever she sits down. Rex, who shares her table and sits down to
    /// eat with her, is left to sit on without his meal, so that what falls on the table is hers.
    void WaitForMeal() {
        ASSERT_TRUE(player.WaitUntil([&] { return Eating(); }, 20)) << "she sat down and began to eat";
        StateMachineModule& rex = test::Machine(Guest("Rex"));
        if (rex.IsState(ActorStates::IdleEaterSit)) rex.ChangeState(ActorStates::IdleSitting);
    }
    /// With the hand vacuum from the shop, since a crumb is small to point at past the guest who eats.
    void VacuumUp() { VacuumUpBefore(player, *olga); }

    Ref<Actor> olga;
    Ref<ActorEaterSitState> eater;
};

// The pool's crumbs are made as the club opens; the first time each falls through a meal's food, it passes through it
// without new memory.
TEST_F(Crumbs, ACrumbFallingForTheFirstTimeTakesNoNewMemory) {
    WaitForMeal();
    FoodCrumbModule& crumbs = *olga->GetModule<FoodCrumbModule>();
    for (int crumb = 0; crumb < 4; ++crumb) {
        const engine::test::AllocationCounter allocations;
        crumbs.SpawnFoodCrumb();
        EXPECT_EQ(allocations.Count(), 0u) << "crumb " << crumb;
    }
}

TEST_F(Crumbs, ABiteThrowsACrumbAtOneAndTwoSecondsAndAMealVacuumedUpPaysOnce) {
    WaitForMeal();
    const Ref<ActorFoodCrumblePoint> group = eater->CurrentCrumblePoint();
    ASSERT_TRUE(group);
    EXPECT_FALSE(group->IsCleared());

    // The bite's moment, and the two crumbs after it: none before a second, one by then, two by two.
    ASSERT_TRUE(player.WaitUntil([&] { return eater->IsChewing(); }, 8));
    EXPECT_EQ(group->ActiveCrumbCount(), 0);
    player.Wait(0.85f);
    EXPECT_EQ(group->ActiveCrumbCount(), 0);
    player.Wait(0.3f);
    EXPECT_EQ(group->ActiveCrumbCount(), 1);
    player.Wait(1);
    EXPECT_EQ(group->ActiveCrumbCount(), 2);
    // They land on the table before her, and stay on it.
    player.Wait(1);
    const Vec3 table = olga->GetModule<FoodCrumbModule>()->GetTargetPosition();
    for (const Ref<VacuumableObject>& crumb : CrumbsLying(table)) {
        const Vec3 at = crumb->Owner().Position();
        EXPECT_NEAR(at.y, 0.62f, 0.05f) << "on the table top";
        EXPECT_LT(Length(Flat(at - table)), 0.4f);
    }
    const Vec3 out = Flat(olga->MoveableTransform().Forward());
    player.PlaceAt(Flat(table) + out * 1.2f);
    player.LookAt(table);
    player.Wait(0.1f);
    Player::TakePicture("crumbs_on_the_table");

    Machine().ChangeState(ActorStates::IdleSitting);
    EXPECT_FALSE(group->IsSpawning());
    EXPECT_EQ(Paid(), 0);
    VacuumUp();
    EXPECT_TRUE(CrumbsLying(table).empty());
    EXPECT_TRUE(group->IsCleared());
    EXPECT_EQ(Paid(), 1);

    // A second meal pays once more, for its own crumbs alone. The player waits for it out of her sight, at the back of
    // the janitor's room: facing him across the table, she may break off her meal to pass a remark, and a meal begun
    // again counts its crumbs from none.
    player.PlaceAt({8.3f, 0, -12.3f});
    StartMeal();
    ASSERT_TRUE(player.WaitUntil([&] { return group->ActiveCrumbCount() >= 2; }, 12));
    Machine().ChangeState(ActorStates::IdleSitting);
    VacuumUp();
    EXPECT_EQ(Paid(), 2);
}

// Each crumb of a meal is thrown at the same spot, so the later ones land on the earlier and knock them about: the
// spot lies far enough in from the rim on the eater's side, and clear of what stands on the table, that none of a
// whole meal's goes over the edge onto the floor.
TEST_F(Crumbs, WholeMealsAtTheBoothsLeaveEveryCrumbOnTheTable) {
    // They eat as soon as they sit down: Rex and Olga at the east booth's table, Morticia at the west one's.
    const std::array<std::string_view, 3> eaters{"Olga", "Rex", "Morticia"};
    std::array<bool, 3> began{}, ended{};
    const auto allAte = [&] {
        for (size_t i = 0; i < eaters.size(); ++i) {
            const bool eating = test::Machine(Guest(eaters[i])).IsState(ActorStates::IdleEaterSit);
            began[i] = began[i] || eating;
            ended[i] = ended[i] || (began[i] && !eating);
        }
        return std::ranges::all_of(ended, std::identity{});
    };
    ASSERT_TRUE(player.WaitUntil(allAte, 90)) << "each ate a whole meal";
    player.Wait(2);

    // The booths' low tables: a round top of half a metre's radius at 0.62 m. A meal broken off early may leave a
    // crumb or none, but the three together leave a bite's at the least.
    size_t crumbs = 0;
    for (const Vec3& table : {Vec3(3.7f, 0, -6.15f), Vec3(-7.1f, 0, -6.15f)}) {
        SCOPED_TRACE(testing::Message() << "the table at x " << table.x);
        const std::vector<Ref<VacuumableObject>> lying = CrumbsLying(table);
        crumbs += lying.size();
        for (const Ref<VacuumableObject>& crumb : lying) {
            const Vec3 at = crumb->Owner().Position();
            EXPECT_NEAR(at.y, 0.62f, 0.05f) << "on the top, at " << Length(Flat(at - table)) << " m from its middle";
            EXPECT_LT(Length(Flat(at - table)), 0.5f) << "within its rim";
        }
    }
    EXPECT_GE(crumbs, 2u);
    // From the north-east corner, past the cake, at both eaters' crumbs.
    player.PlaceAt({4.55f, 0, -5.4f});
    player.LookAt({3.78f, 0.62f, -6.42f});
    player.Wait(0.1f);
    Player::TakePicture("crumbs_after_the_meals");
}

// A dancer who sits down on a chair of the hall eats there too, and his crumbs land on the table that the chair
// faces.
TEST_F(Crumbs, BrunoEatsOnAChairOfTheHallAndHisCrumbsLandOnTheTableBeforeHim) {
    Actor& bruno = Guest("Bruno");
    for (int step = 0; step < 8 && !test::Machine(bruno).IsState(ActorStates::SitdownSideToChair); ++step)
        test::Machine(bruno).NextActicityState();
    ASSERT_TRUE(test::Machine(bruno).IsState(ActorStates::SitdownSideToChair));
    ASSERT_TRUE(player.WaitUntil([&] { return test::Machine(bruno).IsState(ActorStates::IdleEaterSit); }, 40))
        << "sat down and began to eat";
    const Ref<ActorEaterSitState> meal = bruno.Owner().Find("**/Eat")->GetComponent<ActorEaterSitState>();
    const Ref<ActorFoodCrumblePoint> group = meal->CurrentCrumblePoint();
    ASSERT_TRUE(group);
    ASSERT_TRUE(player.WaitUntil([&] { return group->ActiveCrumbCount() >= 2; }, 15)) << "a bite and its crumbs";
    player.Wait(1);

    // The hall's tables for chairs: a round top of half a metre's radius at 0.8 m.
    const std::array<Vec3, 3> tables{Vec3(-5.6f, 0, -3.6f), Vec3(-2.4f, 0, -4.4f), Vec3(2.6f, 0, -4.4f)};
    const Vec3 mouth = bruno.GetModule<BodyReferencesModule>()->MouthPoint()->Position();
    const Vec3 table =
        *std::ranges::min_element(tables, {}, [&](const Vec3& middle) { return Length(Flat(middle - mouth)); });
    ASSERT_LT(Length(Flat(table - mouth)), 1.2f) << "he sits at a table";
    // Only his: the booths' eaters may be at their meals too.
    const std::vector<Ref<VacuumableObject>> lying = CrumbsLying(table);
    ASSERT_GE(lying.size(), 2u);
    for (const Ref<VacuumableObject>& crumb : lying) {
        const Vec3 at = crumb->Owner().Position();
        EXPECT_NEAR(at.y, 0.8f, 0.05f) << "on the table top";
        EXPECT_LT(Length(Flat(at - table)), 0.5f) << "within its rim";
    }
    const Vec3 side = Normalized(Flat(table - mouth));
    player.PlaceAt(Flat(table) + side * 1.1f + Vec3(side.z, 0, -side.x) * 0.5f);
    player.LookAt(table + Vec3(0, 0.8f, 0));
    player.Wait(0.1f);
    Player::TakePicture("crumbs_on_a_chair_table");

    test::Machine(bruno).ChangeState(ActorStates::IdleSitting);
    VacuumUpBefore(player, bruno);
    EXPECT_TRUE(group->IsCleared());
    EXPECT_EQ(Paid(), 1);
}

}  // namespace
}  // namespace fernwick::test
