/*
 * Checks the speed at which a crumb must be thrown to land on a spot, and how a group of crumbs
 * decides that a meal has been cleaned up. The first part is plain ballistics on a static
 * function, with no scene objects. The second drives a group through `BeginSpawning`,
 * `RegisterCrumb` and `EndSpawning` while crumbs are vacuumed in between, and counts payments
 * through the event of cleared crumbs. A group pays once its meal has ended and the crumbs
 * registered for that meal are gone.
 */
#include "engine/physics/Physics.h"
#include "game/guests/eating/ActorFoodCrumblePoint.h"
#include "game/guests/eating/FoodCrumbModule.h"
#include "game/painting/vacuum/VacuumableObject.h"
#include "support/EngineTest.h"

namespace fernwick::test {
namespace {

/// Under the world's gravity.
class FoodCrumbLaunch : public engine::test::EngineTest {};

// A speed of 0 is the answer for "cannot be reached", so callers can tell it from a real throw.
TEST_F(FoodCrumbLaunch, ASpotBelowTheLineIsReachedAndOneOnItOrAboveIsNot) {
    const Vec3 mouth{0, 1, 0};
    // 20 degrees above the straight line to a spot 0.5 m ahead and 0.4 m down.
    const Vec3 target{0, 0.6f, 0.5f};
    // The straight line falls about 39 degrees below the horizontal (0.4 down over 0.5 ahead).
    // Turned up by 20, the throw still points about 19 degrees downwards.
    const Vec3 straight = Normalized(target - mouth);
    const Vec3 up = AngleAxis(20, Normalized(Cross(straight, Vector::Up))) * straight;
    // Guards the sign of the rotation: were the axis reversed, the direction would tip below the
    // straight line and the case would no longer be the one meant.
    ASSERT_GT(up.y, straight.y);
    const float speed = FoodCrumbModule::CalculateLaunchSpeed(mouth, target, up);
    ASSERT_GT(speed, 0);
    // Flown along that line at that speed, it comes down on the spot.
    const Vec3 velocity = up * speed;
    // Nothing pulls along z, so the flight time follows from the distance ahead alone. The height
    // after that time must then be the target's.
    const float time = (target.z - mouth.z) / velocity.z;
    EXPECT_NEAR(mouth.y + velocity.y * time + 0.5f * Physics::Gravity().y * time * time, target.y, 1e-3f);

    struct Case {
        const char* what;
        Vec3 target;
        Vec3 direction;
    };
    // A hair is 0.05 mm: with a gravity of 9.81, falling just that much on the way would take a
    // throw of about 200 m/s, so it counts as on the line. The last two cases have no distance
    // ahead, in the direction or to the target.
    for (const Case& each :
         {Case{"on the line", target, straight}, Case{"a hair below it", target - Vec3(0, 5e-5f, 0), straight},
          Case{"above it", target + Vec3(0, 0.5f, 0), straight}, Case{"straight down", target, -Vector::Up},
          Case{"under the mouth", {0, 0.2f, 0}, up}}) {
        const float found = FoodCrumbModule::CalculateLaunchSpeed(mouth, each.target, each.direction);
        EXPECT_EQ(found, 0) << each.what;
    }
}

/// A crumb group with three crumbs of its own to be thrown, and a count of what has paid.
class FoodCrumbGroupTest : public engine::test::EngineTest {
protected:
    FoodCrumbGroupTest() {
        Spawn(R"({"components": {"PersistentUpdateService": {},
                                 "PersistentUpdateServiceInstaller": {"persistentUpdateService": "."}}})");
        // The group starts inactive, so the first test can see `BeginSpawning` switch it on.
        group = Spawn(R"({"active": false, "components": {"ActorFoodCrumblePoint": {}}})")
                    .GetComponent<ActorFoodCrumblePoint>();
        for (int i = 0; i < 3; ++i)
            crumbs.push_back(Spawn(R"({"components": {"VacuumableObject": {}}})").GetComponent<VacuumableObject>());
        SceneObject& listener = Spawn("{}");
        // The event belongs to the class and not to one group, so `paid` would also count other
        // groups if a test spawned them.
        ActorFoodCrumblePoint::OnAnyCrumbsCleared().Add(&listener, [this] { ++paid; });
        RunFrames();
    }

