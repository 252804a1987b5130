/*
 * Splits clip names at the first separator into a voice and a spoken text, and maps voices to
 * prefixes and back through one table.
 */
#include "game/actors/voice/VoiceIds.h"

#include <array>
#include <utility>

#include "engine/base/Strings.h"
#include "game/core/Game.h"

namespace fernwick {

namespace {

constexpr std::array<std::pair<std::string_view, VoiceId>, 7> Prefixes{{
    {"boss", VoiceId::Boss},
    {"stripper", VoiceId::Stripper},
    {"bartender", VoiceId::Bartender},
    {"visitor_m1", VoiceId::VisitorM1},
    {"visitor_m2", VoiceId::VisitorM2},
    {"visitor_f1", VoiceId::VisitorF1},
    {"visitor_f2", VoiceId::VisitorF2},
}};

}  // namespace

VoiceId VoiceIds::FromClipName(std::string_view clipName) {
    const size_t separator = clipName.find(PrefixSeparator);
    // The whole part before the separator must equal a prefix: "Boss - Hello" gives "boss" and
    // matches, while "boss2 - Hello" gives None. A name without a separator is compared whole.
    const std::string prefix =
        ToLower(Trimmed(separator == std::string_view::npos ? clipName : clipName.substr(0, separator)));
    for (const auto& [name, voice] : Prefixes)
        if (prefix == name) return voice;
    return VoiceId::None;
}

std::string VoiceIds::SpokenTextFromClipName(std::string_view clipName) {
    const size_t separator = clipName.find(PrefixSeparator);
    if (separator == std::string_view::npos) return std::string(Trimmed(clipName));
    // Later separators stay in the text, so "boss - Wait - stop" yields "Wait - stop".
    return std::string(Trimmed(clipName.substr(separator + PrefixSeparator.size())));
}

std::string_view VoiceIds::Prefix(VoiceId voice) {
    for (const auto& [name, id] : Prefixes)
        if (id == voice) return name;
    return {};
}

}  // namespace fernwick
