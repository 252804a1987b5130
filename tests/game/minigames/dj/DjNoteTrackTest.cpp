/*
 * Runs a DJ note track with hand-fed time and checks when requests appear, which control may claim
 * them and what becomes of one that is missed. The fixture writes a config that names only its
 * type, loads a small scene and leaves each test to call Open, which spawns the track and hooks
 * its events into plain records. Tests then start a session, step the controller with Tick and
 * compare those records with the active views of the pool. Open has to come first, since Active
 * and TickUntil both go through the controller it stores.
 */
#include "engine/scene/Scenes.h"
#include "game/minigames/dj/DjNoteConfig.h"
#include "game/minigames/dj/DjNoteController.h"
#include "game/minigames/dj/DjNoteView.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

/// A track 1000 wide: requests come in at x = 500, the green zone spans -340..-200 and the fail zone ends at -500.
class DjNoteTrackTest : public engine::test::EngineTest {
protected:
    // The content is written before LoadNow, which looks the scene up by the name it was written
    // under.
    DjNoteTrackTest() {
        WriteContent("config/dj.json", R"({"type": "DjNoteConfig"})");
        WriteContent("scenes/Test.json", R"({"children": {
            "Core": {"prefab": "scenes/main/core", "children": {"Records": null}},
            "Eyes": {"components": {"Camera": {}}}}})");
        Scenes::LoadNow("Test");
    }

    // The effects text is pasted unquoted into the JSON, so it must be a whole array. Doubled
    // braces are literal ones to fmt, and the single {} after claimEffects is the only slot
    // filled. With x measured from the middle of the 1000 wide path, the claim rect covers -270 ±
    // 70 and the fail rect -420 ± 80, so the two zones meet at -340.
    DjNoteController& Open(std::string_view effects = R"(["Pop:ParticleSystem"])") {
        SceneObject& track = Spawn(fmt::format(R"({{"prefab": "ui/screen", "children": {{"Track": {{
            "components": {{"RectTransform": {{"size": [1000, 100]}},
              "DjNoteViewPool": {{"views": ["N1", "N2", "N3", "N4", "N5"]}},
              "DjNoteController": {{"config": "config/dj", "pool": ".", "notePathRect": "Path", "noteClaimRect": "Claim",
                                   "noteFailRect": "Fail", "claimEffects": {}}}}},
            "children": {{
              "Path": {{"components": {{"RectTransform": {{"size": [1000, 100]}}}}}},
              "Claim": {{"components": {{"RectTransform": {{"size": [140, 100], "position": [-270, 0]}}}}}},
              "Fail": {{"components": {{"RectTransform": {{"size": [160, 100], "position": [-420, 0]}}}}}},
              "Pop": {{"components": {{"ParticleSystem": {{"duration": 0.1, "bursts": [{{"count": 1}}]}}}}}},
              "N1": {{"components": {{"RectTransform": {{}}, "DjNoteView": {{}}}}}},
              "N2": {{"components": {{"RectTransform": {{}}, "DjNoteView": {{}}}}}},
              "N3": {{"components": {{"RectTransform": {{}}, "DjNoteView": {{}}}}}},
              "N4": {{"components": {{"RectTransform": {{}}, "DjNoteView": {{}}}}}},
              "N5": {{"components": {{"RectTransform": {{}}, "DjNoteView": {{}}}}}}}}}}}}}})",
                                               effects));
        _track = track.Find("Track")->GetComponent<DjNoteController>();
        _track->OnNoteClaimed.Add([this](DjControlType type) { claimed.push_back(type); });
        _track->OnNoteMissed.Add([this] { ++missed; });
        _track->OnRequestStarted.Add([this](DjControlType type) { asked.emplace_back(type, true); });
        _track->OnRequestEnded.Add([this](DjControlType type) { asked.emplace_back(type, false); });
        return *_track;
    }

    // Returns a snapshot in the pool's own order, not in order of appearance. Call it again after
    // a tick, because a view that has since left the track stays in the old list.
    std::vector<Ref<DjNoteView>> Active() const {
        std::vector<Ref<DjNoteView>> active;
        for (const Ref<DjNoteView>& view : _track->Pool().Views())
            if (view->Active()) active.push_back(view);
        return active;
    }
    /// Ticks in steps of a hundredth until the condition holds; false after `seconds`.
    bool TickUntil(const std::function<bool()>& condition, float seconds) {
        // The condition is tested before each tick, so one that already holds costs no time, and
        // once more at the end to count the last tick.
        for (float t = 0; t < seconds; t += 0.01f) {
            if (condition()) return true;
            _track->Tick(0.01f);
        }
        return condition();
    }

    std::vector<DjControlType> claimed;
    int missed = 0;
    // Start and end of a request go into one list, true for started and false for ended, so their
    // order can be checked as well.
    std::vector<std::pair<DjControlType, bool>> asked;

private:
    Ref<DjNoteController> _track;
};

