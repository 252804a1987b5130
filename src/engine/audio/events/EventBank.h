#pragma once

#include <map>

#include "engine/audio/events/AudioEvent.h"
#include "engine/base/Random.h"

namespace engine {

/// The events that can be played by id, with the global parameters and buses that they listen to.
class EventBank {
public:
    /// Makes the event known, and its parameter.
    void Add(Asset<AudioEvent> event);
    Asset<AudioEvent> Find(AudioEventId id) const;

    /// A parameter counts the clips of the events that use it, from 0. None when no event does.
    std::optional<float> ParameterMaximum(std::string_view name) const;
    /// False when no event uses it.
    bool SetParameter(std::string_view name, float value);
    float Parameter(std::string_view name) const;

    /// Buses nest by their paths: "bus:/" is the master, above "bus:/music".
    void SetBusVolume(std::string_view path, float volume);
    /// The bus's volume times those of all above it.
    float BusGain(std::string_view path) const;

    /// For an event without a parameter: any of its clips but the one that it drew last.
    size_t DrawClip(const AudioEvent& event);

private:
    struct Entry {
        Asset<AudioEvent> event;
        size_t lastClip = 0;
    };

    struct GlobalParameter {
        float value = 0;
        float maximum = 0;
    };

    std::map<AudioEventId, Entry> _events;
    std::map<std::string, GlobalParameter, std::less<>> _parameters;
    std::map<std::string, float, std::less<>> _busVolumes;
    /// Its own, so that giving a sound more variants does not change how a seeded game plays out.
    RandomGenerator _random;
};

}  // namespace engine
