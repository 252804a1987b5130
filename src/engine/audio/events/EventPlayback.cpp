/*
 * Settles which clip an event plays before its voice starts, and works out the volume and ear
 * gains for a listener.
 */
#include "engine/audio/events/EventPlayback.h"

namespace engine {

void EventPlayback::Stop(float fadeSeconds) {
    wanted.stopping = true;
    wanted.fadeSeconds = fadeSeconds;
}

void EventPlayback::PickClip(EventBank& bank) {
    if (voice || !event) return;
    if (!design.parameter.empty()) {
        const int index = RoundToInt(parameter.value_or(bank.Parameter(design.parameter)));
        // Parameter values are stored unbounded, so the index is held within the clips here.
        clip = event->clips[Clamp(index, 0, int(event->clips.size()) - 1)];
    } else if (!clip) {
        // Drawn once and kept, so repeated calls do not draw again.
        clip = event->clips[bank.DrawClip(*event)];
    }
}

VoiceSettings EventPlayback::AsHeard(const Pose& listener, const EventBank& bank) const {
    VoiceSettings settings = wanted;
    settings.volume *= design.volume;
    settings.mono = design.spatial;
    settings.placement = design.Placement(position, listener) * bank.BusGain(design.bus);
    return settings;
}

}  // namespace engine
