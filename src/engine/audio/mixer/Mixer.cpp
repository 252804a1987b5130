/*
 * Carries voices between the main thread, which owns the slots, and the thread that mixes.
 * `Commit` copies every slot into a snapshot of orders, `Run` plays the newest one and publishes
 * reports, and `Collect` brings those back into the slots. Both sides match a slot to its voice by
 * index and serial. Orders hold only raw pointers to what a slot owns, so a slot in use is cleared
 * only once its voice is known to have ended.
 */
#include "engine/audio/mixer/Mixer.h"

namespace engine {
namespace {

/// A single NaN from game code would get into the limiter and silence everything for good.
void MakeSafe(float& gain) { gain = std::isfinite(gain) ? std::max(gain, 0.0f) : 0.0f; }

}  // namespace

std::optional<int> Mixer::Start(std::shared_ptr<SampleSource> source, int64_t firstFrame) {
    // Takes the first free slot. When there is none the search yields the size of the list, which
    // means append, or give up at `MaxVoices`.
    const size_t voice = std::ranges::find(_slots, 0u, &Slot::serial) - _slots.begin();
    if (voice == MaxVoices) return std::nullopt;
    if (voice == _slots.size()) _slots.emplace_back();
    // Replacing the whole slot also resets settings, effects and the released mark. The status
    // starts at the first frame, so it reads correctly before any report.
    _slots[voice] = {.serial = ++_lastSerial,
                     .source = std::move(source),
                     .firstFrame = firstFrame,
                     .status = {.frame = double(firstFrame)}};
    return int(voice);
}

void Mixer::Release(int voice) {
    Slot& slot = _slots[voice];
    // The fade starts with the next `Commit`; until the end is reported, the slot keeps the source
    // and effects alive.
    slot.released = slot.settings.stopping = true;
    if (slot.status.ended) slot = {};
}

void Mixer::Commit() {
    Snapshot<VoiceOrder>& orders = _orders.Draft();
    orders.count = int(_slots.size());
    for (int i = 0; i < orders.count; ++i) {
        Slot& slot = _slots[i];
        VoiceSettings& settings = slot.settings;
        for (float* value : {&settings.volume, &settings.pitch, &settings.placement.left, &settings.placement.right}) {
            MakeSafe(*value);
        }
        // Once made, the chain stays until the slot is cleared, even if the effects are taken
        // away, so that the equaliser can glide back to flat.
        if (!slot.effects && settings.effects != AudioEffects{}) slot.effects = std::make_unique<EffectChain>();
        orders.entries[i] = {slot.serial, slot.source.get(), slot.effects.get(), slot.firstFrame, settings};
    }
    _orders.Publish();
}

void Mixer::Collect() {
    const Snapshot<VoiceReport>& reports = _reports.Newest();
    for (int i = 0; i < int(_slots.size()); ++i) {
        Slot& slot = _slots[i];
        // A report may be older than the slot's present play. If serial 7 has ended and the slot
        // now holds 9, taking the late report would mark the new sound as ended.
        if (i < reports.count && reports.entries[i].serial == slot.serial) slot.status = reports.entries[i].status;
        if (slot.released && slot.status.ended) slot = {};
    }
    while (!_slots.empty() && _slots.back().serial == 0) _slots.pop_back();
}

void Mixer::Render(std::span<Stereo> output) {
    std::ranges::fill(output, Stereo{});
    Run(int(output.size()), output);
    for (Stereo& frame : output) frame = _limiter.Process(frame);
}

void Mixer::Skip(int frames) { Run(frames, {}); }

void Mixer::Run(int frames, std::span<Stereo> output) {
    const Snapshot<VoiceOrder>& orders = _orders.Newest();
    Snapshot<VoiceReport>& reports = _reports.Draft();
    reports.count = orders.count;
    for (int i = 0; i < orders.count; ++i) {
        const VoiceOrder& order = orders.entries[i];
        Voice& voice = _voices[i];
        // A new serial means a new play, so the voice starts afresh. A free slot has serial 0 and
        // skips the loop below, which never touches its null source.
        if (voice.Serial() != order.serial) voice = Voice(order);
        for (int done = 0; order.serial != 0 && done < frames; done += Voice::BlockFrames) {
            // 600 frames are mixed as 256, 256 and 88, all under the same order.
            const int length = std::min(frames - done, Voice::BlockFrames);
            voice.Mix(order, length, output.empty() ? output : output.subspan(done, length), _pace == Pace::Patient);
        }
        reports.entries[i] = {order.serial, voice.Status()};
    }
    _reports.Publish();
}

}  // namespace engine
