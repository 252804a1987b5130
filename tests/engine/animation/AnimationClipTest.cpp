/*
 * Checks how a clip packs its keys and samples them. TwoTimelines builds the clip, Pack moves the
 * keys out of its tracks, and SampleAll then reads every track at one time and checks the order
 * they come in. The cases cover times between keys, on them and beyond both ends, packing a second
 * time, and a track that doesn't fit its timeline.
 */
#include <numeric>

#include <gtest/gtest.h>

#include "engine/animation/clips/AnimationClip.h"

namespace engine::test {
namespace {

/// Two tracks on a timeline of two keys, the second stepped, then one on a timeline of three.
AnimationClip TwoTimelines() {
    // The first timeline ends at 1 although the clip lasts 2, so its tracks have to hold their
    // last key from there on.
    AnimationClip clip{.length = 2, .timelines = {{0, 1}, {0, 0.5f, 2}}};
    clip.tracks.push_back({.object = "Arm", .kind = TrackKind::Position, .keys = {Vec4(0), Vec4(4, 2, 0, 0)}});
    clip.tracks.push_back({.object = "Arm",
                           .kind = TrackKind::Number,
                           .property = "shape.Smile",
                           .stepped = true,
                           .keys = {Vec4(10), Vec4(20)}});
    clip.tracks.push_back(
        {.object = "Leg", .kind = TrackKind::Position, .timeline = 1, .keys = {Vec4(1), Vec4(3), Vec4(-5)}});
    return clip;
}

std::vector<Vec4> SampleAll(const AnimationClip& clip, float time) {
    // No key holds -99, so a track that was never sampled stands out in the values.
    std::vector<Vec4> values(clip.tracks.size(), Vec4(-99));
    std::vector<size_t> order;
    clip.Sample(time, [&](size_t track, Vec4 value) {
        order.push_back(track);
        values[track] = value;
    });
    std::vector<size_t> expected(clip.tracks.size());
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(order, expected) << "each track once, in order";
    return values;
}

TEST(AnimationClips, APackedClipSamplesEachTrackOnItsOwnTimeline) {
    AnimationClip clip = TwoTimelines();
    clip.Pack();
    EXPECT_TRUE(std::ranges::all_of(clip.tracks, [](const Track& track) { return track.keys.empty(); }))
        << "the keys are held once, where they are sampled";

    // At 0.875 the leg is (0.875 - 0.5) / 1.5 = 0.25 of the way from 3 to -5, which is 1. The
    // smile is stepped and stays at 10 until its key at 1. Times of -1 and 3 give the first and
    // last keys, with no looping.
    const struct {
        float time;
        Vec4 arm, smile, leg;
    } cases[] = {
        {-1, Vec4(0), Vec4(10), Vec4(1)},
        {0.25f, Vec4(1, 0.5f, 0, 0), Vec4(10), Vec4(2)},
        {0.5f, Vec4(2, 1, 0, 0), Vec4(10), Vec4(3)},
        {0.875f, Vec4(3.5f, 1.75f, 0, 0), Vec4(10), Vec4(1)},
        {1.25f, Vec4(4, 2, 0, 0), Vec4(20), Vec4(-1)},
        {3, Vec4(4, 2, 0, 0), Vec4(20), Vec4(-5)},
    };
    for (const auto& c : cases) {
        const std::vector<Vec4> values = SampleAll(clip, c.time);
        EXPECT_EQ(values[0], c.arm) << c.time;
        EXPECT_EQ(values[1], c.smile) << c.time;
        EXPECT_EQ(values[2], c.leg) << c.time;
    }
}

TEST(AnimationClips, ATrackAddedAfterPackingIsSampledWithTheRestOncePackedAgain) {
    AnimationClip clip = TwoTimelines();
    clip.Pack();
    clip.tracks.push_back(
        {.object = "Head", .kind = TrackKind::Scale, .timeline = 1, .keys = {Vec4(2), Vec4(4), Vec4(6)}});
    // The first three tracks have no keys of their own by now, so this has to keep what the first
    // Pack took from them. At 0.25 the head is halfway from 2 to 4.
    clip.Pack();
    const std::vector<Vec4> values = SampleAll(clip, 0.25f);
    EXPECT_EQ(values[0], Vec4(1, 0.5f, 0, 0));
    EXPECT_EQ(values[1], Vec4(10));
    EXPECT_EQ(values[2], Vec4(2));
    EXPECT_EQ(values[3], Vec4(3));
}

TEST(AnimationClips, ATrackWhoseKeysAreNotItsTimelinesIsRefused) {
    AnimationClip clip = TwoTimelines();
    // Leaves the leg two keys for the three times of its timeline.
    clip.tracks[2].keys.pop_back();
    EXPECT_THROW(clip.Pack(), ContentError);
}

}  // namespace
}  // namespace engine::test
