#pragma once

#include <unordered_map>

#include "game/core/Game.h"

namespace fernwick {

class Sound;

/// One recorded answer to a prompt, in one voice.
struct VoiceLineEntry {
    static void Describe(Schema<VoiceLineEntry>& schema);

    std::string voiceID;
    std::string prompt;
    Asset<Sound> audioClip;
    bool isAsshole = false;  ///< Said in the rude mood.
    bool isRepeating = false;
};

struct VoiceLineKey {
    std::string NormalizedPrompt;
    bool IsAsshole = false;
    std::string VoiceID;

    bool operator==(const VoiceLineKey&) const = default;
};

struct VoiceLineKeyHash {
    size_t operator()(const VoiceLineKey& key) const;
};

/// Recorded answers by prompt, mood and voice; asked again, it gives another of the answers than the last.
class VoiceLineDatabase {
public:
    static void Describe(Schema<VoiceLineDatabase>& schema);

    void Initialize();
    /// An answer to the prompt, blind to case, outer blanks, trailing full stops and "(Clone)"; null when none.
    const VoiceLineEntry* GetVoiceline(std::string_view prompt, bool isAsshole, const std::string& voiceID);
    bool TryGetClips(const std::string& normalizedPrompt, bool isAsshole, const std::string& voiceID,
                     const std::vector<const VoiceLineEntry*>*& clips) const;
    const VoiceLineEntry* SelectRandomClip(const VoiceLineKey& key, const std::vector<const VoiceLineEntry*>* clips);
    static std::string NormalizePrompt(std::string_view prompt);
    static std::string GenerateCustomPrompt(const std::string& normalizedPrompt);
    /// Does nothing: answers are recorded ahead of time.
    void AddVoiceLine(const VoiceLineEntry&) {}

    std::vector<VoiceLineEntry> voiceLines;

private:
    std::unordered_map<VoiceLineKey, std::vector<const VoiceLineEntry*>, VoiceLineKeyHash> voiceLineDict;
    std::unordered_map<VoiceLineKey, const VoiceLineEntry*, VoiceLineKeyHash> lastEntries;
};

}  // namespace fernwick
