/*
 * Sends walkers through whole walks and checks where they end, which way they face, how near they
 * come to walls and to each other, and when they ask for a new path. Most tests place a walker and
 * a goal, start a walk and run the scene until its routine handle stops running. What matters on
 * the way, such as speed, clearance or a passing animator state, is sampled inside the RunUntil
 * predicate, because it can't be read back once the walk is over. Loops destroy their walkers
 * after each case so that these don't stand in the way of the next.
 */
#include "engine/animation/HumanBone.h"
#include "engine/navigation/NavigationSurface.h"
#include "game/actors/locomotion/LocomotionTest.h"
#include "support/Near.h"

namespace fernwick {
namespace {

using engine::test::Near;

// Both directions are flattened first, so leaning does not count, and the sign is dropped: 20
// degrees to either side reads 20.
float YawError(const SceneObject& walker, const SceneObject& target) {
    return Abs(SignedAngle(Flat(walker.Forward()), Flat(target.Forward()), Vector::Up));
}

constexpr float StandingToeHeight = 0.035f;  ///< Metres; the toe bones stand 3 cm above the floor.

/// How far the feet slip along the floor while they bear weight, in metres per metre walked.
struct FootSlip {
    explicit FootSlip(Animator& animator)
        : feet{animator.Bone(HumanBone::LeftToes), animator.Bone(HumanBone::RightToes)} {
        // Starting from the present toe positions keeps the first Measure from counting a jump
        // from the origin as slip.
        for (int i = 0; i < 2; ++i) last[i] = feet[i]->Position();
    }

    /// `striding`: the walker goes straight at its full pace, and its gait has caught up.
    void Measure(Vec3 body, bool striding) {
        // Slip and step are differences from the previous call, so this belongs in every frame of
        // the walk. A toe counts only when it was low in both samples: heights of 0.030 and 0.031
        // with 2 mm between them add 0.002, while 0.030 followed by 0.050 adds nothing, as the
        // foot is lifting.
        float slip = 0;
        for (int i = 0; i < 2; ++i) {
            const Vec3 now = feet[i]->Position();
            // A toe that bears weight stands within a few millimetres of the floor; one that lifts is stepping.
            if (now.y < StandingToeHeight && last[i].y < StandingToeHeight) slip += FlatDistance(now, last[i]);
            last[i] = now;
        }
        // The first call has no earlier body position and so adds no distance.
        const float step = lastBody ? FlatDistance(body, *lastBody) : 0;
        lastBody = body;
        slipped += slip;
        walked += step;
        // Striding frames are counted in both pairs of totals, so the overall figure includes
        // them.
        if (striding) {
            stridingSlipped += slip;
            strode += step;
        }
    }
    // Slipping 0.3 m over a 10 m walk gives 0.03. A body that has not moved gives 0 and avoids
    // dividing by zero.
    float PerMetre() const { return walked > 0 ? slipped / walked : 0; }
    float StridingPerMetre() const { return strode > 0 ? stridingSlipped / strode : 0; }

