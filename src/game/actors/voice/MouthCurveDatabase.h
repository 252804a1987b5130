/*
 * Declares the entries that tie a sound to its jaw curve, and the store that answers queries about
 * them.
 */
#pragma once

#include <map>

#include "engine/base/Curve.h"
#include "game/actors/voice/VoicelineType.h"
#include "game/core/Game.h"

namespace fernwick {

class Sound;

/// Jaw curves by recorded line, for lines whose curve was worked out apart from the sound.
class MouthCurveDatabase {
public:
    struct Entry {
        static void Describe(Schema<Entry>& schema);

        Asset<Sound> SourceClip;
        fernwick::VoiceId VoiceId = fernwick::VoiceId::None;
        Curve JawCurve;
        float Length = 0;  ///< Seconds.
    };

    static void Describe(Schema<MouthCurveDatabase>& schema);

    const std::vector<Entry>& Entries() const { return _entries; }
    bool TryGetCurve(const Asset<Sound>& clip, Curve& curve) const;
    bool TryGetCurveByName(std::string_view name, Curve& curve) const;
    void SetEntries(std::vector<Entry> entries);

private:
    void BuildLookups() const;

    std::vector<Entry> _entries;
    // Mutable, like the two maps, because the const queries fill them on demand.
    mutable bool _built = false;
    // Keyed by the sound's address, so another sound of the same name is found only through
    // _byName.
    mutable std::map<const Sound*, Curve> _byClip;
    // The transparent comparison lets a string_view be looked up without building a string.
    mutable std::map<std::string, Curve, std::less<>> _byName;
};

}  // namespace fernwick
