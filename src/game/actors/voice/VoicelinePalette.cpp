#include "game/actors/voice/VoicelinePalette.h"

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
    if (!entry.Sound || !entry.Sound->Event()) return;
    const AudioEvent& line = *entry.Sound->Event();
    if (entry.ClipName.empty() && !line.text.empty())
        entry.ClipName = fmt::format("{}{}{}", VoiceIds::Prefix(entry.VoiceId), VoiceIds::PrefixSeparator, line.text);
    if (entry.ClipLength <= 0 && !line.clips.empty() && line.clips[0])
        entry.ClipLength = float(line.clips[0]->Length());
    if (entry.JawCurve.Keys().empty()) entry.JawCurve = line.jaw;
}

}  // namespace

bool VoicelinePalette::TryGetRandomEntry(VoicelineType type, fernwick::VoiceId voiceId,
                                         VoicelineSoundEntry& entry) const {
    entry = {};
    int count = 0;
    for (const VoicelineSoundEntry& row : _entries) count += row.Type == type && row.VoiceId == voiceId;
    if (count == 0) return false;
    int rank = Random::Range(0, count);
    for (const VoicelineSoundEntry& row : _entries) {
        if (row.Type != type || row.VoiceId != voiceId || rank-- > 0) continue;
        entry = row;
        CompleteFromSound(entry);
        return true;
    }
    return false;
}

}  // namespace fernwick
