#include "game/actors/voice/VoiceIds.h"

#include <array>
#include <utility>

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

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

VoiceId VoiceIds::FromClipName(std::string_view clipName) {
    const size_t separator = clipName.find(PrefixSeparator);
    std::string prefix(Trimmed(separator == std::string_view::npos ? clipName : clipName.substr(0, separator)));
    for (char& c : prefix)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    for (const auto& [name, voice] : Prefixes)
        if (prefix == name) return voice;
    return VoiceId::None;
}

std::string VoiceIds::SpokenTextFromClipName(std::string_view clipName) {
    const size_t separator = clipName.find(PrefixSeparator);
    if (separator == std::string_view::npos) return std::string(Trimmed(clipName));
    return std::string(Trimmed(clipName.substr(separator + PrefixSeparator.size())));
}

std::string_view VoiceIds::Prefix(VoiceId voice) {
    for (const auto& [name, id] : Prefixes)
        if (id == voice) return name;
    return {};
}

}  // namespace fernwick
