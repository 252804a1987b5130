#include "engine/jobs/JobScheduler.h"

#include <algorithm>
#include <atomic>
#include <new>

#include <tbb/global_control.h>
#include <tbb/info.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>
#include <tbb/task_group.h>

#include "engine/base/Log.h"
#include "engine/jobs/Jobs.h"

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace engine {
namespace {

/// A frame's jobs are small: beyond this, waking more threads costs more than they bring, and on a busy processor the
/// workers that look for work take turns from the main thread, whose slowest frames then come later.
constexpr int MostWorkersByDefault = 2;

/// Room that a slot has from the start for the jobs that it waits for and those that wait for it.
constexpr size_t LinksInHand = 4;

// The pool passes work between threads inside a library that the thread sanitizer does not see; these tell it that
// what one thread wrote before handing a slot over is seen by the thread that takes it.
#if defined(__SANITIZE_THREAD__)
void HandOver(void* slot) { __tsan_release(slot); }
void TakeOver(void* slot) { __tsan_acquire(slot); }
#else
void HandOver(void*) {}
void TakeOver(void*) {}
#endif

}  // namespace

struct JobScheduler::Slot {
    void RunBatch(int begin, int end) {
        TakeOver(this);
        Guarded("a job", [&] { type->run(storage.data(), begin, end); });
        HandOver(this);
    }

    JobHandle handle;
    const JobType* type = nullptr;  ///< Null while the slot is free.
    std::vector<std::max_align_t> storage;
    int count = 0;
    int batchSize = 1;

    std::vector<JobHandle> dependencies;
    std::vector<Slot*> dependents;
    std::atomic<int> holds = 0;  ///< One for the kick, and one for each unfinished dependency.
    std::atomic<bool> finished = false;
    tbb::task_group group;
};

struct JobScheduler::Pool {
    explicit Pool(int threads) : limit(tbb::global_control::max_allowed_parallelism, threads), arena(threads) {}

    // The pool's workers are joined when it goes, so that none is still winding down while the program exits (a
    // leak check that stops every thread at exit trips over one that is halfway gone). Declared first, so it goes
    // last: joining fails, harmlessly, while another pool is still alive.
    struct Joiner {
        tbb::task_scheduler_handle handle{tbb::attach{}};
        ~Joiner() { tbb::finalize(handle, std::nothrow); }
    } joiner;
    tbb::global_control limit;
    tbb::task_arena arena;
};

JobScheduler::JobScheduler() { SetWorkerCount(std::min(tbb::info::default_concurrency() - 1, MostWorkersByDefault)); }

JobScheduler::~JobScheduler() { CompleteAll(); }

JobHandle JobScheduler::Add(const JobType& type, void* job, int count, int batchSize,
                            std::span<const JobHandle> after) {
    Slot& slot = TakeSlot();
    // Any slot may come to hold the largest job there is, so one that has to grow grows to that at once.
    const size_t words = type.size / sizeof(std::max_align_t) + 1;
    _largestJob = std::max(_largestJob, words);
    if (slot.storage.capacity() < words) slot.storage.reserve(_largestJob);
    slot.storage.resize(words);
    type.moveTo(slot.storage.data(), job);
    slot.type = &type;
    slot.count = count;
    slot.batchSize = std::max(batchSize, 1);
    slot.holds = 1;
    slot.finished = false;
    _unkicked.push_back(&slot);

    const std::lock_guard lock(_dependentsMutex);
    for (const JobHandle handle : after) {
        Slot* dependency = Find(handle);
        if (!dependency) continue;
        slot.dependencies.push_back(handle);
        if (dependency->finished) continue;
        dependency->dependents.push_back(&slot);
        ++slot.holds;
    }
    return slot.handle;
}

void JobScheduler::Kick() {
    if (_unkicked.empty()) return;
    _pool->arena.execute([this] {
        for (Slot* slot : _unkicked) ReleaseHold(*slot);
    });
    _unkicked.clear();
}

void JobScheduler::Complete(JobHandle handle) {
    Slot* const wanted = Find(handle);
    if (!wanted) return;
    RunHereIfAlone(*wanted);
    Kick();

    // A job joins its task group only when its last dependency ends, so those are waited for first. Chains get long,
    // hence the explicit stack.
    const size_t floor = _waitingFor.size();
    _waitingFor.push_back(handle);
    while (_waitingFor.size() > floor) {
        Slot* slot = Find(_waitingFor.back());
        if (slot && !slot->dependencies.empty()) {
            _waitingFor.push_back(slot->dependencies.back());
            slot->dependencies.pop_back();
            continue;
        }
        _waitingFor.pop_back();
        if (slot) Retire(*slot);
    }
}

void JobScheduler::CompleteAll() {
    for (size_t i = 0; i < _slots.size(); ++i) Complete(_slots[i]->handle);
}

bool JobScheduler::IsCompleted(JobHandle handle) const {
    const Slot* slot = Find(handle);
    return !slot || (!_deterministic && slot->finished);
}

void JobScheduler::AdvanceFrame() {
    if (_deterministic || _workerCount == 0) return CompleteAll();
    Kick();
    for (size_t i = 0; i < _slots.size(); ++i) {
        if (_slots[i]->finished) Complete(_slots[i]->handle);
    }
}

int JobScheduler::WorkerIndex() { return std::max(tbb::this_task_arena::current_thread_index(), 0); }

void JobScheduler::SetWorkerCount(int count) {
    CompleteAll();
    _workerCount = std::clamp(count, 0, Jobs::MaxThreads - 1);
    _pool.reset();
    _pool = std::make_unique<Pool>(_workerCount + 1);
}

void JobScheduler::RunHereIfAlone(Slot& slot) {
    // Only the kick holds it back, so every dependency has ended, and no worker can have it yet.
    if (slot.count > slot.batchSize || slot.holds != 1) return;
    const auto unkicked = std::ranges::find(_unkicked, &slot);
    if (unkicked == _unkicked.end()) return;
    _unkicked.erase(unkicked);
    slot.holds = 0;
    // Inside the pool, so that the dependents that it releases go to its workers.
    _pool->arena.execute([this, &slot] { Run(slot); });
}

JobScheduler::Slot* JobScheduler::Find(JobHandle handle) const {
    if (handle.IsEmpty()) return nullptr;
    Slot* slot = _slots[handle._slot].get();
    return slot->handle == handle && slot->type ? slot : nullptr;
}

JobScheduler::Slot& JobScheduler::TakeSlot() {
    if (_free.empty()) {
        Slot& made = *_slots.emplace_back(std::make_unique<Slot>());
        made.handle._slot = uint32_t(_slots.size() - 1);
        made.storage.reserve(_largestJob);
        made.dependencies.reserve(LinksInHand);
        made.dependents.reserve(LinksInHand);
        _free.push_back(&made);
    }
    Slot& slot = *_free.back();
    _free.pop_back();
    slot.handle._generation = std::max(slot.handle._generation + 1, 1u);
    return slot;
}

void JobScheduler::ReleaseHold(Slot& slot) {
    HandOver(&slot);
    if (--slot.holds == 0) slot.group.run([this, &slot] { Run(slot); });
}

void JobScheduler::Run(Slot& slot) {
    TakeOver(&slot);
    if (slot.count > slot.batchSize) {
        // Isolated, or this thread might pick up some long job while it waits for the last batch.
        tbb::this_task_arena::isolate([&slot] {
            tbb::parallel_for(
                tbb::blocked_range<int>(0, slot.count, size_t(slot.batchSize)),
                [&slot](const tbb::blocked_range<int>& range) { slot.RunBatch(range.begin(), range.end()); },
                tbb::simple_partitioner());
        });
        TakeOver(&slot);
    } else if (slot.count > 0) {
        slot.RunBatch(0, slot.count);
    }

    const std::lock_guard lock(_dependentsMutex);
    slot.finished = true;
    for (Slot* dependent : slot.dependents) ReleaseHold(*dependent);
    slot.dependents.clear();
    HandOver(&slot);
}

void JobScheduler::Retire(Slot& slot) {
    _pool->arena.execute([&slot] { slot.group.wait(); });
    TakeOver(&slot);
    std::exchange(slot.type, nullptr)->destroy(slot.storage.data());
    _free.push_back(&slot);
}

}  // namespace engine
