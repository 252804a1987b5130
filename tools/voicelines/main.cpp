/*
 * Binds the command-line options straight to the generator's fields, runs it once, and turns the
 * returned counts into a message and the exit code.
 */
#include <cstdlib>

#include <CLI/CLI.hpp>

#include "VoicelineBatchGenerator.h"

int main(int argc, char** argv) {
    fernwick::VoicelineBatchGenerator generator;
    std::vector<std::string> voices;
    CLI::App app(
        "Speaks a table of voice lines in one or more voices through a text-to-speech service, with the key "
        "in VOICE_SERVICE_API_KEY. It fails when any line was not written.");
    app.add_option("--service", generator.serviceAddress, "The service's address, https://HOST")->required();
    app.add_option("--table", generator.filePath, "The table of lines, found below the desktop folder")->required();
    app.add_option("--voice", voices, "The id of a voice to speak them in; give it once for each voice")->required();
    app.add_option("--desktop", generator.desktopFolder, "Where the table lies, if not on the user's Desktop");
    app.add_option("--out", generator.outputFolder, "Where the files go")->capture_default_str();
    // Returns from main on a parse error or --help; the variables bound above hold the user's
    // values only after this.
    CLI11_PARSE(app, argc, argv);
    for (const std::string& voice : voices) generator.voices.push_back({.voiceID = voice});

    const auto result = generator.StartGenerateVoicelines();
    // Tested apart because 0 written of 0 with 0 failed would count as success in the last check.
    if (result.total == 0) {
        fmt::print(stderr, "nothing to speak: no table, no lines or no voice\n");
        return EXIT_FAILURE;
    }
    fmt::print("{} of {} files written, {} failed\n", result.written, result.total, result.failed);
    // A zero failure count is not enough: 8 written of 10 with 0 failed still exits with failure.
    return result.failed == 0 && result.written == result.total ? EXIT_SUCCESS : EXIT_FAILURE;
}