    std::array<Ref<SceneObject>, 2> feet;
    std::array<Vec3, 2> last;
    std::optional<Vec3> lastBody;
    float slipped = 0, walked = 0, stridingSlipped = 0, strode = 0;
};

TEST_F(LocomotionTest, WalksOrRunsRoundTheWallAtItsPaceAndSettlesFacingTheTarget) {
    struct Gait {
        const char* name;
        float runFactor, pace;
    };
    for (const Gait gait : {Gait{"walking", 0, 1.5f}, Gait{"running", 1, 3}}) {
        Walker& walker = NewWalker({-5, 0, 0});
        walker.locomotion->SetRunFactor(gait.runFactor);
        SceneObject& goal = NewPoint({5, 0, 0.5f}, 90);
        const RoutineHandle walk = Walk(walker, goal);

        FootSlip slip(*walker.animator);
        float fastest = 0, nearestToWall = Infinity;
        std::vector<float> speeds;
        Vec3 heading = walker.Object().Forward();
        bool setOff = false;
        ASSERT_TRUE(RunUntil(
            [&] {
                // The state lasts for only part of the walk, so a single sighting is latched.
                setOff |= walker.animator->CurrentState().hash == NameHash("TurnToMove");
                const Vec3 p = walker.Position();
                const float speed = Length(Flat(walker.locomotion->Velocity()));
                // Compares with the facing at the previous sample, so it must come before heading
                // is updated; the other way round the angle would be zero and every frame would
                // pass as straight.
                const bool straight = Angle(heading, walker.Object().Forward()) < 0.2f;
                heading = walker.Object().Forward();
                // The blend parameter and the measured speed must both be within 0.05 of the pace.
                // Walking at 1.5, a frame at 1.44 m/s is left out of the striding figures, since
                // the gait is still catching up or slowing down.
                const bool upToPace = Abs(walker.animator->GetFloat("StrafeSpeed") - gait.pace) < 0.05f;
                slip.Measure(p, straight && upToPace && Abs(speed - gait.pace) < 0.05f);
                speeds.push_back(speed);
                fastest = Max(fastest, speeds.back());
                // The wall stands along x = 0, so the distance to it is the size of x. The walk
                // has to cross x = 0 somewhere; doing so where z is within 3 m of the middle would
                // bring this to nearly 0 and fail the check below.
                if (Abs(p.z) < 3) nearestToWall = Min(nearestToWall, Abs(p.x));
                return !walk.IsRunning();
            },
            30))
            << gait.name;
        EXPECT_EQ(walker.arrivals, 1) << gait.name;
        EXPECT_LE(FlatDistance(walker.Position(), goal.Position()), 0.05f) << gait.name;
        EXPECT_LE(YawError(walker.Object(), goal), 1.0f) << gait.name;
        EXPECT_GT(nearestToWall, 0.3f) << gait.name << ": round the wall";
        EXPECT_TRUE(setOff) << gait.name << ": it turned towards its way before setting off";
        EXPECT_FALSE(walker.locomotion->IsMoving()) << gait.name;
        EXPECT_TRUE(walker.body->IsKinematic()) << gait.name;

        std::ranges::sort(speeds);
        // In ascending order the slow samples of setting off, turning and stopping come first, so
        // the value three quarters along, index 300 of 400, shows the pace that was held. The
        // maximum would show only a peak, which has its own limit below.
        EXPECT_NEAR(speeds[speeds.size() * 3 / 4], gait.pace, 0.1f) << gait.name << ": at its pace most of the way";
        EXPECT_LT(fastest, gait.pace * 1.25f) << gait.name;
        // Both toes together. In stride the clips keep pace with the ground; what slips is in setting off, in the
        // corners, in coming to a stop and in the last turn.
        RecordProperty(fmt::format("FootSlipPerMetre_{}", gait.name), fmt::format("{:.4f}", slip.PerMetre()));
        RecordProperty(fmt::format("StridingFootSlipPerMetre_{}", gait.name),
                       fmt::format("{:.4f}", slip.StridingPerMetre()));
        // In stride at most 1.5 cm may slip per metre; over the whole walk, with its turns and its
        // stop, up to 12 cm.
        EXPECT_LT(slip.StridingPerMetre(), 0.015f) << gait.name;
        EXPECT_LT(slip.PerMetre(), 0.12f) << gait.name;
        // The runner's goal is in the same place as the walker's, so a walker left there would be
        // standing on it.
        walker.Object().Destroy();
        RunFrames();
    }
}

TEST_F(LocomotionTest, AWalkToATargetAtHandTurnsOnTheSpotAndArrivesAtOnce) {
    Walker& walker = NewWalker({-5, 0, 0});
    // At 0.6 m the goal is near enough to reach without the TurnToMove state, though the walker
    // must still come round to face 180 degrees.
    SceneObject& goal = NewPoint({-5, 0, 0.6f}, 180);
    const RoutineHandle walk = Walk(walker, goal);
    bool setOff = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            setOff |= walker.animator->CurrentState().hash == NameHash("TurnToMove");
            return !walk.IsRunning();
        },
        4));
    EXPECT_FALSE(setOff);
    EXPECT_EQ(walker.arrivals, 1);
    EXPECT_LE(FlatDistance(walker.Position(), goal.Position()), 0.05f);
    EXPECT_LE(YawError(walker.Object(), goal), 1.0f);
}

