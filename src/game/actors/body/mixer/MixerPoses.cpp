#include "game/actors/body/mixer/MixerPoses.h"

#include "engine/jobs/Jobs.h"
#include "engine/scene/FrameLoop.h"
#include "game/actors/body/mixer/DovrelMixer.h"

namespace fernwick {
namespace {

/// Before the step's routines, where the twins mix.
constexpr int BeforeTheRoutines = -10;
/// A guest's fifteen bones and those between them are a few thousand instructions.
constexpr int GuestsInABatch = 4;

}  // namespace

MixerPoses::MixerPoses() {
    FrameLoop::Insert(Phase::FixedRoutines, "MixerPoses", this, &MixerPoses::BringUpToDate, BeforeTheRoutines);
}

void MixerPoses::BringUpToDate() {
    _mixing.clear();
    for (DovrelMixer* mixer : _mixers) {
        if (mixer->MixesAnimation() && mixer->FreshenAnimatedRoot()) _mixing.push_back(mixer);
    }
    if (_mixing.empty()) return;
    // Nothing else runs while the job does: the main thread waits for it at once, and other jobs leave the scene be.
    const JobHandle job = Jobs::ParallelFor(static_cast<int>(_mixing.size()), GuestsInABatch,
                                            [this](int i) { _mixing[static_cast<size_t>(i)]->FreshenAnimatedBones(); });
    Jobs::Kick();
    job.Complete();
}

}  // namespace fernwick
