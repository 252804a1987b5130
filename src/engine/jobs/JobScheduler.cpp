#include "engine/jobs/JobScheduler.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <thread>

#include "engine/base/Log.h"
#include "engine/jobs/Jobs.h"

namespace engine {
namespace {

/// A frame's jobs are small: beyond this, waking more threads costs more than they bring, and on a busy processor the
/// workers take turns from the main thread, whose slowest frames then come later.
constexpr int MostWorkersByDefault = 2;

/// Room that a slot has from the start for the jobs that it waits for and those that wait for it.
constexpr size_t LinksInHand = 4;

/// How long the main thread, with nothing left to run itself, watches for a worker to end the batch that it waits for
/// before it goes to sleep: the last batch is often nearly done, and a sleeping thread takes longer than that to wake.
constexpr auto WatchBeforeSleeping = std::chrono::microseconds(30);

thread_local int workerIndex = 0;

/// Tells the processor that this is a busy wait, which spares the core's other thread; it gives up nothing to others.
void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

}  // namespace

struct JobScheduler::Slot {
    JobHandle handle;
    const JobType* type = nullptr;  ///< Null while the slot is free.
    std::vector<std::max_align_t> storage;
    int count = 0;
    int batchSize = 1;

    std::vector<JobHandle> dependencies;
    std::vector<Slot*> dependents;
    std::atomic<int> holds = 0;  ///< One for the kick, and one for each unfinished dependency.
    std::atomic<int> unfinishedBatches = 0;
    /// The last that a worker writes of the slot: once it is set, the main thread may retire the slot.
    std::atomic<bool> finished = false;
};

struct JobScheduler::Pool {
    struct Batch {
        Slot* slot;
        int begin;
        int end;
    };

    /// Takes the oldest queued batch. The lock must be held, and one must be queued.
    Batch Take() {
        const Batch batch = queue[next++];
        if (next == queue.size()) {
            queue.clear();
            next = 0;
        }
        queued = queue.size() - next;
        return batch;
    }