TEST_F(DjNoteTrackTest, RequestsComeAfterTheDelayEveryOnePointSixToTwoPointSixSecondsNeverTheSameTwiceRunning) {
    DjNoteController& track = Open();
    track.BeginSession();
    // 149 ticks of 0.01 make 1.49 s, just short of the delay. The next loop allows up to three
    // more, to 1.52 s, so that rounding in the summed floats cannot decide the result.
    for (int tick = 0; tick < 149; ++tick) track.Tick(0.01f);
    EXPECT_TRUE(Active().empty()) << "not within the first 1.5 s";
    for (int tick = 0; tick < 3 && Active().empty(); ++tick) track.Tick(0.01f);
    ASSERT_EQ(Active().size(), 1u) << "but right after";
    std::vector<DjControlType> types{Active()[0]->RequestType()};
    float since = 0;
    for (int spawned = 1; spawned < 12;) {
        const size_t before = Active().size();
        track.Tick(0.01f);
        since += 0.01f;
        for (const Ref<DjNoteView>& view : Active()) {
            // An age limit of 0.015 lies between one tick (0.01) and two (0.02), so a view is
            // picked up as new in the tick that brings it and passed over from then on.
            if (view->Age() > 0.015f) continue;
            if (before == 0 && Active().size() == 1 && since < 0.02f) continue;
            // New notes are noticed only at whole ticks, so both bounds give way by one tick and a
            // little rounding: 1.589 to 2.611 s.
            EXPECT_GE(since, 1.6f - 0.011f);
            EXPECT_LE(since, 2.6f + 0.011f);
            EXPECT_NE(view->RequestType(), types.back()) << "twice running";
            EXPECT_NE(view->RequestType(), DjControlType::Volume) << "never asked for";
            types.push_back(view->RequestType());
            since = 0;
            ++spawned;
        }
    }
    // A slow frame moves the track on by a tenth of a second only.
    const Ref<DjNoteView> any = Active()[0];
    const float age = any->Age();
    track.Tick(0.5f);
    EXPECT_NEAR(any->Age(), age + 0.1f, 1e-5f);
}

TEST_F(DjNoteTrackTest, OnlyTheAskedForControlClaimsARequestInTheGreenAndOneLetPassIsMissed) {
    DjNoteController& track = Open();
    track.BeginSession();
    ASSERT_TRUE(TickUntil([&] { return !Active().empty(); }, 2));
    const Ref<DjNoteView> first = Active()[0];
    const DjControlType wanted = first->RequestType();
    // Picks a control that is neither the wanted one nor Volume, which gets its own check below:
    // Speed if Pitch is wanted, otherwise Pitch.
    const DjControlType other = wanted == DjControlType::Pitch ? DjControlType::Speed : DjControlType::Pitch;
    // Pressing the right control too early must not use the request up, since the same note is
    // claimed further down.
    track.RegisterInteraction(wanted, 1);
    EXPECT_TRUE(claimed.empty()) << "not yet in the green";
    ASSERT_TRUE(TickUntil([&] { return track.HighlightType() == wanted; }, 6));
    EXPECT_EQ(asked, (std::vector{std::pair{wanted, true}}));
    EXPECT_GE(first->AnchoredX(), -340);
    EXPECT_LE(first->AnchoredX(), -200);
    track.RegisterInteraction(other, 1);
    track.RegisterInteraction(DjControlType::Volume, 1);
    EXPECT_TRUE(claimed.empty());
    EXPECT_EQ(track.Score(), 0) << "nor does it cost";
    // Both presses fall in the same frame with no tick between, so the claim itself has to shut
    // out the second. One entry and a score of 100, not 200, show that it does.
    track.RegisterInteraction(wanted, 1);
    track.RegisterInteraction(wanted, 1);
    EXPECT_EQ(claimed, std::vector{wanted}) << "claimed once";
    EXPECT_EQ(track.Score(), 100);
    track.Tick(0.01f);
    EXPECT_EQ(asked.back(), std::pair(wanted, false));

    // The next one is let go by.
    const Ref<DjNoteView> second = [&] {
        for (const Ref<DjNoteView>& view : Active())
            if (view != first) return view;
        return Ref<DjNoteView>();
    }();
    ASSERT_TRUE(second || TickUntil([&] { return Active().size() > 1; }, 3));
    ASSERT_TRUE(TickUntil([&] { return missed == 1; }, 8));
    // Claimed notes are judged too, so a missed one is told apart by being judged and not claimed.
    // The wait ends once no such view is active.
    EXPECT_TRUE(TickUntil(
        [&] { return std::ranges::none_of(Active(), [](auto& v) { return v->Judged() && !v->Claimed(); }); }, 3))
        << "it drops away at the end of the fail zone";
    // Notes still under way are cleared by the call itself, without another tick.
    track.EndSession();
    EXPECT_TRUE(Active().empty());
}

// All else in the layout is as in the other tests, so the empty effect list is the one thing that
// can be refused.
TEST_F(DjNoteTrackTest, ATrackWithoutAClaimEffectIsRefused) { EXPECT_THROW(Open("[]"), ContentError); }

}  // namespace
}  // namespace fernwick
