/*
 * Looks up the members of a parsed JSON object for the header's templates, which convert them. A
 * text with an unusable root is refused whole, whereas a member of the wrong type is skipped
 * alone.
 */
#include "game/publisher/config/RemoteReader.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"

namespace fernwick {

RemoteReader::RemoteReader(Data object) : _object(std::move(object)) {
    if (!_object.IsObject()) _object.Fail("expected an object");
}

std::optional<RemoteReader> RemoteReader::Parse(std::string_view json, std::string_view what) {
    try {
        // Malformed text and a root that is, say, a list both throw ContentError, so both end in
        // the handler below.
        return RemoteReader(Data::Parse(json, "remote configuration"));
    } catch (const ContentError& error) {
        // An empty text is an answer that never came, which whoever asked has said already.
        if (!what.empty() && !json.empty()) Log::Warning("[Orsway] {} cannot be used: {}", what, error.what());
        return std::nullopt;
    }
}

const Data* RemoteReader::Find(std::string_view name) const {
    const Data* last = nullptr;
    // Runs on past a match, so the last one wins: of "Level": 1 and then "level": 2, it finds 2.
    for (const Data::Member& member : _object.Members()) {
        if (EqualsIgnoringCase(member.key, name)) last = &member.value;
    }
    return last;
}

void RemoteReader::HandleDeserializationError(const ContentError& error) { Log::Error("[Orsway] {}", error.what()); }

}  // namespace fernwick
