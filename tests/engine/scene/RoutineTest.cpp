/*
 * Checks routines, which are coroutines run by a component, and tweens, which move values over
 * time. The fixture offers small routines that leave their progress in a shared count, along with
 * a host to run them and a handle to stop or restart them. The tweening tests use the same
 * fixture, with the host or its object as the usual target. Those about memory run the same work
 * once to warm up and then expect no allocations from a second run.
 */
#include "Probe.h"
#include "engine/scene/Tweens.h"
#include "support/AllocationCounter.h"

namespace engine::test {
namespace {

class Routines : public SceneTest {
protected:
    // The count goes up before each wait, so it is already 1 when the start of Count(2) returns,
    // and one more frame is needed after the last increment for the routine to end.
    Routine Count(int times) {
        for (int i = 0; i < times; ++i) {
            ++count;
            co_await NextFrame();
        }
    }
    // If the action stops the routine, Count must not begin, so a count still at 0 shows that the
    // stop took hold at once.
    Routine DoThenCount(std::function<void()> action) {
        action();
        co_await Count(100);
    }
    Routine WaitThenDo(float seconds, std::function<void()> action) {
        co_await Seconds(seconds);
        co_await DoThenCount(action);
    }
    // Adding 100 keeps the end of a wait apart from the single steps that Count adds.
    template <class Awaited>
    Routine CountAfter(Awaited awaited) {
        co_await awaited;
        count += 100;
    }

