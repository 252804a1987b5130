#include "engine/jobs/JobScheduler.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/Wakes.h"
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

/// How long a thread about to sleep on its bell listens for a ring first, holding on to its core: a job that ends
/// often releases the next, or the main thread queues another, within a few microseconds, and a wake from the system's
/// sleep takes tens of them and a system call of the ringer's.
constexpr auto ListenBeforeSleeping = std::chrono::microseconds(5);

thread_local int workerIndex = 0;

/// Tells the processor that this is a busy wait, which spares the core's other thread; it gives up nothing to others.
void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

/// Takes the pool's lock. Whoever holds it lets go within a few instructions, so a thread that finds it taken tries
/// again for a moment: asleep on it, the main thread could wait a whole turn of a busy processor to wake.
std::unique_lock<std::mutex> LockSoon(std::mutex& mutex) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if (mutex.try_lock()) return std::unique_lock(mutex, std::adopt_lock);
        Pause();
    }
    return std::unique_lock(mutex);
}

/// Lets one thread sleep until another rings it, at the cost of one system call on each side. Armed under the pool's
/// lock before the sleeper lets go of it, so a ring that comes before the sleep is not lost. A condition variable would
/// do, but its signal can wait, asleep, for the last thread that it woke to have run: on a busy processor, the main
/// thread waking a worker then waited for milliseconds.
class Bell {
public:
    void Arm() { _state.store(Armed); }
    void Sleep() {
        const auto since = std::chrono::steady_clock::now();
        while (_state.load() == Armed && std::chrono::steady_clock::now() - since < ListenBeforeSleeping) Pause();
        int armed = Armed;
        if (_state.compare_exchange_strong(armed, Asleep)) Wakes::SleepWhile(_state, Asleep);
    }
    /// Only a sleeper that has gone to the system's sleep takes a system call to wake.
    void Ring() {
        if (_state.exchange(Rung) == Asleep) Wakes::WakeOne(_state);
    }

private:
    enum : int { Armed, Rung, Asleep };
    std::atomic<int> _state = Armed;  ///< An int, which the system can wait on directly.
};

}  // namespace

struct JobScheduler::Slot {
    JobHandle handle;
    const JobType* type = nullptr;  ///< Null while the slot is free.
    std::vector<std::max_align_t> storage;
    int count = 0;
    int batchSize = 1;

    int Batches() const { return (std::max(count, 1) + batchSize - 1) / batchSize; }

    std::vector<JobHandle> dependencies;
    std::vector<Slot*> dependents;
    /// The jobs added after this one that wait for it, whether or not it had finished when they came: the room kept
    /// for its dependents, so that how soon it finished cannot decide whether they need more.
    size_t dependentsAsked = 0;
    std::atomic<int> holds = 0;  ///< One for the kick, and one for each unfinished dependency.
    std::atomic<int> unfinishedBatches = 0;
    /// A frame has ended since it was added. On the manual clock it then reads as completed, waited for if need be.
    bool overdue = false;
    /// The last that a worker writes of the slot: once it is set, the main thread may retire the slot.
    std::atomic<bool> finished = false;
};

struct JobScheduler::Pool {
    struct Batch {
        Slot* slot;
        int begin;
        int end;
    };

    /// An idle worker to ring once the lock is let go, or -1 when there is none or nothing is left for it. The lock
    /// must be held.
    int WorkerToWake() {
        if (next == queue.size() || idle.empty()) return -1;
        const int worker = idle.back();
        idle.pop_back();
        ++rung;
        return worker;
    }

    /// Brings the oldest queued batch of this job to the front, if it has one there. The lock must be held.
    bool FindFirstOf(const Slot* slot) {
        const auto found = std::find_if(queue.begin() + std::ptrdiff_t(next), queue.end(),
                                        [slot](const Batch& batch) { return batch.slot == slot; });
        if (found == queue.end()) return false;
        std::iter_swap(queue.begin() + std::ptrdiff_t(next), found);
        return true;
    }

    /// Takes the oldest queued batch. The lock must be held, and one must be queued.
    Batch Take() {
        const Batch batch = queue[next++];
        if (next == queue.size()) {
            queue.clear();
            next = 0;
        }
        return batch;
    }

    std::mutex mutex;
    std::vector<Batch> queue;  ///< The batches still to run are those from `next` on.
    size_t next = 0;
    std::vector<Bell> bells;  ///< One for each worker.
    std::vector<int> idle;    ///< The workers asleep that nobody has rung yet, by index into `bells`.
    /// Workers rung that have not yet come to the queue. Each will look at everything queued by then, and wake the
    /// next if it leaves some, so that nobody else need ring meanwhile.
    int rung = 0;
    Bell mainBell;
    bool mainSleeps = false;        ///< And nobody has rung it yet.
    const Slot* awaited = nullptr;  ///< What the main thread sleeps until it finishes.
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
    slot.dependentsAsked = 0;
    slot.overdue = false;
    _unkicked.push_back(&slot);
    MakeRoomInQueue(slot);

