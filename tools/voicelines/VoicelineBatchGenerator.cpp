/*
 * Turns a table of voice lines into MP3 files through a text-to-speech service.
 * StartGenerateVoicelines reads the table, counts the work, and checks the key and the address
 * before anything is sent. It then goes voice by voice through all the texts and hands each to
 * SpeakOne, which builds the request, waits for the answer and writes the file. Both add to one
 * Result, in which written and failed together make up the total once the run ends.
 */
#include "VoicelineBatchGenerator.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/platform/Url.h"
#include "engine/platform/WallClock.h"

namespace fernwick {

namespace Log = engine::Log;

namespace {

/// Only a secure address, or a plain one to this machine, may carry the key.
bool IsAllowedService(std::string_view address) {
    if (!engine::Url::IsWebAddress(address)) return false;
    if (address.starts_with("https://")) return true;
    // Each prefix ends in ":" or "/", so a longer host name that merely begins with localhost does
    // not match.
    for (std::string_view local : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/"})
        if (address.starts_with(local)) return true;
    return false;
}

// Without HOME this is a Desktop folder below the working directory.
std::filesystem::path DefaultDesktop() {
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / "Desktop";
}

}  // namespace

VoiceLineTable VoicelineBatchGenerator::ReadVoiceLinesNew(const std::string& name) const {
    VoiceLineTable table;
    const std::optional<std::string> file =
        engine::Files::Read((desktopFolder.empty() ? DefaultDesktop() : desktopFolder) / name);
    if (!file) return table;
    for (std::string_view rest = *file; !rest.empty();) {
        // This also takes the line off `rest`, which is what moves the loop on, so it must come
        // before the `continue` below.
        const std::string_view line = engine::TakeUntil(rest, '\n');
        const size_t first = line.find('&');
        if (first == std::string_view::npos) continue;
        const size_t second = line.find('&', first + 1);
        const std::string key(engine::Trimmed(line.substr(0, first)));
        // For "hello & Hi there! & note" the separators are at 6 and 18, so 11 characters are
        // taken from 7 on and trimmed to "Hi there!".
        const std::string text(engine::Trimmed(
            line.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1)));
        auto entry = std::ranges::find(table, key, &VoiceLineTable::value_type::first);
        // The search is linear to keep the keys in file order; a key that comes back further down
        // adds to its first entry. The insertion may move the whole table, so `entry` is taken
        // anew from its result.
        if (entry == table.end()) entry = table.insert(table.end(), {key, {}});
        entry->second.push_back(text);
    }
    return table;
}

// The text "Hi, you!" with the voice id "ab" becomes "Hi1 you4ab.mp3".
std::string VoicelineBatchGenerator::FileNameFor(const std::string& text, const std::string& voiceID) {
    std::string name;
    for (const char c : text) {
        switch (c) {
            case ',': name += '1'; break;
            case '.': name += '2'; break;
            case '?': name += '3'; break;
            case '!': name += '4'; break;
            case ':': name += '5'; break;
            default: name += c;
        }
    }
    name = std::string(engine::Trimmed(name)) + voiceID;
    // Separators, control characters and the characters that no file system takes could lead out of the folder or
    // fail to be written; they become "_".
    for (char& c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f ||
            std::string_view("<>\"|*?:").find(c) != std::string_view::npos)
            c = '_';
    // Full stops in the text are digits by now, so a leading one can come only from the voice id,
    // when the text is blank. This runs before the cut below so that the added character counts
    // towards the length.
    if (name.empty() || name.front() == '.') name.insert(name.begin(), '_');
    // Room for the extension within the usual limit of 255 bytes.
    if (name.size() > 250) name.resize(250);
    return name + ".mp3";
}

std::string VoicelineBatchGenerator::RequestBody(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            escaped += '\\';
            escaped += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            escaped += fmt::format("\\u{:04x}", int(c));
        } else {
            escaped += c;
        }
    }
    // Doubled braces are literal ones to fmt; the single pair takes the escaped text, which must
    // not be escaped a second time.
    return fmt::format(R"({{"text":"{}","model_id":"eleven_turbo_v2_5","voice_settings":{{"stability":0.5,)"
                       R"("similarity_boost":0.8,"style":0.0,"use_speaker_boost":false}}}})",
                       escaped);
}

VoicelineBatchGenerator::Result VoicelineBatchGenerator::StartGenerateVoicelines(bool) {
    Result result;
    const VoiceLineTable table = ReadVoiceLinesNew(filePath);
    int texts = 0;
    for (const auto& [key, lines] : table) texts += int(lines.size());
    result.total = texts * int(voices.size());
    // An empty table or no voices ends here with all counts at zero, before the key is asked for.
    // The two checks below count the whole total as failed instead.
    if (result.total == 0) return result;

    const char* key = std::getenv(ApiKeyVariable);
    if (!key || !*key) {
        Log::Error("{} is not set", ApiKeyVariable);
        result.failed = result.total;
        return result;
    }
    if (!IsAllowedService(serviceAddress)) {
        Log::Error("The service's address must be https: '{}'", serviceAddress);
        result.failed = result.total;
        return result;
    }
    // Copied because the pointer from getenv belongs to the environment, which may change during a
    // long run.
    const std::string apiKey = key;
    for (const VoiceClass& voice : voices) {
        for (const auto& [name, lines] : table) {
            for (const std::string& text : lines) {
                // True means answered, not saved. Of six requests with one refused, one answered
                // without audio and four saved, generated is 5, written 4 and failed 2.
                if (SpeakOne(text, voice, apiKey, result)) ++result.generated;
                Log::Info("Generated: {}out of{}", result.generated, result.total);
            }
        }
    }
    return result;
}

bool VoicelineBatchGenerator::SpeakOne(const std::string& text, const VoiceClass& voice, const std::string& apiKey,
                                       Result& result) {
    std::string base = serviceAddress;
    while (base.ends_with('/')) base.pop_back();
    // Trailing slashes are off the base by now, so the path joins with exactly one. The voice id
    // is escaped to stay a single part of the path.
    engine::HttpRequest request{
        .url = base + "/v1/text-to-speech/" + engine::Url::Escape(voice.voiceID) + "/stream",
        .headers = {{"xi-api-key", apiKey}, {"Content-Type", "application/json"}, {"Accept", "application/json"}},
        .body = RequestBody(text),
        .timeout = 120,
        .maxResponseSize = size_t(64) << 20,
    };
    Log::Info("Sending voice request at: {}", engine::WallClock::Now() - engine::WallClock::ProcessStart());
    const engine::HttpResponse response = engine::HttpCall(std::move(request)).Response();
    if (!response.Succeeded()) {
        Log::Error("Voice request error: {}", response.error);
        ++result.failed;
        return false;
    }
    std::error_code error;
    // The error is not looked at here: without the folder the write below fails and is counted
    // there.
    std::filesystem::create_directories(outputFolder, error);
    if (response.body.empty()) {
        Log::Error("Downloaded audio data is empty.");
        ++result.failed;
        return true;
    }
    const std::filesystem::path path = outputFolder / FileNameFor(text, voice.voiceID);
    if (!engine::Files::WriteAtomically(path, response.body)) {
        ++result.failed;
        return true;
    }
    ++result.written;
    Log::Warning("Saved {}; it becomes a sound when the content is baked", path.string());
    return true;
}

}  // namespace fernwick
