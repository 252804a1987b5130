/*
 * Runs one voice's block in place through low pass, distortion, reverb and equaliser, in that
 * fixed order. Distortion works on each sample alone, but the filters, the reverb and the
 * equaliser carry state from one block to the next, so blocks must arrive in playing order. Only
 * the equaliser moves gradually towards its settings; the other stages take theirs at the start of
 * a block.
 */
#include "engine/audio/mixer/EffectChain.h"

namespace engine {
namespace {

/// The equaliser glides to a new setting in steps too small to be heard as ticks.
constexpr size_t GlideFrames = 4;
constexpr float GlideDb = 0.02f;

// Lands exactly on the wanted value once it is within one step, which lets the comparisons in
// `Equalise` and `Process` come to rest.
void Glide(float& decibels, float wanted) { decibels = std::clamp(wanted, decibels - GlideDb, decibels + GlideDb); }

void Distort(float level, std::span<Stereo> block) {
    // The cap keeps the divisor above zero at level 1. At level 0.5 the drive is 2, so a sample of
    // 0.1 becomes 0.3 / 1.2 = 0.25 while 1 stays 1.
    const float drive = 2 * level / (1 - std::min(level, 0.99f));
    const auto shape = [drive](float sample) { return (1 + drive) * sample / (1 + drive * std::abs(sample)); };
    for (Stereo& frame : block) frame = {shape(frame.left), shape(frame.right)};
}

}  // namespace

void EffectChain::Process(const AudioEffects& effects, std::span<Stereo> block) {
    if (effects.lowPass) LowPass(*effects.lowPass, block);
    // An empty optional compares as less than 0, so the value is read only when there is one.
    if (effects.distortion > 0.0f) Distort(*effects.distortion, block);
    if (effects.reverb) Reverberate(*effects.reverb, block);

    // An equaliser that was taken away still has to glide back to flat.
    const bool flat = _equaliser.lowDb == 0 && _equaliser.midDb == 0 && _equaliser.highDb == 0;
    if (effects.equaliser) {
        Equalise(*effects.equaliser, block);
    } else if (!flat) {
        Equalise({0, 0, 0, _equaliser.lowCrossoverHz, _equaliser.highCrossoverHz}, block);
    }
}

void EffectChain::LowPass(const LowPassSettings& settings, std::span<Stereo> block) {
    _lowPass.SetLowPass(settings.cutoffHz, std::max(settings.resonance, 1.0f) * Filter<Stereo>::Flat);
    for (Stereo& frame : block) frame = _lowPass.Process(frame);
}

void EffectChain::Reverberate(const ReverbSettings& settings, std::span<Stereo> block) {
    // Reconfigures only on a change, and remembers the new settings in the same expression.
    if (settings != _reverbSettings) _reverb.Configure(_reverbSettings = settings);
    for (Stereo& frame : block) frame = _reverb.Process(frame);
}

void EffectChain::Equalise(const EqualiserSettings& wanted, std::span<Stereo> block) {
    float midGain = DecibelsToGain(_equaliser.midDb);
    for (size_t i = 0; i < block.size(); ++i) {
        // Gains glide, but the crossovers jump at once. A 6 dB change takes 300 steps, or 1200
        // frames.
        if (i % GlideFrames == 0 && _equaliser != wanted) {
            Glide(_equaliser.lowDb, wanted.lowDb);
            Glide(_equaliser.midDb, wanted.midDb);
            Glide(_equaliser.highDb, wanted.highDb);
            _equaliser.lowCrossoverHz = wanted.lowCrossoverHz;
            _equaliser.highCrossoverHz = wanted.highCrossoverHz;
            // The shelves are set relative to the middle band, because the mid gain is applied to
            // everything afterwards. With 6, 2 and -1 dB they get +4 and -3, and the common +2
            // restores all three.
            _lowShelf.SetLowShelf(_equaliser.lowCrossoverHz, _equaliser.lowDb - _equaliser.midDb);
            _highShelf.SetHighShelf(_equaliser.highCrossoverHz, _equaliser.highDb - _equaliser.midDb);
            midGain = DecibelsToGain(_equaliser.midDb);
        }
        block[i] = _highShelf.Process(_lowShelf.Process(block[i])) * midGain;
    }
}

}  // namespace engine
