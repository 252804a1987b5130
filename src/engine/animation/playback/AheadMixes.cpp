#include "engine/animation/playback/AheadMixes.h"

#include <thread>

#include "engine/animation/playback/Playback.h"
#include "engine/jobs/Jobs.h"

namespace engine {
namespace {

/// Fewer poses than this are left to their updates: waking the workers would cost the main thread about as much as
/// they took off it.
constexpr int FewestToShare = 16;

}  // namespace

AheadMixes::~AheadMixes() {
    Finish();
    for (const JobHandle& round : _rounds) round.Complete();
}

void AheadMixes::Begin(int count) {
    Finish();
    // A worker may still be passing over the last round's entries, which it no longer takes, or be about to take one
    // of this round's, which is as good as any other worker's mixing it. A round does not wait for it: on a busy
    // processor that worker may have lost its core, and the main thread would sleep until it got one back only to
    // hear that there was nothing left to do. Only new room for the entries waits for every worker to be gone.
    if (count > _room) {
        for (const JobHandle& round : _rounds) round.Complete();
        _room = count;
        _entries = std::make_unique<Entry[]>(size_t(count));
    }
    _count = 0;
}

std::atomic<int>* AheadMixes::Add(Playback& playback) {
    if (_count == _room) return nullptr;
    Entry& entry = _entries[size_t(_count++)];
    entry.playback = &playback;
    // A worker of an earlier round may take it as soon as it waits, and must find its playback set up.
    entry.state.store(Waiting, std::memory_order_release);
    return &entry.state;
}

void AheadMixes::Start() {
    if (_count < FewestToShare || Jobs::WorkerCount() == 0) return;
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
        // Taken by its update already, or let go by a change to its animator.
        if (!entry.state.compare_exchange_strong(waiting, Mixing)) continue;
        entry.playback->RunMixAhead();
        entry.state.store(Mixed, std::memory_order_release);
    }
}

bool AheadMixes::Take(std::atomic<int>& state) {
    int waiting = Waiting;
    if (state.compare_exchange_strong(waiting, Taken)) return false;
    // A worker is on it, for the few microseconds of one pose.
    while (state.load(std::memory_order_acquire) != Mixed) std::this_thread::yield();
    state.store(Taken, std::memory_order_relaxed);
    return true;
}

void AheadMixes::Finish() {
    for (int index = 0; index < _count; ++index) {
        Entry& entry = _entries[size_t(index)];
        if (entry.state.load(std::memory_order_acquire) != Taken) entry.playback->DropMixAhead();
    }
    _count = 0;
}

}  // namespace engine
