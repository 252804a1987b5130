/*
 * Finds recorded lines by kind and voice, picks one at random and fills in rows that name little
 * more than their sound. The rows stay in their written order, while a cached index sorted by kind
 * and voice puts the matching ones side by side for a binary search. Callers receive a pointer
 * into _entries, so the vector must not grow or shrink while a picked line is in use.
 */
#include "game/actors/voice/VoicelinePalette.h"

#include <algorithm>

#include "engine/audio/events/AudioEvent.h"
#include "engine/base/Random.h"
#include "game/actors/voice/VoiceIds.h"
#include "game/core/sound/Sound.h"

namespace fernwick {

void VoicelineSoundEntry::Describe(Schema<VoicelineSoundEntry>& schema) {
    using E = VoicelineSoundEntry;
    schema.Required("type", &E::Type).Required("voiceId", &E::VoiceId).Required("sound", &E::Sound);
    schema.Field("clipName", &E::ClipName).Field("clipLength", &E::ClipLength);
}

void VoicelinePalette::Describe(Schema<VoicelinePalette>& schema) {
    schema.Required("entries", &VoicelinePalette::_entries);
}

namespace {

/// A row written with only its sound takes its name, length and jaw curve from the baked line.
void CompleteFromSound(VoicelineSoundEntry& entry) {
    // Only blank fields are filled below, so a value written in the row wins over the sound's. A
    // row without a sound or event stays as it is.
    if (!entry.Sound || !entry.Sound->Event()) return;
    const AudioEvent& line = *entry.Sound->Event();
    if (entry.ClipName.empty() && !line.text.empty())
        entry.ClipName = fmt::format("{}{}{}", VoiceIds::Prefix(entry.VoiceId), VoiceIds::PrefixSeparator, line.text);
    // A damaged line is named, and then stays silent when it is picked, rather than ending whoever picked it.
    if (entry.ClipLength <= 0 && !line.clips.empty() && line.clips[0])
        Guarded("VoicelinePalette", [&] { entry.ClipLength = float(line.clips[0]->Length()); });
    if (entry.JawCurve.Keys().empty()) entry.JawCurve = line.jaw;
}

}  // namespace

bool VoicelinePalette::TryGetRandomEntry(VoicelineType type, fernwick::VoiceId voiceId,
                                         const VoicelineSoundEntry*& entry) {
    size_t row = 0;
    return TryGetRandomEntry(
        type, voiceId, entry, [](size_t) { return true; }, row);
}

bool VoicelinePalette::TryGetRandomEntry(VoicelineType type, fernwick::VoiceId voiceId,
                                         const VoicelineSoundEntry*& entry,
                                         const std::function<bool(size_t row)>& allowed, size_t& row) {
    entry = nullptr;
    const std::span<const uint32_t> rows = RowsOf(type, voiceId);
    int count = 0;
    // The filter runs here and again in the loop below, so it must answer the same both times for
    // the count to fit.
    for (const uint32_t i : rows) count += allowed(i);
    if (count == 0) return false;
    int rank = Random::Range(0, count);
    for (const uint32_t i : rows) {
        // Refused rows do not use up the rank. With rows 3, 7 and 9 and 7 refused, the count is 2:
        // rank 0 picks 3 and rank 1 picks 9.
        if (!allowed(i) || rank-- > 0) continue;
        CompleteFromSound(_entries[i]);
        entry = &_entries[i];
        row = i;
        return true;
    }
    return false;
}

void VoicelinePalette::CompleteRows() {
    for (VoicelineSoundEntry& entry : _entries) CompleteFromSound(entry);
    // The result is dropped; the call is made to build the sorted index now instead of at the
    // first pick.
    RowsOf(VoicelineType::None, fernwick::VoiceId::None);
}

int VoicelinePalette::CountEntries(VoicelineType type, fernwick::VoiceId voiceId) const {
    return int(RowsOf(type, voiceId).size());
}

std::span<const uint32_t> VoicelinePalette::RowsOf(VoicelineType type, fernwick::VoiceId voiceId) const {
    const auto kind = [this](uint32_t i) { return std::pair(_entries[i].Type, _entries[i].VoiceId); };
    // Only a moved or resized vector is noticed. Changing a row's kind or voice in place leaves
    // the old order standing, so both must be settled before the first lookup.
    if (_sortedRows != _entries.data() || _sortedCount != _entries.size()) {
        _byKind.resize(_entries.size());
        for (uint32_t i = 0; i < _byKind.size(); ++i) _byKind[i] = i;
        std::ranges::stable_sort(_byKind, {}, kind);
        _sortedRows = _entries.data();
        _sortedCount = _entries.size();
    }
    // A kind and voice without rows give an empty span. The span points into the index and holds
    // until that is next rebuilt.
    const auto [first, last] = std::ranges::equal_range(_byKind, std::pair(type, voiceId), {}, kind);
    return {first, last};
}

}  // namespace fernwick
