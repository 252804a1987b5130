/*
 * Picks a recorded line for a prompt, mood and voice. Initialize groups the lines under normalized
 * keys, and GetVoiceline normalizes its prompt the same way before looking it up, with a reworded
 * prompt as second try. SelectRandomClip then draws from the group and remembers the draw per key.
 * Both maps hold pointers into voiceLines, so Initialize must run again after that vector changes.
 */
#include "game/actors/voice/VoiceLineDatabase.h"

#include <array>

#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "game/core/sound/Sound.h"

namespace fernwick {

namespace {

// Letter for letter, so that a place found in the lowered text is the same place in the original.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return lower;
}

/// Removes every occurrence of the part, ignoring case.
void RemoveAll(std::string& text, std::string_view part) {
    // The text is lowered afresh after each cut because the positions have shifted. The part must
    // not be empty, since an empty one would be found forever.
    const std::string lowerPart = Lower(part);
    for (size_t at = Lower(text).find(lowerPart); at != std::string::npos; at = Lower(text).find(lowerPart, at))
        text.erase(at, part.size());
}

/// Prompts that the game words differently from the recordings.
constexpr std::array<std::pair<std::string_view, std::string_view>, 1> PromptMappings{
    {{"player took off your", "player took off an item of your clothing"}}};

}  // namespace

void VoiceLineEntry::Describe(Schema<VoiceLineEntry>& schema) {
    using E = VoiceLineEntry;
    schema.Field("voiceID", &E::voiceID).Field("prompt", &E::prompt).Field("audioClip", &E::audioClip);
    schema.Field("isAsshole", &E::isAsshole).Field("isRepeating", &E::isRepeating);
}

void VoiceLineDatabase::Describe(Schema<VoiceLineDatabase>& schema) {
    schema.Field("voiceLines", &VoiceLineDatabase::voiceLines);
}

// Mixes the same three fields that the key's equality compares, so equal keys get equal hashes.
size_t VoiceLineKeyHash::operator()(const VoiceLineKey& key) const {
    size_t hash = 17;
    hash = hash * 23 + std::hash<std::string>()(key.NormalizedPrompt);
    hash = hash * 23 + std::hash<bool>()(key.IsAsshole);
    return hash * 23 + std::hash<std::string>()(key.VoiceID);
}

void VoiceLineDatabase::Initialize() {
    voiceLineDict.clear();
    // The remembered draws point into voiceLines too, so they are dropped along with the groups.
    lastEntries.clear();
    for (const VoiceLineEntry& entry : voiceLines) {
        if (entry.voiceID.empty() || entry.prompt.empty()) continue;
        voiceLineDict[{NormalizePrompt(entry.prompt), entry.isAsshole, entry.voiceID}].push_back(&entry);
    }
}

// Full stops go last because the removals can uncover one: "Hat(Clone)." becomes "Hat.", then
// "hat.", then "hat".
std::string VoiceLineDatabase::NormalizePrompt(std::string_view prompt) {
    std::string text(Trimmed(prompt));
    RemoveAll(text, "(Clone)");
    RemoveAll(text, ". It is not your item, it is an item that player can use on you or put on you");
    text = Lower(text);
    while (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

std::string VoiceLineDatabase::GenerateCustomPrompt(const std::string& normalizedPrompt) {
    const std::string lower = Lower(normalizedPrompt);
    // The part may stand anywhere in the prompt, and the whole prompt is replaced: "player took
    // off your hat" becomes "player took off an item of your clothing". An empty result means that
    // no mapping fits.
    for (const auto& [part, prompt] : PromptMappings)
        if (lower.find(Lower(part)) != std::string::npos) return Lower(prompt);
    return {};
}

// Expects a prompt that is already normalized. The result points into the dictionary and holds
// until Initialize clears it.
bool VoiceLineDatabase::TryGetClips(const std::string& normalizedPrompt, bool isAsshole, const std::string& voiceID,
                                    const std::vector<const VoiceLineEntry*>*& clips) const {
    const auto found = voiceLineDict.find({normalizedPrompt, isAsshole, voiceID});
    clips = found == voiceLineDict.end() ? nullptr : &found->second;
    return clips != nullptr;
}

const VoiceLineEntry* VoiceLineDatabase::GetVoiceline(std::string_view prompt, bool isAsshole,
                                                      const std::string& voiceID) {
    if (Trimmed(prompt).empty()) return nullptr;
    VoiceLineKey key{NormalizePrompt(prompt), isAsshole, voiceID};
    const std::vector<const VoiceLineEntry*>* clips = nullptr;
    if (TryGetClips(key.NormalizedPrompt, isAsshole, voiceID, clips)) return SelectRandomClip(key, clips);
    // The key itself is changed, so the draw is remembered under the reworded prompt, and
    // differently worded questions that share its answers also share the rule against repeats.
    key.NormalizedPrompt = GenerateCustomPrompt(key.NormalizedPrompt);
    if (key.NormalizedPrompt.empty() || !TryGetClips(key.NormalizedPrompt, isAsshole, voiceID, clips)) return nullptr;
    return SelectRandomClip(key, clips);
}

const VoiceLineEntry* VoiceLineDatabase::SelectRandomClip(const VoiceLineKey& key,
                                                          const std::vector<const VoiceLineEntry*>* clips) {
    if (!clips || clips->empty()) return nullptr;
    const VoiceLineEntry* picked = clips->front();
    if (clips->size() > 1) {
        const auto last = lastEntries.find(key);
        // Draws again until the line differs from the last one. This can end because Initialize
        // adds each line to a group once, so a group of two or more holds another choice; a group
        // of two simply alternates.
        do {
            picked = Random::Pick(*clips);
        } while (last != lastEntries.end() && picked == last->second);
    }
    lastEntries[key] = picked;
    return picked;
}

}  // namespace fernwick
