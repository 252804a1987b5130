#pragma once

#include "engine/audio/AudioSource.h"
#include "game/core/Game.h"

namespace fernwick {

/// Plays a list of clips on an audio source, round and round from a random one.
class AudioPlayer final : public Component {
public:
    static void Describe(Schema<AudioPlayer>& schema);

    /// Starts the current clip, unless it is playing already.
    void Play();
    void Stop();

private:
    void Awake() override;
    void Update() override;

    void PlayCurrentClip();

    Ref<AudioSource> _source;
    std::vector<Asset<AudioClip>> _clips;
    bool _playOnAwake = true;

    size_t _clipID = 0;
    bool _isPlaying = false;
};

}  // namespace fernwick
