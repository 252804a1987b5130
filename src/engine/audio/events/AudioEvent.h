#pragma once

#include <array>

#include "engine/audio/clips/AudioClip.h"
#include "engine/audio/events/AudioEventSettings.h"
#include "engine/base/Curve.h"

namespace engine {

/// Names an event in the `EventBank`. It is a hash of the event's address; all zero is none.
struct AudioEventId {
    std::array<uint8_t, 16> bytes{};

    static AudioEventId Of(std::string_view address);

    explicit operator bool() const { return *this != AudioEventId{}; }
    auto operator<=>(const AudioEventId&) const = default;
};

/// Something that can be played: one entry of a ".bank" file, at "sounds/impacts#glass_hard".
struct AudioEvent {
    static Asset<AudioEvent> Load(const AssetAddress& address);

    AudioEventId id;
    AudioEventSettings settings;
    std::vector<Asset<AudioClip>> clips;  ///< Never empty.

    std::string text;  ///< What a spoken line says.
    Curve jaw;         ///< How open the speaker's mouth is (0..1) over its seconds.
};

}  // namespace engine
