#pragma once

#include <functional>

#include "engine/base/Curve.h"
#include "game/actors/voice/VoicelineType.h"
#include "game/core/Game.h"

namespace fernwick {

class Sound;

/// One recorded line: who says it, about what, and how the mouth moves while it plays.
struct VoicelineSoundEntry {
    static void Describe(Schema<VoicelineSoundEntry>& schema);

    VoicelineType Type = VoicelineType::None;
    fernwick::VoiceId VoiceId = fernwick::VoiceId::None;
    Asset<fernwick::Sound> Sound;
    std::string ClipName;  ///< "prefix - text"; taken from the sound's line when left out.
    float ClipLength = 0;  ///< Seconds; taken from the sound's clip when left out.
    Curve JawCurve;        ///< Seconds to openness 0..1; the sound's own jaw curve.
};

/// Every line that the club's people can say. Several rows may share a kind and a voice: one is picked at random.
struct VoicelinePalette {
    static void Describe(Schema<VoicelinePalette>& schema);

    /// One of the rows for this kind and voice, each as likely as the others; false and an empty entry when none.
    bool TryGetRandomEntry(VoicelineType type, fernwick::VoiceId voiceId, VoicelineSoundEntry& entry) const;
    /// The same among the rows that `allowed` lets through, told by their place in `_entries`; `row` is the one picked.
    bool TryGetRandomEntry(VoicelineType type, fernwick::VoiceId voiceId, VoicelineSoundEntry& entry,
                           const std::function<bool(size_t row)>& allowed, size_t& row) const;
    int CountEntries(VoicelineType type, fernwick::VoiceId voiceId) const;

    std::vector<VoicelineSoundEntry> _entries;
};

}  // namespace fernwick