    Ref<Probe> host = NewProbe("Host");
    RoutineHandle handle;
    int count = 0;
};

TEST_F(Routines, TheFirstStepRunsInsideTheStartAndMayFinishThere) {
    // With nothing to wait for, the routine is over before StartRoutine returns, and the handle it
    // gives is empty.
    EXPECT_FALSE(host->StartRoutine(Count(0)));
    EXPECT_TRUE(host->StartRoutine(Count(2)));
    EXPECT_EQ(count, 1);
}

TEST_F(Routines, OneMayStopItselfEvenWhileItStarts) {
    const std::function<void()> ways[] = {
        [&] { handle.Stop(); },
        [&] { host->StopAllRoutines(); },
        [&] { host->Owner().SetActive(false), host->Owner().SetActive(true); },
        [&] { host->RestartRoutine(handle, Count(0)); },
    };
    for (const auto& stop : ways) {
        // The action runs before RestartRoutine returns, so the handle has to name the new routine
        // by then for handle.Stop() to reach it.
        host->RestartRoutine(handle, DoThenCount(stop));
        EXPECT_FALSE(handle);
        // Here the same action runs on a later frame and from a nested routine, and stopping must
        // end the outer one as well.
        host->RestartRoutine(handle, WaitThenDo(0, stop));
        RunFrames(3);
        EXPECT_FALSE(handle);
        EXPECT_EQ(count, 0);
    }
}

TEST_F(Routines, OneMayDestroyItsOwner) {
    handle = host->StartRoutine(WaitThenDo(0, [&] { host->Owner().Destroy(); }));
    RunFrames(3);
    EXPECT_FALSE(host || handle);
    // Destroying the owner does not cut the current step short: Count still adds its first 1, and
    // nothing runs after that frame.
    EXPECT_EQ(count, 1);
}

TEST_F(Routines, TheySurviveDisablingButNotAnInactiveObject) {
    handle = host->StartRoutine(Count(100));
    host->SetEnabled(false);
    RunFrames();
    EXPECT_EQ(count, 2);
    host->Owner().SetActive(false);
    // Deactivating the object ends the running routine, and a new one is refused without taking
    // its first step, so the count stays at 2.
    EXPECT_FALSE(handle || host->StartRoutine(Count(5)));
    EXPECT_EQ(count, 2);
}

TEST_F(Routines, AwaitingAHandleDoesNotTakeChargeOfIt) {
    handle = NewProbe("Other").StartRoutine(Count(3));
    // Stopping this waiter must leave the awaited routine running for the next one.
    host->StartRoutine(CountAfter(handle)).Stop();
    host->StartRoutine(CountAfter(handle));
    RunFrames(2);
    // The start and two frames make 3, but the awaited routine ends only when it is resumed once
    // more. The waiter goes on in that same frame and brings the count to 103.
    EXPECT_EQ(count, 3);
    RunFrames();
    EXPECT_EQ(count, 103);
}

TEST_F(Routines, OnlyRealSecondsPassDuringAPause) {
    Time::SetScale(0);
    host->StartRoutine(CountAfter(Seconds(0.5f)));
    host->StartRoutine(CountAfter(NextFixedStep()));
    host->StartRoutine(CountAfter(RealSeconds(0.5f)));
    RunFrames(30);
    // Of the three waits only the one in real seconds is over; neither the scaled half second nor
    // the fixed step has moved.
    EXPECT_EQ(count, 100);
    Time::SetScale(1);
    RunFrames(29);
    // The fixed step has come by now, while the scaled half second needs all 30 frames and ends
    // with the next one.
    EXPECT_EQ(count, 200);
    RunFrames();
    EXPECT_EQ(count, 300);
}

TEST_F(Routines, AnExceptionInANestedOneEndsOnlyThatChain) {
    const ExpectedError expected("while empty");
    // Using an empty Ref throws inside the nested routine, before its Count begins, so the final 5
    // comes from the other routine alone.
    handle = host->StartRoutine(WaitThenDo(0, [] { Ref<Probe>()->SetNumber(1); }));
    host->StartRoutine(Count(5));
    RunFrames(5);
    EXPECT_FALSE(handle);
    EXPECT_EQ(count, 5);
}

TEST_F(Routines, AHandleToOneThatEndedLeavesTheNextOneAlone) {
    const RoutineHandle ended = host->StartRoutine(Count(1));
    RunFrames(2);
    ASSERT_FALSE(ended);
    handle = host->StartRoutine(Count(5));
    ended.Stop();
    EXPECT_FALSE(ended);
    RunFrames(2);
    EXPECT_TRUE(handle);
    // The first routine gave 1, the start of the second another 1, and two frames 2 more; had the
    // old handle stopped it, the count would be 2.
    EXPECT_EQ(count, 4);
}

using Tweening = Routines;

TEST_F(Tweening, EasesOutQuadByDefaultAndYoyosBack) {
    SceneObject& object = host->Owner();
    Tweens::LocalMove(object, {4, 0, 0}, 1).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++count; });
    RunSeconds(0.5f);
    // Out-quad at half time is 1 - 0.5 * 0.5 = 0.75, and 0.75 of 4 is 3. The second loop then runs
    // back to 0, and completion is reported once, not per loop.
    EXPECT_NEAR(object.Position().x, 3, 1e-3f);
    RunSeconds(1.5f);
    EXPECT_EQ(object.Position().x, 0);
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(Tweens::IsTweening(object));
}

TEST_F(Tweening, ASequenceRunsItsPartsInOrderOnEveryLoopHoweverLongTheFrame) {
    SceneObject& object = host->Owner();
    std::string seen;
    const auto note = [&] { seen += fmt::format("{}/{} ", object.Position().x, object.LocalScale().x); };
    const Tween sequence = Tweens::NewSequence(host)
                               .AppendCallback(note)
                               .Append(Tweens::LocalMove(object, {1, 0, 0}, 1))
                               .Join(Tweens::Scale(object, 2, 0.5f))
                               .AppendInterval(1)
                               .AppendCallback(note)
                               .Append(Tweens::LocalMove(object, {3, 0, 0}, 1))
                               .SetLoops(2);
    RunSeconds(2.5f);
    // The first move and the joined scaling take the first second and the interval the next, so
    // the last move is half way: 1 + 0.75 * 2 = 2.5.
    EXPECT_NEAR(object.Position().x, 2.5f, 1e-2f);
    // Completing plays what is left at once, including the whole second loop with its callbacks.
    // That loop starts again from position 0 and scale 1, hence the repeated "0/1 1/2 ".
    sequence.Complete();
    EXPECT_EQ(seen, "0/1 1/2 0/1 1/2 ");
    EXPECT_EQ(object.Position().x, 3);
}

