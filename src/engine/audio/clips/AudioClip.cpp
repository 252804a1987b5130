#include "engine/audio/clips/AudioClip.h"

#include "engine/audio/clips/ClipStream.h"
#include "engine/audio/clips/OggVorbisHeader.h"
#include "engine/audio/clips/SourcePool.h"
#include "engine/audio/mixer/Mixer.h"

namespace engine {
namespace {

constexpr double LongestInMemorySeconds = 10;
constexpr float FullScale = 32768;
/// Short clips' sources that nobody holds, kept for the next plays: no more than the mixer can voice at once, so that
/// once that many have played together, starting one allocates nothing.
constexpr size_t IdleKept = Mixer::MaxVoices;

}  // namespace

class AudioClip::MemorySource final : public SampleSource {
public:
    void Restart(Asset<AudioClip> clip, bool loop) {
        _clip = std::move(clip);
        _loop = loop;
    }
    /// Waiting for its next play, it keeps no clip's samples alive.
    void Idle() { _clip.reset(); }

    int SampleRate() const override { return _clip->_sampleRate; }
    std::optional<int64_t> Length() const override { return _loop ? std::nullopt : std::optional(_clip->_frames); }

    void Prefetch(int) override {
        if (_clip->_samples.empty()) _clip->Decode();
    }

    void Read(int64_t first, std::span<Stereo> frames) const override {
        const AudioClip& clip = *_clip;
        int64_t index = _loop ? first % clip._frames : first;
        for (Stereo& frame : frames) {
            frame = {};
            if (index >= 0 && index < clip._frames) {
                const int16_t* samples = &clip._samples[index * clip._channels];
                frame = {samples[0] / FullScale, samples[clip._channels - 1] / FullScale};
            }
            if (++index == clip._frames && _loop) index = 0;
        }
    }

private:
    Asset<AudioClip> _clip;
    bool _loop = false;
};

Asset<AudioClip> AudioClip::Load(const AssetAddress& address) {
    return std::make_shared<AudioClip>(address.Locate({".wav", ".ogg", ".flac"}));
}

double AudioClip::Length() {
    ReadHeader();
    return double(_frames) / _sampleRate;
}

std::shared_ptr<SampleSource> AudioClip::Open(bool loop) {
    if (Length() <= LongestInMemorySeconds && _file.extension() == ".wav") {
        std::shared_ptr<MemorySource> source = SourcePool<MemorySource, IdleKept>::Take();
        source->Restart(shared_from_this(), loop);
        return source;
    }
    return ClipStream::Make({shared_from_this(), &_file}, _sampleRate, _frames, loop);
}

void AudioClip::ReadHeaderAhead() noexcept {
    try {
        ReadHeader();
    } catch (const std::exception&) {
        // Said when it is first played or asked about, as for a clip that nothing read ahead.
    }
}

void AudioClip::ReadHeader() {
    if (_frames > 0) return;
    // Setting a decoder up only to learn the length would take a good part of a frame.
    if (_file.extension() == ".ogg") {
        if (const auto header = OggVorbisHeader::Read(_file)) {
            _channels = header->channels;
            _sampleRate = header->sampleRate;
            _frames = header->frames;
            return;
        }
    }
    const SoundFile file(_file);
    _channels = file.Channels();
    _sampleRate = file.SampleRate();
    _frames = file.Length();
}

void AudioClip::Decode() {
    // Sized first: should the file have gone since its header was read, the clip is silent from then on.
    _samples.resize(_frames * _channels);
    std::vector<Stereo> frames(_frames);
    SoundFile(_file).Read(0, frames);

    const auto quantise = [](float sample) {
        return int16_t(std::clamp(sample * FullScale, -FullScale, FullScale - 1));
    };
    for (int64_t i = 0; i < _frames; ++i) {
        _samples[i * _channels] = quantise(frames[i].left);
        _samples[(i + 1) * _channels - 1] = quantise(frames[i].right);
    }
}

}  // namespace engine
