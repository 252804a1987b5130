#pragma once

#include <array>
#include <atomic>
#include <memory>

#include "engine/jobs/JobHandle.h"

namespace engine {

class Playback;

/// The poses that the workers mix ahead of one round of the animators' updates. The workers take them from the end of
/// the list and the updates from its start, each as its turn comes: an update whose pose no worker has begun mixes its
/// own as before, and so does one whose pose a worker is still in the middle of, which leaves that worker to finish it
/// for nobody. A worker that loses its core mid-pose then holds up nothing but that animator's next share in a round.
/// Main thread only, but for the workers' own job.
class AheadMixes {
public:
    /// How far a pose has come. Only the main thread moves it to `Taken`, after which no worker reads its playback, and
    /// to `Abandoned`, which the worker that is mixing it turns into `Vacated` when it is done with the playback's
    /// copy.
    enum State : int { Waiting, Mixing, Mixed, Taken, Abandoned, Vacated };
    enum class Took { Nothing, Pose, Abandoned };

    AheadMixes() = default;
    AheadMixes(const AheadMixes&) = delete;
    ~AheadMixes();

    /// Makes room for a round of this many, and forgets the last round. Nothing may be waiting.
    void Begin(int count);
    /// Null if there is no room left. The state stays where it is until the round is finished.
    std::atomic<int>* Add(Playback& playback);
    /// Lets the workers begin, if there are enough poses to share.
    void Start();
    /// Lets go of every pose that no update took.
    void Finish();

    /// Takes a pose out of the round without waiting: `Pose` if a worker has mixed it, `Nothing` if none had begun it,
    /// and then none will, and `Abandoned` if a worker is still in it, which leaves it to that worker until `Release`.
    static Took Take(std::atomic<int>& state);
    /// For an abandoned pose: true once its worker is out of it, waiting for that if asked, which frees its entry.
    static bool Release(std::atomic<int>& state, bool wait);

private:
    struct Entry {
        Playback* playback = nullptr;
        std::atomic<int> state = Taken;
    };

    void MixFromTheEnd();
    /// Asks the playbacks of abandoned poses to let go of those whose workers are out of them, and counts the rest.
    int ReleaseAbandoned();

    std::unique_ptr<Entry[]> _entries;
    int _room = 0;
    int _count = 0;             ///< Entries used by the round, with those that abandoned poses still hold among them.
    int _poses = 0;             ///< Of the round.
    std::atomic<int> _end = 0;  ///< The workers take the entry before it.
    /// The workers' jobs of the latest rounds, which a worker that lost its core may still be in, at `_round` modulo
    /// their number.
    std::array<JobHandle, 8> _rounds;
    size_t _round = 0;
};

}  // namespace engine