TEST_F(LocomotionTest, AfterTurningToSomebodyItStaysWhereItTurned) {
    Walker& walker = NewWalker({-5, 0, 0});
    // Somebody stands 1.5 m along both X and Z, which asks for a turn of 45 degrees from the
    // starting +Z.
    SceneObject& somebody = NewPoint({-3.5f, 0, 1.5f});
    const Vec3 start = walker.Position();
    const RoutineHandle turn =
        walker.locomotion->TurnToDirection(Normalized(Flat(somebody.Position() - start)), false, &somebody, 1);
    ASSERT_TRUE(RunUntil([&] { return !turn.IsRunning(); }, 4));
    EXPECT_LT(Angle(Flat(walker.Object().Forward()), Normalized(Flat(somebody.Position() - start))), 10.0f);
    // The turn is already over; three more seconds would reveal a walk towards somebody starting
    // afterwards.
    RunSeconds(3);
    EXPECT_LT(FlatDistance(walker.Position(), start), 0.1f);
}

TEST_F(LocomotionTest, ATargetWithinReachIsMadeForStraightUnlessThePathIsForced) {
    // Across the wall from each other, less than a metre apart: straight on is into the wall.
    for (const bool forced : {false, true}) {
        Walker& walker = NewWalker({-0.5f, 0, 2.2f}, 90);
        walker.locomotion->SetForceAlwaysPathfind(forced);
        SceneObject& goal = NewPoint({0.5f, 0, 2.2f}, 90);
        Walk(walker, goal);
        // A fixed time instead of waiting on the handle, since a walker pressed against the wall
        // may not finish its walk. The sign of x then tells which side of the wall it is on.
        RunSeconds(6);
        if (forced) {
            // The mark is closer to the wall than walkers keep, so the path ends a little short of it.
            EXPECT_GT(walker.Position().x, 0) << "round the end of the wall";
            EXPECT_LE(FlatDistance(walker.Position(), goal.Position()), 0.15f);
        } else {
            EXPECT_LT(walker.Position().x, 0) << "held by the wall";
        }
        walker.Object().Destroy();
        goal.Destroy();
        RunFrames();
    }
}

TEST_F(LocomotionTest, AStrafingWalkKeepsItsFacingAndEndsAfterItsPause) {
    Walker& walker = NewWalker({-5, 0, 0});
    SceneObject& goal = NewPoint({-5, 0, -2}, 0);
    const RoutineHandle walk =
        walker.locomotion->MoveTo(goal, LocomotionType::Strafing, PathfindingType::Off, true, false, 0.1f, true);
    float leastForward = 1;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The lowest cosine of the whole walk is kept, so a brief turn counts too. The 0.98
            // below allows about 11 degrees away from +Z.
            leastForward = Min(leastForward, Dot(walker.Object().Forward(), Vector::Forward));
            return !walk.IsRunning();
        },
        6));
    EXPECT_GT(leastForward, 0.98f) << "it stepped backwards, still facing +Z";
    EXPECT_LE(FlatDistance(walker.Position(), goal.Position()), 0.1f);
    EXPECT_EQ(walker.arrivals, 1);
}

TEST_F(LocomotionTest, AWalkThatLosesItsTargetOrIsStoppedEndsWithoutArriving) {
    Walker& walker = NewWalker({-5, 0, 0});
    SceneObject& goal = NewPoint({-5, 0, 4});
    const RoutineHandle first = Walk(walker, goal);
    RunSeconds(1.5f);
    goal.Destroy();
    ASSERT_TRUE(RunUntil([&] { return !first.IsRunning(); }, 1));
    EXPECT_FALSE(walker.locomotion->IsMoving());

    const RoutineHandle second = Walk(walker, NewPoint({-5, 0, -4}));
    RunSeconds(1.5f);
    walker.locomotion->Stop();
    // Checked without running a frame in between: Stop has to end the routine and make the body
    // kinematic at once.
    EXPECT_FALSE(second.IsRunning());
    EXPECT_TRUE(walker.body->IsKinematic());
    // Leaves time for a late arrival to be reported; the count covers both walks.
    RunSeconds(1);
    EXPECT_EQ(walker.arrivals, 0);
}

