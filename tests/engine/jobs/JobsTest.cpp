#include <chrono>
#include <ctime>
#include <thread>

#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/jobs/JobScheduler.h"
#include "engine/jobs/Jobs.h"
#include "support/AllocationCounter.h"
#include "support/ExpectedError.h"

namespace engine {
namespace {

/// The parameter is the number of workers.
class JobsTest : public testing::TestWithParam<int> {
    void SetUp() override { Jobs::SetWorkerCount(GetParam()); }
    void TearDown() override {
        Jobs::CompleteAll();
        Jobs::SetDeterministic(false);
    }
};
INSTANTIATE_TEST_SUITE_P(Workers, JobsTest, testing::Values(0, 1, 4));

void GiveWorkersTime() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

TEST_P(JobsTest, NothingStartsBeforeAKickOrAComplete) {
    std::atomic<int> runs = 0;
    const JobHandle handle = Jobs::Schedule([&] { ++runs; });
    GiveWorkersTime();
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(handle.IsCompleted());

    handle.Complete();
    handle.Complete();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(handle.IsCompleted());
}

TEST_P(JobsTest, AJobOfOneBatchWaitedForBeforeAnyKickRunsOnTheWaitingThreadAndStillReleasesItsDependents) {
    std::thread::id ranOn;
    std::atomic<bool> bystanderRan = false;
    bool bystanderRanFirst = false;
    std::vector<int> order;
    const JobHandle first = Jobs::ParallelForRanges(8, 8, [&](int, int) {
        ranOn = std::this_thread::get_id();
        bystanderRanFirst = bystanderRan;
        order.push_back(1);
    });
    const JobHandle second = Jobs::Schedule([&] { order.push_back(2); }, first);
    // Held back by the first, so it cannot run here yet.
    const JobHandle third = Jobs::Schedule([&] { order.push_back(3); }, second);
    // Had the first gone through the pool, the kick would have let this one go with it, and a worker would take the
    // first (workers take the oldest job) or the waiting thread this one before it (it takes its own newest first).
    // Run where it is waited for, the first is over before anything is kicked.
    const JobHandle bystander = Jobs::Schedule([&] { bystanderRan = true; });
    first.Complete();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(bystanderRanFirst);
    third.Complete();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    bystander.Complete();
}

TEST_P(JobsTest, AJobThatIsOnlyPolledStillEnds) {
    bool ran = false;
    const JobHandle handle = Jobs::Schedule([&] { ran = true; }, Jobs::Schedule([] {}));
    while (!handle.IsCompleted()) Jobs::AdvanceFrame();
    EXPECT_TRUE(ran);
}

TEST_P(JobsTest, ParallelForVisitsEveryIndexOnceInBatchesOfTheGivenSize) {
    for (const int count : {0, 1, 8, 1001}) {
        std::vector<int> visits(count);
        std::vector<int> perThread(Jobs::ThreadCount());
        Jobs::ParallelForRanges(count, 8, [&](int begin, int end) {
            EXPECT_LE(end - begin, 8);
            perThread.at(Jobs::WorkerIndex()) += end - begin;
            for (int i = begin; i < end; ++i) ++visits[i];
        }).Complete();
        EXPECT_EQ(visits, std::vector<int>(count, 1));
        EXPECT_EQ(std::reduce(perThread.begin(), perThread.end()), count);
    }
}

TEST_P(JobsTest, EveryJobOfARandomGraphRunsAfterItsDependencies) {
    constexpr int Count = 3000;
    RandomGenerator random(5);
    std::vector<int> done(Count);
    std::vector<JobHandle> handles{Jobs::Schedule([&] { done[0] = 1; })};
    for (int i = 1; i < Count; ++i) {
        const int first = random.Range(0, i);
        const int second = Max(0, i - random.Range(1, 4));
        handles.push_back(Jobs::Schedule([&done, i, first, second] { done[i] = done[first] && done[second]; },
                                         Jobs::Combine({handles[first], handles[second]})));
        if (random.Chance(0.1f)) Jobs::Kick();
        if (random.Chance(0.02f)) Jobs::AdvanceFrame();
        if (random.Chance(0.02f)) random.Pick(handles).Complete();
    }
    Jobs::CompleteAll();
    EXPECT_EQ(done, std::vector<int>(Count, 1));
}

// A main thread that spins or yields while it waits keeps a core from whatever else would run on it for as long as the
// wait lasts; once it has nothing left to run itself, it watches for a moment and sleeps.
TEST_P(JobsTest, TheMainThreadSleepsWhileAWorkerRunsWhatItWaitsFor) {
    if (GetParam() == 0) GTEST_SKIP() << "the main thread runs every job itself";
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::atomic<bool> started = false;
        const JobHandle sleeper = Jobs::Schedule([&] {
            started = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
        Jobs::Kick();
        while (!started) std::this_thread::yield();
        const double before = ThreadSeconds();
        sleeper.Complete();
        EXPECT_LT(ThreadSeconds() - before, 0.5e-3) << "seconds that the main thread ran in a wait of 5 ms";
    }
}

// Waiting for one job, the main thread runs its batches, not those of another that came first: the wait would last
// until such a batch ended, however soon a worker ended the one awaited.
TEST_P(JobsTest, TheMainThreadWaitingForAJobRunsNoneOfAnEarlierOnesBatches) {
    if (GetParam() == 0) GTEST_SKIP() << "the earlier job cannot start before it is waited for";
    const int workers = Jobs::WorkerCount();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> started = 0;
    std::atomic<bool> waiting = false;
    std::atomic<int> ranInTheWait = 0;
    const JobHandle earlier = Jobs::ParallelFor(workers + 1, 1, [&](int) {
        ++started;
        if (waiting && std::this_thread::get_id() == mainThread) ++ranInTheWait;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    });
    std::atomic<bool> ran = false;
    const JobHandle awaited = Jobs::ParallelFor(2, 1, [&](int) { ran = true; });
    Jobs::Kick();
    while (started < workers) std::this_thread::yield();
    waiting = true;
    awaited.Complete();
    waiting = false;
    EXPECT_TRUE(ran);
    EXPECT_EQ(ranInTheWait, 0);
    earlier.Complete();
    EXPECT_EQ(started, workers + 1);
}

// A kick rings one sleeping worker, and each worker that finds more queued rings the next: a job of as many batches
// as there are workers has all of them on it at once, with the main thread doing none of it.
TEST_P(JobsTest, AJobOfABatchForEachWorkerHasThemAllOnItAtOnce) {
    if (GetParam() < 2) GTEST_SKIP() << "there is no second worker to wake";
    const int workers = Jobs::WorkerCount();
    std::atomic<int> started = 0;
    std::atomic<int> metTheOthers = 0;
    GiveWorkersTime();  // all of them asleep
    const JobHandle job = Jobs::ParallelFor(workers, 1, [&](int) {
        ++started;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (started < workers && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        if (started == workers) ++metTheOthers;
    });
    Jobs::Kick();
    while (!job.IsCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(metTheOthers, workers);
}

// A kick that comes while the worker that the last one rang is still on its way rings nobody: that worker takes what
// is queued by the time it comes, and wakes the next for the rest. Nothing waits for these jobs, so a kick left unheard
// would leave its job in the queue for good.
TEST_P(JobsTest, KicksInQuickSuccessionAllReachTheWorkers) {
    if (GetParam() == 0) GTEST_SKIP() << "without workers nothing runs until it is waited for";
    std::atomic<int> runs = 0;
    std::vector<JobHandle> handles;
    for (int round = 0; round < 200; ++round) {
        if (round % 20 == 0) GiveWorkersTime();  // now and then all of them asleep again
        handles.clear();
        for (int kick = 0; kick < 3; ++kick) {
            handles.push_back(Jobs::ParallelFor(kick + 1, 1, [&](int) { ++runs; }));
            Jobs::Kick();
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        const auto allDone = [&] { return std::ranges::all_of(handles, &JobHandle::IsCompleted); };
        while (!allDone() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        ASSERT_TRUE(allDone()) << "round " << round;
    }
    EXPECT_EQ(runs, 200 * 6);
}

TEST_P(JobsTest, AnOldHandleDoesNotStandForTheJobThatTookItsSlot) {
    const JobHandle old = Jobs::Schedule([] {});
    old.Complete();
    const JobHandle fresh = Jobs::Schedule([] {});
    EXPECT_TRUE(old.IsCompleted());
    old.Complete();
    EXPECT_FALSE(fresh.IsCompleted());
}

TEST_P(JobsTest, AWarmSchedulerAllocatesNothing) {
    const auto runFrames = [] {
        for (int frame = 0; frame < 50; ++frame) {
            const JobHandle first = Jobs::Schedule([bulk = std::array<int, 100>()] {});
            Jobs::Combine({first, Jobs::ParallelFor(
                                      100, 8, [](int) {}, first)})
                .Complete();
        }
    };
    runFrames();
    const test::AllocationCounter allocations;
    runFrames();
    EXPECT_EQ(allocations.Count(), 0);
}

// On a busy machine the workers come late to a frame's jobs, and the queue and the jobs waited for hold more at once
// than in any frame before; a warm scheduler needs no new memory for that. A scheduler of its own, so that what the
// other tests grew does not hide it.
TEST_P(JobsTest, WorkersThatComeLateCostAWarmSchedulerNoNewMemory) {
    if (GetParam() == 0) GTEST_SKIP() << "there are no workers to come late";
    JobScheduler scheduler;
    scheduler.SetWorkerCount(GetParam());
    const auto add = [&scheduler]<class Body>(int count, Body body, std::span<const JobHandle> after = {}) {
        return scheduler.Add(JobTypeOf<Body>, &body, count, 1, after);
    };
    const auto runFrame = [&](bool late) {
        std::atomic<bool> open = !late;
        std::atomic<int> held = 0;
        const JobHandle gate = add(GetParam(), [&](int, int) {
            ++held;
            while (!open) std::this_thread::yield();
        });
        scheduler.Kick();
        while (late ? held < GetParam() : !scheduler.IsCompleted(gate)) std::this_thread::yield();
        for (int i = 0; i < 8; ++i) add(1, [](int, int) {}, {&gate, 1});
        for (int i = 0; i < 16; ++i) {
            const JobHandle job = add(8, [](int, int) {});
            scheduler.Kick();
            while (!late && !scheduler.IsCompleted(job)) std::this_thread::yield();
        }
        open = true;
        scheduler.CompleteAll();
    };
    for (int frame = 0; frame < 5; ++frame) runFrame(false);
    const test::AllocationCounter allocations;
    runFrame(true);
    EXPECT_EQ(allocations.Count(), 0);
}

TEST_P(JobsTest, OnTheManualClockPollingSucceedsExactlyOneFrameLater) {
    Jobs::SetDeterministic(true);
    const JobHandle quick = Jobs::Schedule([] {});
    Jobs::Kick();
    GiveWorkersTime();
    const JobHandle slow = Jobs::Schedule([] { GiveWorkersTime(); });
    EXPECT_FALSE(quick.IsCompleted());

    Jobs::AdvanceFrame();
    EXPECT_TRUE(quick.IsCompleted());
    EXPECT_TRUE(slow.IsCompleted());
}

// A worker that lost its core in the last batch of a job that nothing needs any more holds up no frame's end; the job
// still reads as completed in the next frame, once it is, and only then.
TEST_P(JobsTest, OnTheManualClockTheFramesEndLeavesAJobThatAWorkerIsStillInToWhoeverAsks) {
    if (GetParam() == 0) GTEST_SKIP() << "without workers the frame's end runs every job";
    using Clock = std::chrono::steady_clock;
    JobScheduler scheduler;
    scheduler.SetWorkerCount(GetParam());
    scheduler.SetDeterministic(true);
    std::atomic<bool> open = false;
    std::atomic<bool> held = false;
    std::atomic<bool> ended = false;
    auto straggler = [&](int, int) {
        held = true;
        const auto since = Clock::now();
        while (!open && Clock::now() - since < std::chrono::seconds(2)) std::this_thread::yield();
        ended = true;
    };
    const JobHandle job = scheduler.Add(JobTypeOf<decltype(straggler)>, &straggler, 1, 1, {});
    scheduler.Kick();
    while (!held) std::this_thread::yield();

    const auto frameEnd = Clock::now();
    scheduler.AdvanceFrame();
    EXPECT_LT(Clock::now() - frameEnd, std::chrono::seconds(1));
    EXPECT_FALSE(ended);

    open = true;
    EXPECT_TRUE(scheduler.IsCompleted(job));
    EXPECT_TRUE(ended);
}

TEST_P(JobsTest, AThrowingJobIsLoggedAndReleasesItsDependentsAndItsCaptures) {
    struct Increment {
        std::shared_ptr<int> value;
        void Run() { ++*value; }
    };
    const test::ExpectedError expected("out of soap");
    const auto value = std::make_shared<int>(0);
    const JobHandle failing = Jobs::Schedule([value] { throw std::runtime_error("out of soap"); });
    Jobs::Schedule(Increment{value}, failing).Complete();
    EXPECT_EQ(*value, 1);
    EXPECT_EQ(value.use_count(), 1);
}

}  // namespace
}  // namespace engine
