#include "engine/audio/AudioSystem.h"

#include "engine/audio/clips/ClipStream.h"
#include "engine/audio/clips/Streamer.h"
#include "engine/audio/device/AudioDevice.h"
#include "engine/audio/mixer/Mixer.h"
#include "engine/base/Log.h"
#include "engine/jobs/Jobs.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

/// After the cameras have moved, since the listener rides on one.
constexpr int CommitOrder = 10000;
/// Before the scripts' updates, which ask how far their sounds have got.
constexpr int CollectOrder = -10000;

int64_t ClockFrames() { return std::llround(Time::Real() * MixRate); }

/// How far the metered streams are decoded ahead of the voices between frames: two frames' worth at sixty a second,
/// so that the next frame's mix finds even a stem pitched up by half ready.
constexpr int AheadFrames = MixRate / 30;
/// More metered streams at once than the club ever plays, so that collecting them never allocates.
constexpr size_t AheadKept = 16;

}  // namespace

AudioSystem::AudioSystem() : _clockFrames(ClockFrames()), _microphone(std::make_unique<Microphone>(!Time::IsManual())) {
    if (!Time::IsManual()) OpenDevice();
    if (!_device) _mixer = std::make_unique<Mixer>(Mixer::Pace::Patient);
    ClipStream::Prepare();
    _decodedAhead.reserve(AheadKept);
    FrameLoop::Insert(Phase::FrameStart, "Audio.FollowClock", this, &AudioSystem::BeginFrame);
    FrameLoop::Insert(Phase::Update, "Audio.Collect", this, &AudioSystem::Collect, CollectOrder);
    FrameLoop::Insert(Phase::FrameEnd, "Audio.Commit", this, &AudioSystem::EndFrame, CommitOrder);
}

AudioSystem::~AudioSystem() {
    _decodingAhead.Complete();
    _passing.Complete();
}

void AudioSystem::OpenDevice() {
    _mixer = std::make_unique<Mixer>(Mixer::Pace::Device);
    _device = AudioDevice::OpenOutput([mixer = _mixer.get()](std::span<Stereo> frames) { mixer->Render(frames); });
    if (_device) {
        _streamer = std::make_unique<Streamer>();
    } else {
        Log::Warning("No sound device, so the game is silent: {}", AudioDevice::LastError());
    }
}

AudioInstance AudioSystem::Play(EventPlayback playback) {
    const size_t slot = std::ranges::find(_playbacks, 0u, &EventPlayback::serial) - _playbacks.begin();
    if (slot == Mixer::MaxVoices) return {};
    if (slot == _playbacks.size()) _playbacks.emplace_back();
    playback.serial = ++_lastSerial;
    _playbacks[slot] = std::move(playback);
    return {uint32_t(slot), _lastSerial};
}

EventPlayback* AudioSystem::Find(uint32_t slot, uint32_t serial) {
    if (serial == 0 || slot >= _playbacks.size()) return nullptr;
    EventPlayback& playback = _playbacks[slot];
    return playback.serial == serial && !playback.wanted.stopping ? &playback : nullptr;
}

std::vector<AudioInstance> AudioSystem::Playing(AudioEventId event) {
    std::vector<AudioInstance> instances;
    for (uint32_t slot = 0; slot < _playbacks.size(); ++slot) {
        const EventPlayback* playback = Find(slot, _playbacks[slot].serial);
        if (playback && playback->event && playback->event->id == event) instances.push_back({slot, playback->serial});
    }
    std::ranges::sort(instances, {}, &AudioInstance::_serial);
    return instances;
}

void AudioSystem::StopAll() {
    for (EventPlayback& playback : _playbacks) {
        if (playback.serial != 0 && !playback.wanted.stopping) playback.Stop(playback.design.fadeOut);
    }
}

std::vector<Stereo> AudioSystem::TakeOutput() {
    return _captured ? std::exchange(*_captured, {}) : std::vector<Stereo>();
}

// Without a device the clock drives the mixer, on a worker while input and the physics steps run, as a device's
// thread would; what the voices did is fetched once it has passed, before the scripts' updates.
void AudioSystem::BeginFrame() {
    if (!_device) FollowClock();
}

void AudioSystem::Collect() {
    _passing.Complete();
    _mixer->Collect();
    for (EventPlayback& playback : _playbacks) {
        if (!playback.voice) continue;
        const VoiceStatus& status = _mixer->Status(*playback.voice);
        playback.seconds = (status.frame - double(playback.firstFrame)) / playback.source->SampleRate();
        playback.peak = status.peak;
        if (status.ended) {
            _mixer->Release(*playback.voice);
            playback = {};
        }
    }
    while (!_playbacks.empty() && _playbacks.back().serial == 0) _playbacks.pop_back();
    if (!_device && !_captured) DecodeAhead();
}

void AudioSystem::FollowClock() {
    // Ahead of the mix, which reads the same streams.
    _decodingAhead.Complete();
    _decodedAhead.clear();
    const int64_t now = ClockFrames();
    const int frames = int(now - std::exchange(_clockFrames, now));
    if (!_captured) {
        _passing = Jobs::Schedule([mixer = _mixer.get(), frames] { mixer->Skip(frames); });
        return Jobs::Kick();
    }
    _captured->resize(_captured->size() + frames);
    _mixer->Render(std::span(*_captured).last(frames));
}

void AudioSystem::EndFrame() {
    if (_listener) _listenerPose = _listener->WorldPose();
    for (EventPlayback& playback : _playbacks) {
        if (playback.serial == 0) continue;
        if (!playback.voice && !playback.wanted.stopping) Guarded("Audio", [&] { StartVoice(playback); });
        if (!playback.voice) {
            playback = {};
            continue;
        }
        if (playback.followed) playback.position = playback.followed->Position();
        _mixer->Settings(*playback.voice) = playback.AsHeard(_listenerPose, _bank);
    }
    _mixer->Commit();
}

// Without a device the next frame's mix is waited for before the scripts' updates, and in a frame without a physics
// step that is at once: the metered streams that it will read are decoded ahead while this frame's updates go on.
void AudioSystem::DecodeAhead() {
    _decodingAhead.Complete();
    _decodedAhead.clear();
    for (const EventPlayback& playback : _playbacks) {
        if (!playback.voice || !playback.source || !playback.source->IsStreamed()) continue;
        const VoiceSettings& settings = _mixer->Settings(*playback.voice);
        if (settings.metered && settings.volume > 0 && !settings.paused) _decodedAhead.push_back(playback.source);
    }
    if (_decodedAhead.empty()) return;
    _decodingAhead = Jobs::Schedule([streams = std::span(_decodedAhead)] {
        for (const std::shared_ptr<SampleSource>& stream : streams) stream->Prefetch(AheadFrames);
    });
    Jobs::Kick();
}

void AudioSystem::StartVoice(EventPlayback& playback) {
    playback.PickClip(_bank);
    if (playback.clip) playback.source = playback.clip->Open(playback.design.loop);
    if (_streamer) _streamer->Feed(playback.source);
    playback.voice = _mixer->Start(playback.source, playback.firstFrame);
}

}  // namespace engine