TEST_F(Tweening, DelayedCallsIgnoreAPauseAndDieWithTheirTarget) {
    Time::SetScale(0);
    Probe& doomed = NewProbe("Doomed");
    Tweens::DelayedCall(&doomed, 0.1f, [&] { count += 10; });
    // This call fires although time stands still, and then kills the scaling tween, which the
    // pause has held at 1. The doomed probe's call would have added 10.
    Tweens::DelayedCall(host, 0.1f, [&] { ++count, Tweens::KillAll(); });
    const Tween stalled = Tweens::Scale(host->Owner(), 5, 0.05f);
    doomed.Destroy();
    RunSeconds(1);
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(stalled);
    EXPECT_EQ(host->Owner().LocalScale().x, 1);
}

TEST_F(Tweening, PunchesReturnHomeAndPathsPassTheirPoints) {
    SceneObject& object = host->Owner();
    Tweens::PunchScale(object, Vector::One, 0.5f);
    Tweens::Path(object, std::array{Vec3(1, 0, 0), Vec3(1, 1, 0)}, 1).SetEase(Ease::Linear);
    RunSeconds(0.1f);
    EXPECT_GT(object.LocalScale().x, 1.9f);
    RunSeconds(0.4f);
    EXPECT_EQ(object.LocalScale(), Vector::One);
    // The path is two units long and linear over one second, so after half a second it is at its
    // first point.
    EXPECT_LT(Distance(object.Position(), Vec3(1, 0, 0)), 0.01f);
}

TEST_F(Tweening, OneMadeAfterAnotherEndedStartsAfreshAndOutOfReachOfTheOldHandle) {
    SceneObject& object = host->Owner();
    const Tween ended = Tweens::NewSequence(host)
                            .Append(Tweens::LocalMove(object, {1, 0, 0}, 0.1f))
                            .SetEase(Ease::InQuad)
                            .SetLoops(3, LoopType::Yoyo)
                            .OnKill([&] { count += 100; });
    // Three loops of 0.1 seconds are well over by now and, going back and forth, end at x = 1.
    // Ending by itself also calls OnKill, which gives the 100.
    RunSeconds(0.5f);
    ASSERT_FALSE(ended);
    ASSERT_EQ(count, 100);

    const Tween fresh = Tweens::LocalMove(object, {2, 0, 0}, 1);
    const Tween second = Tweens::LocalMove(object, {2, 0, 0}, 1);
    // The old handle must reach neither of the new tweens.
    ended.Kill();
    second.Kill();
    RunSeconds(0.5f);
    EXPECT_TRUE(fresh);
    // An in-quad ease carried over from the ended sequence would give 1.25 here, and a kept OnKill
    // would have raised the count when the second tween was killed.
    EXPECT_NEAR(object.Position().x, 1 + 0.75f, 1e-3f) << "out-quad, once, with no parts";
    EXPECT_EQ(count, 100);
}

/// A guest's evening in small: an eye that blinks through a sequence, and a routine started at each change of mind.
TEST_F(Tweening, OnceWarmTheyAllocateNothing) {
    float blink = 0;
    const auto evening = [&] {
        for (int second = 0; second < 4; ++second) {
            const auto set = [&blink](float value) { blink = value; };
            Tweens::NewSequence(host)
                .Append(Tweens::Value(host, 0.f, 1, 0.05f, set))
                .Append(Tweens::Value(host, 1.f, 0, 0.05f, set));
            // The routine of the round before is still counting when this replaces it, so stopping
            // a running routine is measured too.
            host->RestartRoutine(handle, WaitThenDo(0.2f, [] {}));
            RunSeconds(0.5f);
        }
    };
    evening();
    const AllocationCounter allocations;
    evening();
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_GT(count, 0);
}

