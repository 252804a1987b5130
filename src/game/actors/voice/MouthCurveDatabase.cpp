/*
 * Finds the jaw curve of a sound, by the sound itself or by its name. Both lookups are filled
 * together from the entries at the first query, and SetEntries marks them stale so that the next
 * query fills them again.
 */
#include "game/actors/voice/MouthCurveDatabase.h"

#include "game/core/sound/Sound.h"

namespace fernwick {

void MouthCurveDatabase::Entry::Describe(Schema<Entry>& schema) {
    schema.Required("sourceClip", &Entry::SourceClip).Field("voiceId", &Entry::VoiceId);
    schema.Field("length", &Entry::Length);
}

void MouthCurveDatabase::Describe(Schema<MouthCurveDatabase>& schema) {
    schema.Field("entries", &MouthCurveDatabase::_entries);
}

void MouthCurveDatabase::SetEntries(std::vector<Entry> entries) {
    _entries = std::move(entries);
    _built = false;
}

void MouthCurveDatabase::BuildLookups() const {
    if (_built) return;
    _built = true;
    _byClip.clear();
    _byName.clear();
    // Entries without a clip or without keys in their curve are left out, so a query for them
    // fails. When two entries share a clip or a name, the later one replaces the earlier.
    for (const Entry& entry : _entries) {
        // A sound baked as a spoken line carries its own curve; one written here wins.
        Curve curve = entry.JawCurve;
        if (curve.Keys().empty() && entry.SourceClip && entry.SourceClip->Event())
            curve = entry.SourceClip->Event()->jaw;
        if (!entry.SourceClip || curve.Keys().empty()) continue;
        _byClip[entry.SourceClip.get()] = curve;
        _byName[entry.SourceClip->Name()] = curve;
    }
}

// On failure the caller's curve is left as it was.
bool MouthCurveDatabase::TryGetCurve(const Asset<Sound>& clip, Curve& curve) const {
    if (!clip) return false;
    BuildLookups();
    const auto found = _byClip.find(clip.get());
    if (found == _byClip.end()) return false;
    curve = found->second;
    return true;
}

bool MouthCurveDatabase::TryGetCurveByName(std::string_view name, Curve& curve) const {
    if (name.empty()) return false;
    BuildLookups();
    const auto found = _byName.find(name);
    if (found == _byName.end()) return false;
    curve = found->second;
    return true;
}

}  // namespace fernwick
