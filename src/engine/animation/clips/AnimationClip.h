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

/// One animation of a glTF file: "clips/people/dances#Disco", or the file's first without a part.
struct AnimationClip {
    static Asset<AnimationClip> Load(const AssetAddress& address);

    /// Calls `visit(trackIndex, value)` for each track. Rotations are left for the caller to normalise.
    template <class Visit>
    void Sample(float time, Visit visit) const;

    /// The root's way between two normalised times, which for a loop may lie any number of rounds apart.
    RootMotion RootMotionBetween(double from, double to) const;

    std::string name;
    float length = 0;  ///< Seconds.
    bool loop = false;
    std::vector<std::vector<float>> timelines;
    std::vector<Track> tracks;           ///< Those that share a timeline stand together.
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
    int located = -1;
    Cursor cursor;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const Track& track = tracks[i];
        if (track.timeline != located) cursor = Locate(timelines[located = track.timeline], time);
        visit(i, LerpUnclamped(track.keys[cursor.key], track.keys[cursor.next], track.stepped ? 0 : cursor.share));
    }
}

}  // namespace engine
