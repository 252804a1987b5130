#include "engine/animation/playback/AheadMixes.h"

#include <thread>

#include "engine/animation/playback/Playback.h"
#include "engine/jobs/Jobs.h"

namespace engine {
namespace {

/// Fewer poses than this are left to their updates: waking the workers would cost the main thread about as much as
/// they took off it, even with the updates before the animators' own to mix them in.
constexpr int FewestToShare = 4;

bool IsHeld(int state) { return state == AheadMixes::Abandoned || state == AheadMixes::Vacated; }

}  // namespace

AheadMixes::~AheadMixes() {
    Finish();
    for (const JobHandle& round : _rounds) round.Complete();
    ReleaseAbandoned();
}

void AheadMixes::Begin(int count) {
    Finish();
    // A worker may still be passing over the last round's entries, which it no longer takes, or be about to take one
    // of this round's, which is as good as any other worker's mixing it, or be in a pose that its update went on
    // without. A round does not wait for it: on a busy processor that worker may have lost its core, and the main
    // thread would sleep until it got one back. Such a pose keeps its entry until the worker is out of it; each worker
    // is in one pose at most, so the room has one entry more for each. Only new room waits for every worker to be
    // gone.
    const int held = ReleaseAbandoned();
    if (count + held > _room) {
        for (const JobHandle& round : _rounds) round.Complete();
        ReleaseAbandoned();
        _room = count + Jobs::WorkerCount();
        _entries = std::make_unique<Entry[]>(size_t(_room));
    }
    _count = 0;
    _poses = 0;
}

int AheadMixes::ReleaseAbandoned() {
    int held = 0;
    for (int index = 0; index < _room; ++index) {
        Entry& entry = _entries[size_t(index)];
        if (!IsHeld(entry.state.load(std::memory_order_acquire))) continue;
        entry.playback->DropMixAhead();
        if (entry.state.load(std::memory_order_relaxed) != Taken) ++held;
    }
    return held;
}

std::atomic<int>* AheadMixes::Add(Playback& playback) {
    while (_count < _room && IsHeld(_entries[size_t(_count)].state.load(std::memory_order_relaxed))) ++_count;
    if (_count == _room) return nullptr;
    Entry& entry = _entries[size_t(_count++)];
    entry.playback = &playback;
    ++_poses;
    // A worker of an earlier round may take it as soon as it waits, and must find its playback set up.
    entry.state.store(Waiting, std::memory_order_release);
    return &entry.state;
}

void AheadMixes::Start() {
    if (_poses < FewestToShare || Jobs::WorkerCount() == 0) return;
    _end.store(_count, std::memory_order_relaxed);
    // A worker that lost its core with nothing left to take still holds its round's job. Waiting for it would leave
    // the main thread asleep until the worker got a core back, only to hear that there was nothing to do; so only the
    // round of several frames ago is waited for, to keep no more than a few in flight, and by then it has long gone.
    JobHandle& round = _rounds[_round++ % _rounds.size()];
    round.Complete();
    round = Jobs::ParallelFor(Jobs::WorkerCount(), 1, [this](int) { MixFromTheEnd(); });
    Jobs::Kick();
}

void AheadMixes::MixFromTheEnd() {
    for (int index; (index = _end.fetch_sub(1) - 1) >= 0;) {
        Entry& entry = _entries[size_t(index)];
        int waiting = Waiting;
        // Taken by its update already, let go by a change to its animator, or an abandoned pose's.
        if (!entry.state.compare_exchange_strong(waiting, Mixing, std::memory_order_acquire)) continue;
        entry.playback->RunMixAhead();
        int mixing = Mixing;
        // Its update went on without it: the last that this worker does with the entry is to say that it is out.
        if (!entry.state.compare_exchange_strong(mixing, Mixed, std::memory_order_release)) {
            entry.state.store(Vacated, std::memory_order_release);
        }
    }
}

AheadMixes::Took AheadMixes::Take(std::atomic<int>& state) {
    int seen = Waiting;
    if (state.compare_exchange_strong(seen, Taken, std::memory_order_acquire)) return Took::Nothing;
    // A worker is on it, for the few microseconds of one pose, unless it has lost its core: mixing the pose here costs
    // no more than those microseconds, and never a turn of a busy processor.
    if (seen == Mixing && state.compare_exchange_strong(seen, Abandoned, std::memory_order_acquire)) {
        return Took::Abandoned;
    }
    state.store(Taken, std::memory_order_relaxed);
    return Took::Pose;
}

bool AheadMixes::Release(std::atomic<int>& state, bool wait) {
    while (state.load(std::memory_order_acquire) != Vacated) {
        if (!wait) return false;
        std::this_thread::yield();
    }
    state.store(Taken, std::memory_order_relaxed);
    return true;
}

void AheadMixes::Finish() {
    for (int index = 0; index < _count; ++index) {
        Entry& entry = _entries[size_t(index)];
        const int state = entry.state.load(std::memory_order_acquire);
        if (state != Taken && !IsHeld(state)) entry.playback->DropMixAhead();
    }
    _count = 0;
}

}  // namespace engine
