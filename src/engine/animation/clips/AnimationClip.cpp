#include "engine/animation/clips/AnimationClip.h"

#include "engine/animation/clips/ClipFile.h"
#include "engine/assets/Assets.h"

namespace engine {
namespace {

Vec3 Turned(Vec3 v, float yaw) { return yaw == 0 ? v : AngleAxis(yaw, Vector::Up) * v; }

}  // namespace

RootMotion RootMotion::Then(const RootMotion& next) const {
    return {position + Turned(next.position, yaw), yaw + next.yaw};
}

RootMotion RootMotion::Inverse() const { return {Turned(-position, -yaw), -yaw}; }

Asset<AnimationClip> AnimationClip::Load(const AssetAddress& address) {
    const Asset<ClipFile> file = Assets::Load<ClipFile>(address.path);
    for (const Asset<AnimationClip>& clip : file->clips) {
        if (address.part.empty() || clip->name == address.part) return clip;
    }
    throw ContentError(fmt::format("{} has no clip \"{}\"", address.path, address.part));
}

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

    RootMotion way = RootAt(from - std::floor(from)).Inverse();
    for (double round = std::floor(from); round < std::floor(to); ++round) way = way.Then(rootKeys.back());
    return way.Then(RootAt(to - std::floor(to)));
}

}  // namespace engine