    const std::lock_guard lock(_dependentsMutex);
    for (const JobHandle handle : after) {
        Slot* dependency = Find(handle);
        if (!dependency) continue;
        slot.dependencies.push_back(handle);
        if (++dependency->dependentsAsked > dependency->dependents.capacity()) {
            dependency->dependents.reserve(
                std::max(dependency->dependentsAsked, 2 * dependency->dependents.capacity()));
        }
        if (dependency->finished) continue;
        dependency->dependents.push_back(&slot);
        ++slot.holds;
    }
    return slot.handle;
}

void JobScheduler::MakeRoomInQueue(const Slot& slot) {
    _batchesInFlight += size_t(slot.Batches());
    // The batches taken stay in the queue until they are half of it, and those still waiting belong to jobs in
    // flight, so it never holds more than twice as many as are in flight. Growing by half again at least spares the
    // lock for each new job while the frames first find their size.
    const size_t wanted = 2 * _batchesInFlight;
    if (wanted <= _queueRoom) return;
    _queueRoom = std::max(wanted, _queueRoom * 3 / 2);
    const auto lock = LockSoon(_pool->mutex);
    _pool->queue.reserve(_queueRoom);
}

void JobScheduler::Kick() {
    // All that the kick lets go is queued at once, waking each worker at most once.
    _released.clear();
    for (Slot* slot : _unkicked) {
        if (--slot->holds == 0) _released.push_back(slot);
    }
    _unkicked.clear();
    if (!_released.empty()) Queue(_released);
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

bool JobScheduler::IsCompleted(JobHandle handle) {
    Slot* slot = Find(handle);
    if (!slot) return true;
    if (!_deterministic) return slot->finished;
    // On the manual clock a job reads as completed from the frame after it was added, whenever its worker ends it.
    if (!slot->overdue) return false;
    Complete(handle);
    return true;
}

void JobScheduler::AdvanceFrame() {
    if (_workerCount == 0) return CompleteAll();
    Kick();
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = *_slots[i];
        if (slot.finished) {
            Complete(slot.handle);
        } else if (slot.type) {
            // A worker that lost its core may still be in it: whoever needs it waits for it then, and nobody else does.
            slot.overdue = true;
        }
    }
}

int JobScheduler::WorkerIndex() { return workerIndex; }

void JobScheduler::SetWorkerCount(int count) {
    CompleteAll();
    // The new pool takes over the old one's queue, grown to what the frames have needed, so that the next frame's
    // batches find their room already there.
    std::vector<Pool::Batch> queue;
    if (_pool) {
        const auto lock = LockSoon(_pool->mutex);
        queue = std::move(_pool->queue);
        _pool->queue.clear();
        _pool->next = 0;
    }
    queue.clear();
    StopWorkers();
    _workerCount = std::clamp(count, 0, Jobs::MaxThreads - 1);
    _pool = std::make_unique<Pool>();
    _pool->bells = std::vector<Bell>(size_t(_workerCount));
    _pool->idle.reserve(size_t(_workerCount));
    _pool->queue = std::move(queue);
    for (int index = 1; index <= _workerCount; ++index) _pool->workers.emplace_back([this, index] { Work(index); });
}

void JobScheduler::StopWorkers() {
    if (!_pool) return;
    std::vector<int> idle;
    {
        const auto lock = LockSoon(_pool->mutex);
        _pool->stopping = true;
        idle.swap(_pool->idle);
        _pool->rung += int(idle.size());
    }
    for (const int worker : idle) _pool->bells[size_t(worker)].Ring();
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
        // Off the manual clock a job may run on into the next frame, so how many are alive at once is down to how
        // soon the workers came to them: the slots grow by half again, which a moment a little busier than the last
        // finds already there.
        const size_t toMake = std::max<size_t>(_slots.size() / 2, 1);
        _free.reserve(_slots.size() + toMake);
        for (size_t i = 0; i < toMake; ++i) {
            Slot& made = *_slots.emplace_back(std::make_unique<Slot>());
            made.handle._slot = uint32_t(_slots.size() - 1);
            made.storage.reserve(_largestJob);
            made.dependencies.reserve(LinksInHand);
            made.dependents.reserve(LinksInHand);
            _free.push_back(&made);
        }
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
    Slot* const one[] = {&slot};
    Queue(one);
}

