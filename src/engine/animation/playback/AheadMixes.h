#pragma once

#include <array>
#include <atomic>
#include <memory>

#include "engine/jobs/JobHandle.h"

namespace engine {

class Playback;

/// The poses that the workers mix ahead of one round of the animators' updates. The workers take them from the end of
/// the list and the updates from its start, each as its turn comes: an update whose pose no worker has begun mixes its
/// own as before, and only one that a worker is mixing waits, for that one pose. Main thread only, but for the workers'
/// own job.
class AheadMixes {
public:
    /// How far a pose has come. Only the main thread moves it to `Taken`, after which no worker reads its playback.
    enum State : int { Waiting, Mixing, Mixed, Taken };

    AheadMixes() = default;
    AheadMixes(const AheadMixes&) = delete;
    ~AheadMixes();

    /// Makes room for a round of this many, and forgets the last round. Nothing may be waiting.
    void Begin(int count);
    /// Null if there is no room left. The state stays where it is until the round is finished.
    std::atomic<int>* Add(Playback& playback);
    /// Lets the workers begin, if there are enough poses to share.
    void Start();
    /// Lets go of every pose that no update took, waiting for those that the workers are mixing.
    void Finish();

    /// Takes a pose out of the round: true once a worker has mixed it, waiting for that if need be; false if no worker
    /// had begun it, and then none will.
    static bool Take(std::atomic<int>& state);

private:
    struct Entry {
        Playback* playback = nullptr;
        std::atomic<int> state = Taken;
    };

    void MixFromTheEnd();

    std::unique_ptr<Entry[]> _entries;
    int _room = 0;
    int _count = 0;
    std::atomic<int> _end = 0;  ///< The workers take the entry before it.
    /// The workers' jobs of the latest rounds, which a worker that lost its core may still be in, at `_round` modulo
    /// their number.
    std::array<JobHandle, 8> _rounds;
    size_t _round = 0;
};

}  // namespace engine
