#include "engine/animation/Animator.h"
#include "engine/animation/HumanBone.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "play/support/FilmStrip.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// Guests of the club sent to marks on the floor, as their routines will send them.
class ClubWalking : public PlayTest {
protected:
    explicit ClubWalking(Crowd crowd = Crowd::Away) : PlayTest(InputMode::Touch, crowd) {}

    struct Walk {
        Ref<Actor> actor;
        Ref<SceneObject> mark;
        RoutineHandle routine;
        int arrivals = 0;
    };

    static Ref<Actor> Guest(std::string_view name) { return Player::Find(name).GetComponent<Actor>(); }

    /// Sends the guest to a mark at `goal`, facing `yaw`.
    Walk& Send(std::string_view name, Vec3 goal, float yaw) {
        Walk& walk = *_walks.emplace_back(std::make_unique<Walk>());
        walk.actor = Guest(name);
        SceneObject& mark = SceneObject::Create(fmt::format("{}Mark", name));
        mark.SetWorldPose({goal, Euler(0, yaw, 0)});
        walk.mark = &mark;
        const auto locomotion = walk.actor->GetModule<LocomotionAnimatorModule>();
        locomotion->OnDestinationReached.Add([w = &walk] { ++w->arrivals; });
        walk.routine =
            locomotion->MoveTo(mark, LocomotionType::Default, PathfindingType::OnStart, true, false, -1, true);
        return walk;
    }

    /// The least distance between any two guests' feet while the walks go on, and whether all ended in time.
    std::pair<float, bool> WatchUntilAllArrive(float seconds, std::function<void()> each = {}) {
        const auto actors = Player::Find("Actors").GetComponentsInChildren<Actor>();
        float closest = Infinity;
        const bool ended = RunUntil(
            [&] {
                for (size_t i = 0; i < actors.size(); ++i) {
                    for (size_t j = i + 1; j < actors.size(); ++j) {
                        closest = Min(closest, FlatDistance(Feet(*actors[i]), Feet(*actors[j])));
                    }
                }
                if (each) each();
                return std::ranges::none_of(_walks, [](const auto& walk) { return walk->routine.IsRunning(); });
            },
            seconds);
        return {closest, ended};
    }

    static void ExpectOnItsMark(const Walk& walk) {
        const std::string& name = walk.actor->Owner().Name();
        EXPECT_EQ(walk.arrivals, 1) << name;
        EXPECT_LE(FlatDistance(Feet(*walk.actor), walk.mark->Position()), 0.05f) << name;
        EXPECT_LE(Abs(SignedAngle(Flat(walk.actor->MoveableTransform().Forward()), walk.mark->Forward(), Vector::Up)),
                  2.0f)
            << name;
    }

private:
    std::vector<std::unique_ptr<Walk>> _walks;
};

TEST_F(ClubWalking, AGuestGoesRoundATableAndPastTheDancersAndEndsOnItsMark) {
    // The straight way to the first mark runs through a lounge table; to the second, through a dancer.
    Walk& lounge = Send("Lawyer", {-4, 0, -5.2f}, 180);
    player.PlaceAt({-1, 0, -6.5f}, 300);
    const auto locomotion = lounge.actor->GetModule<LocomotionAnimatorModule>();
    float nearestTable = Infinity;
    std::vector<float> speeds;
    const auto [closestToLounge, reachedLounge] = WatchUntilAllArrive(20, [&] {
        nearestTable = Min(nearestTable, FlatDistance(Feet(*lounge.actor), {-5.6f, 0, -3.6f}));
        if (locomotion->IsMoving() && !locomotion->IsRootMotion())
            speeds.push_back(Length(Flat(locomotion->Velocity())));
    });
    ASSERT_TRUE(reachedLounge);
    ExpectOnItsMark(lounge);
    EXPECT_GT(nearestTable, 0.5f + 0.25f) << "round the table, not through it";
    EXPECT_GT(closestToLounge, 0.4f);
    std::ranges::sort(speeds);
    EXPECT_NEAR(speeds[speeds.size() / 2], 1.5f, 0.02f) << "walking pace for most of the way";
    EXPECT_LT(speeds.back(), 1.6f);
    player.TakePicture("walk_lounge");

    Walk& bar = Send("Lawyer", {4.6f, 0, 0.1f}, 90);
    const Ref<Actor> skater = Guest("Skater");
    player.PlaceAt({0.5f, 0, -6.5f}, 0);
    float nearestDancer = Infinity;
    speeds.clear();
    int frame = 0;
    std::vector<Bitmap> film;
    const auto [closest, reachedBar] = WatchUntilAllArrive(20, [&] {
        const bool onTheWay = FlatDistance(Feet(*bar.actor), bar.mark->Position()) > 1;
        if (onTheWay && locomotion->IsMoving() && !locomotion->IsRootMotion()) {
            speeds.push_back(Length(Flat(locomotion->Velocity())));
        }
        nearestDancer = Min(nearestDancer, FlatDistance(Feet(*bar.actor), Feet(*skater)));
        if (++frame % 40 == 0 && frame <= 320) {
            player.LookAt(Feet(*bar.actor) + Vec3(0, 1, 0));
            film.push_back(player.TakePicture(fmt::format("walk_floor_{}", frame / 40)));
        }
    });
    SaveFilmStrip("walking", film);
    ASSERT_TRUE(reachedBar);
    ExpectOnItsMark(bar);
    EXPECT_GT(nearestDancer, 0.45f) << "it stepped round the skater";
    EXPECT_GT(closest, 0.4f) << "and kept clear of everybody else";
    // Among the dancers it slows to pick its way, but it never stands and waits.
    const float slowStretch = float(std::ranges::count_if(speeds, [](float speed) { return speed < 0.3f; }));
    EXPECT_LT(slowStretch / 60, 0.5f) << "seconds of barely moving";
    std::ranges::sort(speeds);
    EXPECT_GT(speeds[speeds.size() / 2], 1.0f);
    EXPECT_LT(speeds.back(), 1.6f);
}

