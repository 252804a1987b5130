#pragma once

#include <cstdint>
#include <functional>
#include <span>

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

    /// One of the rows for this kind and voice, each as likely as the others; false and null when none. The row is
    /// lent, not copied: it stays as long as the palette. A row written with only its sound is completed from it the
    /// first time that it is picked, so that a line said again costs nothing.
    bool TryGetRandomEntry(VoicelineType type, fernwick::VoiceId voiceId, const VoicelineSoundEntry*& entry);
    /// The same among the rows that `allowed` lets through, told by their place in `_entries`; `row` is the one picked.
    bool TryGetRandomEntry(VoicelineType type, fernwick::VoiceId voiceId, const VoicelineSoundEntry*& entry,
                           const std::function<bool(size_t row)>& allowed, size_t& row);
    int CountEntries(VoicelineType type, fernwick::VoiceId voiceId) const;
    /// Completes every row written with only its sound, which reads each clip's length from its file: done as the
    /// scene loads, rather than in the frame in which a line is first picked.
    void CompleteRows();

    std::vector<VoicelineSoundEntry> _entries;

private:
    /// The rows of one kind and voice, in their order in `_entries`.
    std::span<const uint32_t> RowsOf(VoicelineType type, fernwick::VoiceId voiceId) const;

    /// Every row's place, in order of kind and voice and then of place: a line picked as a crowd falls or runs had
    /// the whole palette read twice for it. Worked out again whenever the rows are others than those it was made of.
    mutable std::vector<uint32_t> _byKind;
    mutable const VoicelineSoundEntry* _sortedRows = nullptr;
    mutable size_t _sortedCount = 0;
};

}  // namespace fernwick