TEST_F(LocomotionTest, AFollowerKeepsUpWithAMovingTargetUntilItIsGone) {
    Walker& walker = NewWalker({-5, 0, -4});
    SceneObject& leader = NewPoint({-3, 0, -4});
    const RoutineHandle follow =
        walker.locomotion->MoveTo(leader, LocomotionType::Strafing, PathfindingType::Always, false, false, -1, true);
    for (int i = 0; i < 40; ++i) {
        // A tenth of a metre every tenth of a second makes the leader move at 1 m/s, 4 m in all.
        // The follower starts 2 m away and must end within 1.2 m, so it has to gain on the leader.
        leader.SetPosition(leader.Position() + Vec3(0, 0, 0.1f));
        RunSeconds(0.1f);
    }
    EXPECT_TRUE(follow.IsRunning());
    EXPECT_LT(FlatDistance(walker.Position(), leader.Position()), 1.2f);
    leader.Destroy();
    ASSERT_TRUE(RunUntil([&] { return !follow.IsRunning(); }, 1));
    // The follow ended because its target went, which does not count as arriving.
    EXPECT_EQ(walker.arrivals, 0);
}

TEST_F(LocomotionTest, WalkersWhoseWaysCrossStepRoundEachOther) {
    // Each starts where the other is going, on one line. Were neither to step aside, their
    // distance would drop to about 0.
    Walker& a = NewWalker({-6, 0, 4}, 90);
    Walker& b = NewWalker({-2, 0, 4}, -90);
    const RoutineHandle first = Walk(a, NewPoint({-2, 0, 4}, 90));
    const RoutineHandle second = Walk(b, NewPoint({-6, 0, 4}, -90));
    const std::optional<float> closest = ClosestWhileWalking(a, b, {&first, &second}, 20);
    // The value is dereferenced below, so an empty result must end the test here.
    ASSERT_TRUE(closest);
    EXPECT_GT(*closest, 0.45f);
    EXPECT_EQ(a.arrivals + b.arrivals, 2);
}

TEST_F(LocomotionTest, AWalkerWhoseTargetSomebodyStandsOnStopsBesideThemAndStaysThere) {
    Walker& stander = NewWalker({-5, 0, 2});
    Walker& walker = NewWalker({-5, 0, -3});
    // The point is only 0.2 m from the stander, too near to be stood on. The walk must still count
    // as an arrival, with the walker between 0.55 and 0.9 m from the stander.
    SceneObject& point = NewPoint({-5, 0, 2.2f}, 90);
    const RoutineHandle walk = Walk(walker, point);
    const std::optional<float> closest = ClosestWhileWalking(walker, stander, {&walk}, 10);
    ASSERT_TRUE(closest);
    EXPECT_EQ(walker.arrivals, 1);
    EXPECT_GT(*closest, 0.55f) << "it keeps clear of the one who stands there";
    EXPECT_LT(FlatDistance(walker.Position(), stander.Position()), 0.9f) << "and comes as near as it can";
    EXPECT_LT(YawError(walker.Object(), point), 2) << "facing as it would on the spot";
    const Vec3 waited = walker.Position();
    RunSeconds(2);
    EXPECT_LT(FlatDistance(walker.Position(), waited), 0.05f);
}

TEST_F(LocomotionTest, AWalkerGoesRoundSomebodyStandingJustShortOfItsTargetAndStillSettlesOnIt) {
    Walker& stander = NewWalker({-5, 0, 1.15f});
    Walker& walker = NewWalker({-5, 0, -3});
    // Here the target is 0.65 m beyond the stander, who blocks the straight way but leaves room on
    // the spot itself, so the walker must settle within 5 cm of it.
    SceneObject& point = NewPoint({-5, 0, 1.8f});
    const RoutineHandle walk = Walk(walker, point);
    const std::optional<float> closest = ClosestWhileWalking(walker, stander, {&walk}, 15);
    ASSERT_TRUE(closest);
    EXPECT_EQ(walker.arrivals, 1);
    EXPECT_GT(*closest, 0.45f) << "held up, its body of 0.25 m at most brushes theirs";
    EXPECT_LT(FlatDistance(walker.Position(), point.Position()), 0.05f);
}

