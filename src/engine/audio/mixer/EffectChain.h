#pragma once

#include <span>

#include "engine/audio/mixer/VoiceSettings.h"

namespace engine {

/// The running state of one voice's effects. It is made on the main thread, since it allocates, and from then on is
/// touched only by the thread that mixes.
class EffectChain {
public:
    void Process(const AudioEffects& effects, std::span<Stereo> block);

private:
    void LowPass(const LowPassSettings& settings, std::span<Stereo> block);
    void Reverberate(const ReverbSettings& settings, std::span<Stereo> block);
    void Equalise(const EqualiserSettings& wanted, std::span<Stereo> block);

    Filter<Stereo> _lowPass{MixRate};
    ReverbSettings _reverbSettings;
    Reverb _reverb{MixRate, _reverbSettings};
    EqualiserSettings _equaliser;
    Filter<Stereo> _lowShelf{MixRate};
    Filter<Stereo> _highShelf{MixRate};
};

}  // namespace engine
