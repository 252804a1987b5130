#pragma once

#include "game/core/sound/IAudioService.h"

namespace fernwick {

/// A looped scrape or swish that follows a speed: it starts when the speed rises above a crawl, climbs in pitch and
/// volume up to 1 m/s, and stops when the speed falls back. Its owner keeps the sound and the ranges, which are
/// content; this keeps the playing loop.
class DragVoice {
public:
    struct Range {
        float pitchMin = 0.7f;  ///< Barely moving.
        float pitchMax = 1.3f;  ///< From 1 m/s on.
        float volumeMin = 0.5f;
        float volumeMax = 1;
    };

    /// Metres a second below which the voice is silent.
    static constexpr float Slowest = 0.01f;

    void Follow(IAudioService& audio, SceneObject& owner, const Asset<Sound>& sound, const Range& range, float speed);
    void Stop();

private:
    PlayingSound _source;
};

}  // namespace fernwick