TEST_F(LocomotionTest, AWalkerPassingSomebodyWhoStandsNearItsGoalDoesNotSwayIntoThem) {
    // Short of the goal the advice has faded, and only keeping off the one who stands there holds the walker back;
    // the walk's own sway from side to side must not lean it in.
    for (const float aside : {0.4f, 0.45f, 0.5f}) {
        // The stander is beside the line, half a metre before the goal. With 0.4 aside, walking
        // straight on would pass at 0.4 m, so the walker must give way by over 0.15 m to keep the
        // 0.55 below.
        Walker& stander = NewWalker({-5 - aside, 0, 1});
        Walker& walker = NewWalker({-5, 0, -2});
        const RoutineHandle walk = Walk(walker, NewPoint({-5, 0, 1.5f}));
        const std::optional<float> closest = ClosestWhileWalking(walker, stander, {&walk}, 15);
        ASSERT_TRUE(closest) << aside;
        EXPECT_GT(*closest, 0.55f) << aside << ": two discs of 0.3 m, less the little that a walker held up squeezes";
        walker.Object().Destroy();
        stander.Object().Destroy();
        RunFrames();
    }
}

TEST_F(LocomotionTest, AWalkerHemmedInByTwoWhoStandAndACounterGoesBackRoundThem) {
    // The way round the counter's corner leads between the two, who stand too close together to pass between, and
    // between the nearer one and the counter there is no room either: the only way is back and round the farther.
    Spawn(
        R"({"name": "Counter", "position": [7.4, 0.5, -0.7], "components": {"BoxCollider": {"size": [0.8, 1, 3.2]}}})");
    // The counter has just been added, so the surface is rebuilt to make paths lead round it.
    FindComponent<NavigationSurface>()->Rebuild();
    // These two are about 0.84 m apart, and this one is 0.68 m from the counter's edge at z = 0.9.
    NewWalker({7.59f, 0, 1.58f});
    NewWalker({7.29f, 0, 2.36f});
    for (const Vec3& from : {Vec3(6.22f, 0, 3.01f), Vec3(7.0f, 0, 1.55f)}) {
        Walker& walker = NewWalker(from, 135);
        SceneObject& goal = NewPoint({8.22f, 0, -3}, 180);
        const RoutineHandle walk = Walk(walker, goal);
        ASSERT_TRUE(RunUntil([&] { return !walk.IsRunning(); }, 30))
            << fmt::format("from {}: it stands at {}", from, walker.Position());
        EXPECT_EQ(walker.arrivals, 1) << fmt::format("from {}", from);
        EXPECT_LE(FlatDistance(walker.Position(), goal.Position()), 0.05f) << fmt::format("from {}", from);
        walker.Object().Destroy();
        goal.Destroy();
        RunFrames();
    }
}

