// Speaks a table of voice lines in one or more voices through a text-to-speech service.
//   VOICE_SERVICE_API_KEY=... voicelines --service https://HOST --table lines.txt --voice ID [--voice ID]...
//     [--desktop FOLDER] [--out FOLDER]
// The table is found below the desktop folder. It exits with 1 when anything failed.
#include <cstdio>
#include <string_view>

#include "VoicelineBatchGenerator.h"

int main(int argc, char** argv) {
    fernwick::VoicelineBatchGenerator generator;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        const char* value = argv[i + 1];
        if (option == "--service")
            generator.serviceAddress = value;
        else if (option == "--table")
            generator.filePath = value;
        else if (option == "--voice")
            generator.voices.push_back({.voiceID = value});
        else if (option == "--desktop")
            generator.desktopFolder = value;
        else if (option == "--out")
            generator.outputFolder = value;
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    const auto result = generator.StartGenerateVoicelines();
    if (result.total == 0) {
        std::fprintf(stderr, "nothing to speak: no table, no lines or no voice\n");
        return 1;
    }
    std::printf("%d of %d files written, %d failed\n", result.written, result.total, result.failed);
    return result.failed == 0 && result.written == result.total ? 0 : 1;
}