    std::mutex mutex;
    std::condition_variable workCame;    ///< For the workers that sleep.
    std::condition_variable batchEnded;  ///< For the main thread, when it sleeps in a wait.
    std::vector<Batch> queue;            ///< The batches still to run are those from `next` on.
    size_t next = 0;
    std::atomic<size_t> queued = 0;  ///< Read without the lock while the main thread watches.
    int sleepingWorkers = 0;
    bool mainSleeps = false;
    bool stopping = false;
    std::vector<std::thread> workers;
};

JobScheduler::JobScheduler() {
    SetWorkerCount(std::min(int(std::thread::hardware_concurrency()) - 1, MostWorkersByDefault));
}

JobScheduler::~JobScheduler() {
    CompleteAll();
    StopWorkers();
}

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
    for (Slot* slot : _unkicked) ReleaseHold(*slot);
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

int JobScheduler::WorkerIndex() { return workerIndex; }

void JobScheduler::SetWorkerCount(int count) {
    CompleteAll();
    StopWorkers();
    _workerCount = std::clamp(count, 0, Jobs::MaxThreads - 1);
    _pool = std::make_unique<Pool>();
    for (int index = 1; index <= _workerCount; ++index) _pool->workers.emplace_back([this, index] { Work(index); });
}

void JobScheduler::StopWorkers() {
    if (!_pool) return;
    {
        const std::lock_guard lock(_pool->mutex);
        _pool->stopping = true;
    }
    _pool->workCame.notify_all();
    for (std::thread& worker : _pool->workers) worker.join();
    _pool.reset();
}

void JobScheduler::RunHereIfAlone(Slot& slot) {
    // Only the kick holds it back, so every dependency has ended, and no worker can have it yet.
    if (slot.count > slot.batchSize || slot.holds != 1) return;
    const auto unkicked = std::ranges::find(_unkicked, &slot);
    if (unkicked == _unkicked.end()) return;
    _unkicked.erase(unkicked);
    slot.holds = 0;
    slot.unfinishedBatches = 1;
    RunBatch(slot, 0, slot.count);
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
    if (--slot.holds == 0) Queue(slot);
}

void JobScheduler::Queue(Slot& slot) {
    // A job of no work still goes through the queue as one empty batch: ending it here could end a long chain of
    // such jobs, each releasing the next, deep in this thread's stack.
    const int batches = slot.count > 0 ? (slot.count + slot.batchSize - 1) / slot.batchSize : 1;
    slot.unfinishedBatches = batches;
    Pool& pool = *_pool;
    int workersToWake = 0;
    bool wakeMain = false;
    {
        const std::lock_guard lock(pool.mutex);
        // What has been taken goes once it is half of the queue, so that a queue that is never empty does not grow.
        if (pool.next > 0 && pool.next * 2 >= pool.queue.size()) {
            pool.queue.erase(pool.queue.begin(), pool.queue.begin() + std::ptrdiff_t(pool.next));
            pool.next = 0;
        }
        for (int begin = 0; begin < std::max(slot.count, 1); begin += slot.batchSize) {
            pool.queue.push_back({&slot, begin, std::min(begin + slot.batchSize, slot.count)});
        }
        pool.queued = pool.queue.size() - pool.next;
        workersToWake = std::min(batches, pool.sleepingWorkers);
        wakeMain = pool.mainSleeps;
    }
    for (int i = 0; i < workersToWake; ++i) pool.workCame.notify_one();
    // The main thread waits for something that this job may lead to, and it may as well help with it.
    if (wakeMain) pool.batchEnded.notify_one();
}

void JobScheduler::RunBatch(Slot& slot, int begin, int end) {
    if (end > begin) Guarded("a job", [&] { slot.type->run(slot.storage.data(), begin, end); });
    if (--slot.unfinishedBatches == 0) Finish(slot);
}

bool JobScheduler::RunQueued() {
    Pool& pool = *_pool;
    std::unique_lock lock(pool.mutex);
    if (pool.next == pool.queue.size()) return false;
    const Pool::Batch batch = pool.Take();
    lock.unlock();
    RunBatch(*batch.slot, batch.begin, batch.end);
    return true;
}

void JobScheduler::Finish(Slot& slot) {
    {
        const std::lock_guard lock(_dependentsMutex);
        for (Slot* dependent : slot.dependents) ReleaseHold(*dependent);
        slot.dependents.clear();
        slot.finished = true;
    }
    // The main thread reads the flag under the pool's lock before it sleeps, so it either sees it or is woken here.
    Pool& pool = *_pool;
    bool wakeMain = false;
    {
        const std::lock_guard lock(pool.mutex);
        wakeMain = pool.mainSleeps;
    }
    if (wakeMain) pool.batchEnded.notify_one();
}

void JobScheduler::WaitFor(const Slot& slot) {
    Pool& pool = *_pool;
    auto watchedSince = std::chrono::steady_clock::time_point();
    while (!slot.finished) {
        if (RunQueued()) {
            watchedSince = {};
            continue;
        }
        // What is left of it is on the workers.
        const auto now = std::chrono::steady_clock::now();
        if (watchedSince == std::chrono::steady_clock::time_point()) watchedSince = now;
        if (now - watchedSince < WatchBeforeSleeping) {
            while (!slot.finished && pool.queued == 0 &&
                   std::chrono::steady_clock::now() - watchedSince < WatchBeforeSleeping) {
                Pause();
            }
            continue;
        }
        std::unique_lock lock(pool.mutex);
        pool.mainSleeps = true;
        pool.batchEnded.wait(lock, [&] { return slot.finished || pool.next < pool.queue.size(); });
        pool.mainSleeps = false;
        watchedSince = {};
    }
}

void JobScheduler::Retire(Slot& slot) {
    WaitFor(slot);
    std::exchange(slot.type, nullptr)->destroy(slot.storage.data());
    _free.push_back(&slot);
}

void JobScheduler::Work(int index) {
    workerIndex = index;
    Pool& pool = *_pool;
    std::unique_lock lock(pool.mutex);
    while (true) {
        if (pool.next < pool.queue.size()) {
            const Pool::Batch batch = pool.Take();
            lock.unlock();
            RunBatch(*batch.slot, batch.begin, batch.end);
            lock.lock();
            continue;
        }
        if (pool.stopping) return;
        ++pool.sleepingWorkers;
        pool.workCame.wait(lock);
        --pool.sleepingWorkers;
    }
}

}  // namespace engine