TEST_F(ClubWalking, GuestsCrossingTheHallFromBothSidesAllGetThere) {
    const std::array<float, 4> rows{-2.8f, -1.4f, 0, 1.2f};
    const std::array<const char*, 4> west{"Lawyer", "DiscoQueen", "ShowOff", "Goth"};
    const std::array<const char*, 4> east{"Sailor", "Hostess", "Skater", "Raver"};
    for (int i = 0; i < 4; ++i) {
        Guest(west[i])->Owner().SetWorldPose({{-7, 0, rows[i]}, Euler(0, 90, 0)});
        Guest(east[i])->Owner().SetWorldPose({{4.3f, 0, rows[i]}, Euler(0, -90, 0)});
    }
    player.Wait(0.5f);
    std::vector<Walk*> walks;
    for (int i = 0; i < 4; ++i) {
        walks.push_back(&Send(west[i], {4.3f, 0, rows[3 - i]}, 90));
        walks.push_back(&Send(east[i], {-7, 0, rows[3 - i]}, -90));
    }
    // Far guests out of sight rest, and so would their walks: the player watches the whole hall.
    player.PlaceAt({-0.5f, 0, -7.6f}, 0);
    int frame = 0;
    std::vector<Bitmap> film;
    const auto [closest, ended] = WatchUntilAllArrive(30, [&] {
        if (++frame % 60 == 0 && frame <= 480) film.push_back(player.TakePicture(fmt::format("crowd_{}", frame / 60)));
    });
    SaveFilmStrip("crossing", film);
    ASSERT_TRUE(ended) << "somebody is still on the way";
    for (const Walk* walk : walks) ExpectOnItsMark(*walk);
    EXPECT_GT(closest, 0.4f) << "nobody walked into anybody";
    RecordProperty("ClosestGuests", fmt::format("{:.2f}", closest));
    RecordProperty("CrossingSeconds", fmt::format("{:.1f}", frame / 60.0f));
}

TEST_F(ClubWalking, AGuestGetsRoundThePartyButtonAtTheStageCornerBothWays) {
    // The button stands between the stage and the way from the dance floor to the DJ's corner.
    const Vec3 button{3.7f, 0, 3.95f};
    Guest("Lawyer")->Owner().SetWorldPose({{2.6f, 0, 3.7f}, Euler(0, 90, 0)});
    player.PlaceAt({1, 0, 0}, 40);
    player.Wait(0.5f);
    for (const auto& [goal, yaw] : {std::pair{Vec3(4.6f, 0, 5.8f), 0.0f}, std::pair{Vec3(2.6f, 0, 3.7f), 270.0f}}) {
        Walk& walk = Send("Lawyer", goal, yaw);
        float nearestButton = Infinity;
        const auto [closest, arrived] = WatchUntilAllArrive(
            15, [&] { nearestButton = Min(nearestButton, FlatDistance(Feet(*walk.actor), button)); });
        ASSERT_TRUE(arrived) << "stuck at " << Feet(*walk.actor).x << ", " << Feet(*walk.actor).z;
        ExpectOnItsMark(walk);
        EXPECT_GT(nearestButton, 0.16f + 0.25f) << "round the button, not into it";
    }
}

class ClubWalkingAmongTheCrowd : public ClubWalking {
protected:
    ClubWalkingAmongTheCrowd() : ClubWalking(Crowd::In) {}
};

// Those who stand at the bar line it, the sailor and Rosa close it at the counter, and one who walks up along the
// counter from the south is hemmed in: the way out is back and between two of them, squeezing by.
TEST_F(ClubWalkingAmongTheCrowd, AGuestHemmedInAlongTheBarCounterGetsOutRoundThoseWhoStandThere) {
    // Bill and Hank stand on their own spots at the bar, as they come back to them all evening; Buck is sent.
    for (const char* name : {"Crowd/Guests/Bill", "Crowd/Guests/Hank", "Crowd/Guests/Buck"})
        Guest(name)->GetModule<StateMachineModule>()->SetEnabled(false);
    Guest("Crowd/Guests/Buck")->Owner().SetWorldPose({{6.55f, 0, -2.6f}, Euler(0, 0, 0)});
    player.PlaceAt({2, 0, -2}, 90);
    player.Wait(0.5f);
    Walk& walk = Send("Crowd/Guests/Buck", {6.2f, 0, 3}, 0);
    const auto [closest, arrived] = WatchUntilAllArrive(40);
    player.TakePicture("hemmed_in_at_the_bar");
    ASSERT_TRUE(arrived) << "stuck at " << Feet(*walk.actor).x << ", " << Feet(*walk.actor).z;
    ExpectOnItsMark(walk);
}

}  // namespace
}  // namespace fernwick::test
