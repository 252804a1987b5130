#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fernwick {

/// One voice of the speech service, by the service's own id.
struct VoiceClass {
    std::string voiceID;
    bool isMale = false;
    float volumeMultiplier = 1;  ///< Kept with the voice; speaking does not use it.
};

/// The lines of a table, key by key in the order that they first appear, each key's texts in file order.
using VoiceLineTable = std::vector<std::pair<std::string, std::vector<std::string>>>;

/// Asks a text-to-speech web service to speak every line of a table in every voice, one request at a time, and keeps
/// each answer as an MP3 file in one folder. It is for authoring; the game never runs it. The service's key is read
/// from the environment when generation starts, and is neither kept nor written anywhere.
class VoicelineBatchGenerator {
public:
    /// The environment variable that holds the service's key.
    static constexpr const char* ApiKeyVariable = "VOICE_SERVICE_API_KEY";

    struct Result {
        int total = 0;      ///< Texts times voices.
        int generated = 0;  ///< Requests that were answered.
        int written = 0;    ///< Files that really landed on disk.
        int failed = 0;     ///< Requests or files that went wrong.
    };

    /// Speaks the table named by `filePath` below `desktopFolder`. `isAsshole` is carried along, as the table's mood,
    /// and changes nothing that is sent.
    Result StartGenerateVoicelines(bool isAsshole = false);

    /// A table at the desktop folder and this name: "key & text" a line, further "&" ending the text. Empty when the
    /// file is missing or empty; lines without "&" carry no text and are skipped.
    VoiceLineTable ReadVoiceLinesNew(const std::string& fileName) const;
    /// The name under which a text spoken by a voice is kept: punctuation turned to digits, and anything that could
    /// lead out of the folder or is not allowed in a file name made harmless.
    static std::string FileNameFor(const std::string& text, const std::string& voiceID);
    /// The request body, JSON with the text escaped.
    static std::string RequestBody(const std::string& text);

    std::string filePath;  ///< The table, relative to the desktop folder.
    std::string fileName;  ///< Kept with the settings; the table comes from `filePath`.
    std::vector<VoiceClass> voices;
    std::filesystem::path desktopFolder;  ///< Where tables are; the user's Desktop unless set.
    std::string serviceAddress;           ///< The service's base address: https, or http to this machine only.
    std::filesystem::path outputFolder = "Assets/_Sources/_Entities/ActorsKorral/Data/Voicelines";

private:
    bool SpeakOne(const std::string& text, const VoiceClass& voice, const std::string& apiKey, Result& result);
};

}  // namespace fernwick
