/*
 * Lays out a clip's keys for sampling and works out how far its root travels between two times.
 * `Pack` moves the keys from the tracks into one array, run by run, and `Sample` reads only that,
 * so it must come after `Pack`. Root motion has its own times and keys, which packing leaves
 * alone; both kinds of lookup go through `Locate`.
 */
#include "engine/animation/clips/AnimationClip.h"

#include "engine/animation/clips/ClipFile.h"
#include "engine/assets/Assets.h"

namespace engine {
namespace {

Vec3 Turned(Vec3 v, float yaw) { return yaw == 0 ? v : AngleAxis(yaw, Vector::Up) * v; }

}  // namespace

RootMotion RootMotion::Then(const RootMotion& next) const {
    // The second movement is turned by the first one's yaw before it is added. The yaws simply add
    // up, so 350 and then 20 gives 370, not 10.
    return {position + Turned(next.position, yaw), yaw + next.yaw};
}

RootMotion RootMotion::Inverse() const { return {Turned(-position, -yaw), -yaw}; }

Asset<AnimationClip> AnimationClip::Load(const AssetAddress& address) {
    const Asset<ClipFile> file = Assets::Load<ClipFile>(address.path);
    for (const Asset<AnimationClip>& clip : file->clips) {
        if (address.part.empty() || clip->name == address.part) return clip;
    }
    // Also reached with an empty part if the file has no clips.
    throw ContentError(fmt::format("{} has no clip \"{}\"", address.path, address.part));
}

void AnimationClip::Pack() {
    if (std::ranges::all_of(tracks, [](const Track& track) { return track.keys.empty(); })) return;
    // Put back what was laid out before, so that it is laid out again beside the keys that came since.
    for (const KeyRun& run : keyRuns) {
        const size_t keyCount = timelines[run.timeline].size();
        for (size_t i = 0; i < run.trackCount; ++i) {
            if (run.firstTrack + i >= tracks.size()) break;
            std::vector<Vec4>& keys = tracks[run.firstTrack + i].keys;
            // A track that was given new keys keeps them, and its old packed ones are dropped.
            if (!keys.empty()) continue;
            // In a run of 3 tracks that starts at 0, track 1 has its key 2 at 2 * 3 + 1 = 7.
            for (size_t key = 0; key < keyCount; ++key)
                keys.push_back(packedKeys[run.firstKey + key * run.trackCount + i]);
        }
    }
    keyRuns.clear();
    packedKeys.clear();
    steppedTracks.clear();

    for (size_t first = 0; first < tracks.size();) {
        const int timeline = tracks[first].timeline;
        size_t end = first;
        while (end < tracks.size() && tracks[end].timeline == timeline) ++end;
        const size_t keyCount = timeline >= 0 && timeline < std::ssize(timelines) ? timelines[timeline].size() : 0;
        for (size_t track = first; track < end; ++track) {
            if (tracks[track].keys.size() != keyCount || keyCount == 0) {
                throw ContentError(fmt::format("the clip {} has a track of {} keys on a timeline of {}", name,
                                               tracks[track].keys.size(), keyCount));
            }
        }
        keyRuns.push_back({timeline, first, end - first, packedKeys.size()});
        for (size_t key = 0; key < keyCount; ++key) {
            for (size_t track = first; track < end; ++track) packedKeys.push_back(tracks[track].keys[key]);
        }
        first = end;
    }
    for (Track& track : tracks) {
        steppedTracks.push_back(track.stepped);
        // Swapped with an empty vector, because `clear` would keep the memory.
        std::vector<Vec4>().swap(track.keys);
    }
    packedKeys.shrink_to_fit();
}

// Times of 0, 1 and 2 with a time of 1.5 give keys 1 and 2 and a share of 0.5. Outside the range
// both keys are the first or the last, so the value holds still there.
AnimationClip::Cursor AnimationClip::Locate(std::span<const float> times, float time) {
    const size_t next = std::ranges::upper_bound(times, time) - times.begin();
    if (next == 0) return {};
    if (next == times.size()) return {next - 1, next - 1};
    return {next - 1, next, InverseLerp(times[next - 1], times[next], time)};
}

RootMotion AnimationClip::RootAt(double normalizedTime) const {
    const Cursor cursor = Locate(rootTimes, float(normalizedTime) * length);
    const RootMotion& from = rootKeys[cursor.key];
    const RootMotion& to = rootKeys[cursor.next];
    return {Lerp(from.position, to.position, cursor.share), Lerp(from.yaw, to.yaw, cursor.share)};
}

RootMotion AnimationClip::RootMotionBetween(double from, double to) const {
    if (rootKeys.empty()) return {};
    if (to < from) return RootMotionBetween(to, from).Inverse();
    if (!loop) return RootAt(from).Inverse().Then(RootAt(to));

    // From 0.75 to 2.25 this undoes the way to 0.75, adds the last root key, a whole round, twice,
    // and then the way to 0.25.
    RootMotion way = RootAt(from - std::floor(from)).Inverse();
    for (double round = std::floor(from); round < std::floor(to); ++round) way = way.Then(rootKeys.back());
    return way.Then(RootAt(to - std::floor(to)));
}

}  // namespace engine