void JobScheduler::Queue(std::span<Slot* const> slots) {
    Pool& pool = *_pool;
    int toWake = -1;
    bool wakeMain = false;
    {
        const auto lock = LockSoon(pool.mutex);
        // What has been taken goes once it is half of the queue, so that a queue that is never empty does not grow.
        if (pool.next > 0 && pool.next * 2 >= pool.queue.size()) {
            pool.queue.erase(pool.queue.begin(), pool.queue.begin() + std::ptrdiff_t(pool.next));
            pool.next = 0;
        }
        for (Slot* slot : slots) {
            // A job of no work still goes through the queue as one empty batch: ending it here could end a long chain
            // of such jobs, each releasing the next, deep in this thread's stack.
            const size_t before = pool.queue.size();
            for (int begin = 0; begin < std::max(slot->count, 1); begin += slot->batchSize) {
                pool.queue.push_back({slot, begin, std::min(begin + slot->batchSize, slot->count)});
            }
            slot->unfinishedBatches = int(pool.queue.size() - before);
        }
        // One worker is woken here, and each that takes a batch and finds more wakes the next: a wake is a system
        // call that the frame's many small jobs made the main thread pay once for each worker. None is woken while
        // one already rung is on its way, nor for a batch that this thread is about to take itself.
        if (pool.rung == 0 && !RunsNextHere(slots)) toWake = pool.WorkerToWake();
        // The main thread helps with nothing but what it waits for, whose batches were all queued before it slept.
        wakeMain = pool.mainSleeps && std::ranges::find(slots, pool.awaited) != slots.end();
        if (wakeMain) pool.mainSleeps = false;
    }
    if (toWake >= 0) pool.bells[size_t(toWake)].Ring();
    if (wakeMain) pool.mainBell.Ring();
}

bool JobScheduler::RunsNextHere(std::span<Slot* const> slots) const {
    // Only the main thread waits, and what it releases while it waits is what its wait comes to next, once the one
    // batch of each is all that is left of it.
    if (workerIndex != 0 || _waitingFor.empty()) return false;
    return std::ranges::all_of(slots, [this](const Slot* slot) {
        return slot->Batches() == 1 && std::ranges::find(_waitingFor, slot->handle) != _waitingFor.end();
    });
}

void JobScheduler::RunBatch(Slot& slot, int begin, int end) {
    if (end > begin) Guarded("a job", [&] { slot.type->run(slot.storage.data(), begin, end); });
    if (--slot.unfinishedBatches == 0) Finish(slot);
}

bool JobScheduler::RunQueued(const Slot& slot) {
    Pool& pool = *_pool;
    auto lock = LockSoon(pool.mutex);
    if (!pool.FindFirstOf(&slot)) return false;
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
    // The main thread reads the flag under the pool's lock before it sleeps, so it either sees it or is rung here.
    Pool& pool = *_pool;
    bool wakeMain = false;
    {
        const auto lock = LockSoon(pool.mutex);
        wakeMain = pool.mainSleeps && pool.awaited == &slot;
        if (wakeMain) pool.mainSleeps = false;
    }
    if (wakeMain) pool.mainBell.Ring();
}

void JobScheduler::WaitFor(const Slot& slot) {
    Pool& pool = *_pool;
    bool watched = false;
    // Its own batches, and only those: another job's, older in the queue, could keep this thread busy long after a
    // worker has ended the last batch of this one.
    while (!slot.finished) {
        if (RunQueued(slot)) continue;
        // What is left of it is on the workers.
        if (!std::exchange(watched, true)) {
            const auto since = std::chrono::steady_clock::now();
            while (!slot.finished && std::chrono::steady_clock::now() - since < WatchBeforeSleeping) Pause();
            continue;
        }
        {
            const auto lock = LockSoon(pool.mutex);
            if (slot.finished || pool.FindFirstOf(&slot)) continue;
            pool.mainBell.Arm();
            pool.awaited = &slot;
            pool.mainSleeps = true;
        }
        pool.mainBell.Sleep();
    }
}

void JobScheduler::Retire(Slot& slot) {
    WaitFor(slot);
    _batchesInFlight -= size_t(slot.Batches());
    std::exchange(slot.type, nullptr)->destroy(slot.storage.data());
    _free.push_back(&slot);
}

void JobScheduler::Work(int index) {
    workerIndex = index;
    Pool& pool = *_pool;
    Bell& bell = pool.bells[size_t(index - 1)];
    bool woken = false;
    while (true) {
        auto lock = LockSoon(pool.mutex);
        if (std::exchange(woken, false)) --pool.rung;
        if (pool.next < pool.queue.size()) {
            const Pool::Batch batch = pool.Take();
            const int toWake = pool.WorkerToWake();
            lock.unlock();
            if (toWake >= 0) pool.bells[size_t(toWake)].Ring();
            RunBatch(*batch.slot, batch.begin, batch.end);
            continue;
        }
        if (pool.stopping) return;
        bell.Arm();
        pool.idle.push_back(index - 1);
        lock.unlock();
        bell.Sleep();
        woken = true;
    }
}

}  // namespace engine