    /// As the vacuum does when it has swallowed one.
    void Vacuum(VacuumableObject& crumb) {
        // Raises the crumb's own event by hand, so no vacuum is needed. The short run gives
        // whatever follows from it time to happen.
        crumb.OnCleared(crumb);
        RunSeconds(0.2f);
    }

    Ref<ActorFoodCrumblePoint> group;
    std::vector<Ref<VacuumableObject>> crumbs;
    int paid = 0;
};

TEST_F(FoodCrumbGroupTest, CrumbsVacuumedDuringTheMealClearItOnlyWhenTheMealEnds) {
    group->BeginSpawning();
    EXPECT_TRUE(group->Owner().IsActive());
    // Four calls register two crumbs: a repeated crumb and a null one add nothing to the count.
    group->RegisterCrumb(crumbs[0]);
    group->RegisterCrumb(crumbs[0]);
    group->RegisterCrumb(crumbs[1]);
    group->RegisterCrumb(nullptr);
    EXPECT_EQ(group->ActiveCrumbCount(), 2);
    Vacuum(*crumbs[0]);
    Vacuum(*crumbs[1]);
    // Both crumbs are gone, but more could still be thrown, so the group must wait for
    // `EndSpawning` before it pays.
    EXPECT_FALSE(group->IsCleared());
    EXPECT_EQ(paid, 0);
    group->EndSpawning();
    EXPECT_TRUE(group->IsCleared());
    EXPECT_FALSE(group->Owner().IsActive());
    EXPECT_EQ(paid, 1);
}

TEST_F(FoodCrumbGroupTest, TheLastCrumbAfterTheMealClearsItOnceAndAMealWithoutCrumbsNever) {
    group->BeginSpawning();
    group->RegisterCrumb(crumbs[0]);
    group->RegisterCrumb(crumbs[1]);
    group->EndSpawning();
    Vacuum(*crumbs[1]);
    EXPECT_FALSE(group->IsCleared());
    Vacuum(*crumbs[0]);
    EXPECT_TRUE(group->IsCleared());
    // The crumb reports itself a second time after the group was cleared, which must not pay
    // again.
    Vacuum(*crumbs[0]);
    EXPECT_EQ(paid, 1);

    // Beginning anew takes back the cleared mark. Ending with no crumb registered must not set it
    // again, or an empty meal would pay.
    group->BeginSpawning();
    EXPECT_FALSE(group->IsCleared());
    group->EndSpawning();
    EXPECT_FALSE(group->IsCleared()) << "nothing was thrown";
    EXPECT_EQ(paid, 1);
}

TEST_F(FoodCrumbGroupTest, ANewMealForgetsTheCrumbsOfTheLastAndWhatBecomesOfThem) {
    group->BeginSpawning();
    group->RegisterCrumb(crumbs[0]);
    group->RegisterCrumb(crumbs[1]);
    group->EndSpawning();
    Vacuum(*crumbs[0]);

    // The second meal: the crumb still lying from the first is no longer counted, nor heard of when it goes.
    group->BeginSpawning();
    group->RegisterCrumb(crumbs[2]);
    EXPECT_EQ(group->ActiveCrumbCount(), 1);
    // This crumb belongs to the first meal. If the group still listened to it, the count would
    // fall from 1 to 0 and the second meal would clear too early.
    Vacuum(*crumbs[1]);
    EXPECT_EQ(group->ActiveCrumbCount(), 1);
    group->EndSpawning();
    EXPECT_FALSE(group->IsCleared());
    Vacuum(*crumbs[2]);
    EXPECT_TRUE(group->IsCleared());
    // The one payment is for the second meal; the first was still short of a crumb when the next
    // began.
    EXPECT_EQ(paid, 1);
}

}  // namespace
}  // namespace fernwick::test
