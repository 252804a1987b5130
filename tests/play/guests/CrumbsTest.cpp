#include "game/actors/framework/Actor.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/guests/eating/ActorEaterSitState.h"
#include "game/guests/eating/ActorFoodCrumblePoint.h"
#include "game/guests/eating/FoodCrumbModule.h"
#include "game/painting/vacuum/VacuumableObject.h"
#include "game/progress/income/IncomeLogic.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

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
    /// The crumbs that lie about, unswallowed.
    std::vector<Ref<VacuumableObject>> Lying() const {
        std::vector<Ref<VacuumableObject>> lying;
        for (const Ref<PickupPoolingItem>& crumb : Get<PickupPooling>().GetBusyItems(PickupTypes::Named("Crumb"))) {
            const Ref<VacuumableObject> piece = crumb->GetComponent<VacuumableObject>();
            if (crumb->Owner().IsActive() && !piece->IsPenetraited()) lying.push_back(piece);
        }
        return lying;
    }
    /// With the hand vacuum from the shop, since a crumb is small to point at past the guest who eats.
    void VacuumUp() {
        SCOPED_TRACE("vacuuming");
        if (Player::HeldType() != "HandVacuum") player.TakeFromShop("HandVacuum");
        const Vec3 table = olga->GetModule<FoodCrumbModule>()->GetTargetPosition();
        const Vec3 out = Flat(olga->MoveableTransform().Forward());
        player.PlaceAt(Flat(table) + out * 0.9f);
        ASSERT_FALSE(Lying().empty());
        player.LookAt(Lying().front()->Owner().Position());
        player.Wait(0.2f);
        player.Hold(Verb::Use);
        player.Wait(0.6f);
        for (int frame = 0; frame < 160 && !Lying().empty(); ++frame) {
            // Round the table to wherever the next one lies.
            const Vec3 crumb = Lying().front()->Owner().Position();
            if (frame % 20 == 19) player.PlaceAt(Flat(crumb) + out * 0.8f);
            player.LookAt(crumb);
            player.Wait(0.05f);
        }
        player.Release(Verb::Use);
        player.Wait(0.3f);
    }

    Ref<Actor> olga;
    Ref<ActorEaterSitState> eater;
};

TEST_F(Crumbs, ABiteThrowsACrumbAtOneAndTwoSecondsAndAMealVacuumedUpPaysOnce) {
    StartMeal();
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
    for (const Ref<VacuumableObject>& crumb : Lying()) {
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
    EXPECT_TRUE(Lying().empty());
    EXPECT_TRUE(group->IsCleared());
    EXPECT_EQ(Paid(), 1);

    // A second meal pays once more, for its own crumbs alone.
    StartMeal();
    ASSERT_TRUE(player.WaitUntil([&] { return group->ActiveCrumbCount() >= 2; }, 12));
    Machine().ChangeState(ActorStates::IdleSitting);
    VacuumUp();
    EXPECT_EQ(Paid(), 2);
}

}  // namespace
}  // namespace fernwick::test
