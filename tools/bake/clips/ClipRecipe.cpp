/*
 * Builds a clip's frames of controls: keys are sampled first, waves and the gait are added on top,
 * and changes to the clip as a whole come last.
 */
#include "bake/clips/ClipRecipe.h"

#include "bake/clips/FollowThrough.h"

namespace bake::clips {

std::vector<Controls> ClipRecipe::SampleFrames() const {
    const int steps = Max(RoundToInt(length * rate), 1);
    const KeyTrack track(keys, loop);

    std::vector<Controls> frames;
    for (int step = 0; step <= steps; ++step) {
        const float progress = float(step) / steps;
        Controls& pose = frames.emplace_back(track.Sample(progress * length));
        for (const Wave& wave : waves) AddTo(pose, wave.control, wave.ValueAt(progress * length, length, loop));
        if (gait) gait->AddTo(pose, progress);
    }
    // Reversing comes before the follow-through, so that limbs trail the motion as it plays, not
    // as it was keyed.
    if (reverse) std::ranges::reverse(frames);
    AddFollowThrough(frames, length / steps, loop, looseness);
    if (mirror) std::ranges::transform(frames, frames.begin(), Mirrored);
    return frames;
}

}  // namespace bake::clips