TEST_F(LocomotionTest, AWalkerHeadingBetweenTwoWhoStandTalkingGoesThroughOnlyWhereThereIsRoom) {
    // Its way leads between two who stand talking. 0.8 m apart, they leave too little room however long it has been
    // held up, and it goes round them both; 0.95 m apart, it squeezes through. Either way it keeps clear of both, its
    // body at most brushing theirs, and gets where it was going.
    struct Case {
        // The start is shifted by aside and the goal by as much the other way, so the straight
        // line crosses the middle of the gap whatever the shift: from x = -4.9 to -5.1 it is at -5
        // when z is 1.
        float apart, aside;
        bool through;
    };
    for (const Case test : {Case{0.8f, 0, false}, Case{0.8f, 0.1f, false}, Case{0.8f, -0.15f, false},
                            Case{0.95f, 0, true}, Case{0.95f, 0.1f, true}}) {
        const Walker& left = NewWalker({-5 - test.apart / 2, 0, 1});
        const Walker& right = NewWalker({-5 + test.apart / 2, 0, 1});
        Walker& walker = NewWalker({-5 + test.aside, 0, -3});
        SceneObject& goal = NewPoint({-5 - test.aside, 0, 5});
        const RoutineHandle walk = Walk(walker, goal);
        float closest = Infinity;
        bool between = false;
        const bool over = RunUntil(
            [&] {
                for (const Walker* stander : {&left, &right})
                    closest = Min(closest, FlatDistance(walker.Position(), stander->Position()));
                // Latches when the walker crosses the standers' line inside the gap; going round
                // the outside does not count. At 1.5 m/s it moves 2.5 cm in a sixtieth of a
                // second, so it can't skip the 10 cm band.
                between |= Abs(walker.Position().z - 1) < 0.05f && Abs(walker.Position().x + 5) < test.apart / 2;
                return !walk.IsRunning();
            },
            30);
        const std::string name = fmt::format("{} m apart, from {}", test.apart, test.aside);
        ASSERT_TRUE(over) << fmt::format("{}: it stands at {}", name, walker.Position());
        EXPECT_EQ(walker.arrivals, 1) << name;
        EXPECT_EQ(between, test.through) << name;
        // With 0.8 m between them, even the exact middle is only 0.4 m from both, so slipping
        // through would fail here as well. At 0.95 m the middle leaves 0.475.
        EXPECT_GT(closest, 0.4f) << name;
        // The cast gives all three pointers one type, without which the braced list could not be
        // deduced.
        for (const Walker* each : {&left, &right, static_cast<const Walker*>(&walker)}) each->Object().Destroy();
        goal.Destroy();
        RunFrames();
    }
}

TEST_F(LocomotionTest, AWalkerSqueezingPastTwoWhoStandTooCloseTogetherSlidesRoundThemAndNotBetween) {
    // Held up on the dance floor among four who dance, it slides along the line between the two nearest, 0.82 m apart:
    // too little room to pass between, however it squeezes. It goes round them, its body at most brushing theirs.
    for (const float aside : {0.f, 0.1f, -0.05f}) {
        // Pointers are kept while more walkers are made, so NewWalker must not move the earlier
        // ones.
        std::vector<const Walker*> standers;
        for (const Vec3& at :
             {Vec3(-7.6f, 0, -1.56f), Vec3(-6.79f, 0, -1.69f), Vec3(-6.2f, 0, -0.9f), Vec3(-5.52f, 0, -2.6f)})
            standers.push_back(&NewWalker(at));
        // Only the start is shifted, to x = -7.6, -7.5 or -7.65, about a metre short of the first
        // stander.
        Walker& walker = NewWalker({-7.6f + aside, 0, -2.6f}, 30);
        SceneObject& goal = NewPoint({-4.48f, 0, 2.6f});
        const RoutineHandle walk = Walk(walker, goal);
        float closest = Infinity;
        const bool over = RunUntil(
            [&] {
                for (const Walker* stander : standers)
                    closest = Min(closest, FlatDistance(walker.Position(), stander->Position()));
                return !walk.IsRunning();
            },
            30);
        const std::string name = fmt::format("from {} aside", aside);
        ASSERT_TRUE(over) << fmt::format("{}: it stands at {}", name, walker.Position());
        EXPECT_EQ(walker.arrivals, 1) << name;
        EXPECT_GT(closest, 0.4f) << name;
        for (const Walker* each : standers) each->Object().Destroy();
        walker.Object().Destroy();
        goal.Destroy();
        RunFrames();
    }
}

TEST_F(LocomotionTest, AWalkStartedOnArrivalGoesOn) {
    Walker& walker = NewWalker({-5, 0, 0});
    SceneObject& first = NewPoint({-5, 0, 2});
    SceneObject& second = NewPoint({-7, 0, 2});
    RoutineHandle onward;
    walker.locomotion->OnDestinationReached.Add([&] {
        // The guard lets only the first arrival start a walk; otherwise reaching the second point
        // would start yet another.
        if (!onward) onward = Walk(walker, second);
    });
    Walk(walker, first);
    ASSERT_TRUE(RunUntil([&] { return bool(onward); }, 10));
    // The new walk begins while the first is still reporting its arrival, so the end of the first
    // must not clear away the second.
    EXPECT_TRUE(walker.locomotion->IsMoving() || onward.IsRunning());
    walker.locomotion->Stop();
    EXPECT_FALSE(onward.IsRunning()) << "the module still has the onward walk in hand";
}