/// A hint marker's pulse in small: an object scaled up and down and moved, each tween reading where it starts.
TEST_F(Tweening, MovingAndScalingAnObjectAllocatesNothingOnceWarm) {
    SceneObject& object = host->Owner();
    const auto pulse = [&] {
        Tweens::NewSequence(&object)
            .Append(Tweens::Scale(object, 2, 0.1f))
            .Append(Tweens::Scale(object, 1, 0.1f))
            .Append(Tweens::LocalMove(object, {1, 0, 0}, 0.1f))
            .Append(Tweens::Move(object, {2, 0, 0}, 0.1f));
        // The second scaling is half way: 2 - 0.75 * 1 = 1.25.
        RunSeconds(0.15f);
        EXPECT_NEAR(object.LocalScale().x, 1.25f, 0.05f) << "out-quad, half way back down from 2";
        RunSeconds(0.35f);
    };
    pulse();
    const AllocationCounter allocations;
    pulse();
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(object.LocalScale(), Vector::One);
    EXPECT_EQ(object.Position().x, 2);
}

/// A cue fading through its getter and setter, a guest turning to the way he stands up, a hop and a spin: each reads
/// where it starts only when it begins, and keeps that in the tween.
TEST_F(Tweening, TweensFromWhereAThingIsAllocateNothingOnceWarm) {
    SceneObject& object = host->Owner();
    SceneObject& child = SceneObject::Create("Child");
    float weight = 0;
    const auto round = [&](float from) {
        object.SetLocalScale(Vec3(from));
        object.SetPosition(Vec3(from, 0, 0));
        weight = from;
        Tweens::To(object, &SceneObject::LocalScale, &SceneObject::SetLocalScale, Vec3(2), 0.2f);
        Tweens::To(
            host, [&] { return weight; }, [&](float to) { weight = to; }, 2, 0.2f)
            .SetDelay(0.1f);
        Tweens::Rotate(object, Euler(0, 90, 0), 0.2f);
        Tweens::Jump(object, {2, 0, 0}, 0.5f, 0.2f);
        Tweens::Spin(child, {0, 0, 90}, 0.2f);
        // With from = 0 the tween must start at 0.5 and not at the 0 that held when it was made;
        // the checks below look at it half way between there and 2.
        weight = from + 0.5f;  // read when its delay is over
        RunSeconds(0.2f);
        EXPECT_GT(weight, from + 0.5f);
        EXPECT_LT(weight, 2);
        RunSeconds(0.3f);
    };
    round(0);
    const AllocationCounter allocations;
    // Starting from 1 instead of 0 means that a start value kept from the first round would not
    // fit.
    round(1);
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(object.LocalScale(), Vec3(2));
    EXPECT_EQ(weight, 2);
    EXPECT_NEAR(Angle(object.Rotation(), Euler(0, 90, 0)), 0, 0.01f);
    EXPECT_EQ(object.Position(), Vec3(2, 0, 0));
    EXPECT_NEAR(Angle(child.LocalRotation(), Euler(0, 0, 180)), 0, 0.01f) << "two spins of 90 degrees";
}

TEST_F(Tweening, AnEndedTweenMadeAgainAsASequenceAllocatesNothing) {
    float value = 0.5f;
    const auto set = [&value](float to) { value = to; };
    // These three single tweens end before the counter starts, as many as the sequence and its two
    // parts need afterwards.
    for (int i = 0; i < 3; ++i) Tweens::Value(host, 0.f, 1, 0.05f, set);
    RunSeconds(0.5f);
    const AllocationCounter allocations;
    Tweens::NewSequence(host)
        .Append(Tweens::Value(host, 0.f, 1, 0.05f, set))
        .Append(Tweens::Value(host, 1.f, 0, 0.05f, set));
    RunSeconds(0.5f);
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(value, 0);
}

}  // namespace
}  // namespace engine::test
