#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Data.h"
#include "engine/base/Math.h"

namespace engine {

struct AssetAddress;

enum class TrackKind { Position, Rotation, Scale, Number };

inline Vec4 ToKey(Quat rotation) { return {rotation.x, rotation.y, rotation.z, rotation.w}; }
inline Quat ToRotation(Vec4 key) { return QuatXyzw(key.x, key.y, key.z, key.w); }

/// What one thing does during a clip.
struct Track {
    static constexpr std::string_view Self = ".";

    std::string object;  ///< The name of a descendant of the animated object, or `Self`.
    TrackKind kind = TrackKind::Number;
    std::string property;  ///< Of a number: "active", "shape.Smile", "parameter.Speed" or "Component.setting".
    int timeline = 0;      ///< Which of the clip's timelines has the times of the keys.
    bool stepped = false;
    std::vector<Vec4> keys;  ///< Each rotation lies on the same side as the one before it.
};

/// A call made at a moment of a clip.
struct AnimationEvent {
    float time = 0;  ///< Seconds.
    std::string function;
    Data argument;  ///< Null, a whole number or a text.
};

/// A movement of the root, in the frame that the root had before it.
struct RootMotion {
    Vec3 position;
    float yaw = 0;  ///< Degrees; it counts whole turns.

    RootMotion Then(const RootMotion& next) const;
    RootMotion Inverse() const;
};

/// A run of a clip's tracks that share one timeline, whose keys lie a key at a time: the values of all the run's
/// tracks at one key side by side, and the next key's after them.
struct KeyRun {
    int timeline = 0;
    size_t firstTrack = 0;
    size_t trackCount = 0;
    size_t firstKey = 0;  ///< In the clip's `packedKeys`.
};

/// One animation of a glTF file: "clips/people/dances#Disco", or the file's first without a part.
struct AnimationClip {
    static Asset<AnimationClip> Load(const AssetAddress& address);

    /// Takes the keys out of the tracks and lays them out for sampling. A crowd samples a few clips each for every
    /// pose, and a track's keys of its own lay on lines of memory of their own, each read for two values. Does nothing
    /// once no track holds keys of its own; keys given to a track later are taken in with the rest.
    void Pack();
    /// Calls `visit(trackIndex, value)` for each track, in order. Rotations are left for the caller to normalise.
    /// Reads only what `Pack` laid out.
    template <class Visit>
    void Sample(float time, Visit visit) const;

    /// The root's way between two normalised times, which for a loop may lie any number of rounds apart.
    RootMotion RootMotionBetween(double from, double to) const;

    std::string name;
    float length = 0;  ///< Seconds.
    bool loop = false;
    std::vector<std::vector<float>> timelines;
    std::vector<Track> tracks;    ///< Those that share a timeline stand together.
    std::vector<KeyRun> keyRuns;  ///< The tracks in order, as `Pack` laid their keys out.
    std::vector<Vec4> packedKeys;
    std::vector<uint8_t> steppedTracks;  ///< For each track.
    std::vector<AnimationEvent> events;  ///< In order of time.
    std::vector<float> rootTimes;
    std::vector<RootMotion> rootKeys;  ///< From where the root is at the start. Empty for a clip that stays in place.

private:
    struct Cursor {
        size_t key = 0;
        size_t next = 0;
        float share = 0;
    };

    static Cursor Locate(std::span<const float> times, float time);
    RootMotion RootAt(double normalizedTime) const;
};

template <class Visit>
void AnimationClip::Sample(float time, Visit visit) const {
    for (const KeyRun& run : keyRuns) {
        const Cursor cursor = Locate(timelines[run.timeline], time);
        const Vec4* from = packedKeys.data() + run.firstKey + cursor.key * run.trackCount;
        const Vec4* to = packedKeys.data() + run.firstKey + cursor.next * run.trackCount;
        for (size_t i = 0; i < run.trackCount; ++i) {
            const size_t track = run.firstTrack + i;
            visit(track, LerpUnclamped(from[i], to[i], steppedTracks[track] ? 0 : cursor.share));
        }
    }
}

}  // namespace engine