TEST_F(LocomotionTest, TheBlendIsFedTheMeasuredSpeed) {
    Walker& walker = NewWalker({-5, 0, 0});
    RunSeconds(0.5f);
    // Since this never reads 0, standing still shows in Moving and not in the speed.
    EXPECT_EQ(walker.animator->GetFloat("StrafeSpeed"), 1) << "never below 1, even standing";
    EXPECT_EQ(walker.animator->GetFloat("StrafeDirection"), 0);
    EXPECT_EQ(walker.animator->GetFloat("Moving"), 0);
}

TEST_F(LocomotionTest, AMovingTargetIsPathedAfreshNoMoreOftenThanTheIntervalAllows) {
    Walker& walker = NewWalker({-5, 0, -3});
    SceneObject& target = NewPoint({-5, 0, 0});
    walker.locomotion->SetTarget(&target);
    // Gives the walker a ready path to its target, which secondsToNextPath needs: without one it
    // would take the missing path for a new request and return 0.
    const auto pathed = [&] {
        walker.paths->RebuildPath(target.Position());
        RunFrames(2);
        return walker.paths->IsPathReady();
    };
    // Seconds from now until the walker next asks for a path to its target.
    const auto secondsToNextPath = [&] {
        // Tries once a frame and takes a path that is no longer ready as the sign of a new
        // request. The count stops at 2, so a result of 2 or more means that none was made.
        float waited = 0;
        for (; waited < 2; waited += 1 / 60.0f) {
            walker.locomotion->TryRepathThrottled();
            if (!walker.paths->IsPathReady()) break;
            RunFrames();
        }
        return waited;
    };

    // The first path of a walk staggers the next by up to an interval, so that walkers sent together spread out.
    std::vector<float> delays;
    for (int trial = 0; trial < 6; ++trial) {
        ASSERT_TRUE(pathed());
        // The path is recorded as leading 1 m away from the target, far enough to call for a new
        // one, so only the interval holds it back.
        walker.locomotion->MarkRepathed(target.Position() + Vec3(1, 0, 0), 0.25f);
        delays.push_back(secondsToNextPath());
    }
    for (const float delay : delays) {
        // The wait is the interval of 0.25 s plus a stagger of up to as much again. Waiting is
        // counted in whole frames, hence the extra sixtieth at the upper end.
        EXPECT_GE(delay, 0.25f - 1e-3f);
        EXPECT_LE(delay, 0.5f + 1 / 60.0f);
    }
    EXPECT_GT(std::ranges::max(delays) - std::ranges::min(delays), 0.02f) << "not all alike";

    // A target that stays within the threshold keeps the path it has.
    ASSERT_TRUE(pathed());
    // With no delay to wait out, only the 0.3 m between the recorded point and the target can hold
    // back a request.
    walker.locomotion->MarkRepathed(target.Position() + Vec3(0.3f, 0, 0), 0);
    EXPECT_GE(secondsToNextPath(), 2);
}

TEST_F(LocomotionTest, WithoutAnIntervalEveryStepOfAFollowAsksAfresh) {
    Walker& walker = NewWalker({-5, 0, -3}, 0, R"("repathInterval": 0,)");
    // The leader stands still, so the requests counted below don't depend on its moving.
    SceneObject& leader = NewPoint({-5, 0, 1});
    walker.locomotion->MoveTo(leader, LocomotionType::Strafing, PathfindingType::Always, false, false, -1, true);
    RunSeconds(1.5f);
    int unanswered = 0;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames();
        // A path that is not ready means a request is waiting for its answer. More than 40 such
        // frames in 60 shows that asking goes on nearly without pause.
        unanswered += !walker.paths->IsPathReady();
    }
    EXPECT_GT(unanswered, 40) << "a fresh question in every physics step";
    EXPECT_LT(FlatDistance(walker.Position(), leader.Position()), 2.5f) << "and it still follows the path it has";
}

}  // namespace
}  // namespace fernwick
