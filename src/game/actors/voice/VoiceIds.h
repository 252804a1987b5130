#pragma once

#include <string>
#include <string_view>

#include "game/actors/voice/VoicelineType.h"

namespace fernwick {

/// A clip is named by its voice's prefix, the separator and what it says: "boss - Back to work!".
namespace VoiceIds {

inline constexpr std::string_view PrefixSeparator = " - ";

/// The voice whose prefix the name begins with, blind to case and outer blanks; `None` for anything else.
VoiceId FromClipName(std::string_view clipName);
/// What the clip says: the trimmed text after the separator, or the whole trimmed name when there is none.
std::string SpokenTextFromClipName(std::string_view clipName);
/// The prefix of a voice, as clip names begin with it; empty for `None`.
std::string_view Prefix(VoiceId voice);

}  // namespace VoiceIds

}  // namespace fernwick
