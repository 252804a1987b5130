/*
 * Looks up events by id and holds what they share while playing: parameter values, bus volumes and
 * the last clip drawn for each. `Add` comes first, since a parameter exists only once an added
 * event names it.
 */
#include "engine/audio/events/EventBank.h"

namespace engine {
namespace {

bool IsAtOrBelow(std::string_view path, std::string_view bus) {
    // "bus:/music" covers "bus:/music/calm" but not "bus:/musicbox". The size check also keeps the
    // index within the path.
    return path.starts_with(bus) && (path.size() == bus.size() || bus.ends_with('/') || path[bus.size()] == '/');
}

}  // namespace

void EventBank::Add(Asset<AudioEvent> event) {
    if (!event->settings.parameter.empty()) {
        float& maximum = _parameters[event->settings.parameter].maximum;
        // The event with the most clips sets the maximum: 3 clips give 2.
        maximum = Max(maximum, float(event->clips.size() - 1));
    }
    Entry& entry = _events[event->id];
    entry.event = std::move(event);
}

Asset<AudioEvent> EventBank::Find(AudioEventId id) const {
    const auto entry = _events.find(id);
    return entry == _events.end() ? nullptr : entry->second.event;
}

std::optional<float> EventBank::ParameterMaximum(std::string_view name) const {
    const auto parameter = _parameters.find(name);
    return parameter == _parameters.end() ? std::nullopt : std::optional(parameter->second.maximum);
}

bool EventBank::SetParameter(std::string_view name, float value) {
    const auto parameter = _parameters.find(name);
    if (parameter != _parameters.end()) parameter->second.value = value;
    return parameter != _parameters.end();
}

float EventBank::Parameter(std::string_view name) const {
    const auto parameter = _parameters.find(name);
    return parameter == _parameters.end() ? 0 : parameter->second.value;
}

void EventBank::SetBusVolume(std::string_view path, float volume) { _busVolumes[std::string(path)] = volume; }

float EventBank::BusGain(std::string_view path) const {
    float gain = 1;
    for (const auto& [bus, volume] : _busVolumes) {
        // A bus without a set volume counts as 1.
        if (IsAtOrBelow(path, bus)) gain *= volume;
    }
    return gain;
}

size_t EventBank::DrawClip(const AudioEvent& event) {
    const size_t count = event.clips.size();
    if (count == 1) return 0;
    size_t& last = _events[event.id].lastClip;
    // The step is never a whole turn, so the last clip cannot repeat: of 4 clips, 3 plus a step of
    // 2 gives 1.
    return last = (last + _random.Range(1, count)) % count;
}

}  // namespace engine
