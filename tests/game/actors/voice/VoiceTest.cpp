/*
 * Follows a voice line from its clip's name to the moving jaw. VoiceIds reads names, a
 * VoicelinePalette picks a row by kind and voice, and the VoicelineManager decides whether the
 * line may sound, by how often it was said, how far off the speaker is and how many lines are
 * playing. A VoicelineModule asks the manager for its actor and raises started and stopped events,
 * while the MouthAnimator turns the jaw. Voices sets up that chain with a small palette; Mouth
 * drives the animator without any sound.
 */
#include "../ActorBodyTest.h"
#include "engine/base/EnumNames.h"
#include "engine/scene/Time.h"
#include "game/actors/skins/ActorSkinModule.h"
#include "game/actors/voice/MouthAnimator.h"
#include "game/actors/voice/VoiceIds.h"
#include "game/actors/voice/VoicelineManager.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/core/sound/Sound.h"
#include "support/AllocationCounter.h"

namespace fernwick {
namespace {

TEST(VoiceIds, ReadTheVoiceAndTheWordsOffAClipName) {
    // The voice ends at the first " - ", blanks included, so "a - b" stays whole as text. Without
    // that separator the full trimmed name is the text and is also tried as a voice, as with
    // bartender. An unknown voice gives None but is still cut off the text.
    const struct {
        std::string_view name;
        VoiceId voice;
        std::string_view text;
    } cases[] = {
        {"boss - Mop faster! ", VoiceId::Boss, "Mop faster!"},
        {" VISITOR_F2 - Hi", VoiceId::VisitorF2, "Hi"},
        {"visitor_m1 - a - b", VoiceId::VisitorM1, "a - b"},
        {"  bartender  ", VoiceId::Bartender, "bartender"},
        {"ghost - Boo", VoiceId::None, "Boo"},
        {"boss-No blanks", VoiceId::None, "boss-No blanks"},
        {"", VoiceId::None, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VoiceIds::FromClipName(c.name), c.voice) << c.name;
        EXPECT_EQ(VoiceIds::SpokenTextFromClipName(c.name), c.text) << c.name;
    }
}

TEST(VoicelinePalette, PicksEvenlyAmongTheRowsOfThatVoiceOnly) {
    VoicelinePalette palette;
    // The rows of the two voices are mixed, so a pick that counted rows without regard to the
    // voice would give uneven shares or a wrong name.
    for (const char* name : {"f1 a", "f1 b", "m1 a", "f1 c", "m1 b"})
        palette._entries.push_back({.Type = VoicelineType::Hit,
                                    .VoiceId = name[0] == 'f' ? VoiceId::VisitorF1 : VoiceId::VisitorM1,
                                    .ClipName = name});
    std::map<std::string, int> picks;
    const VoicelineSoundEntry* entry = nullptr;
    // Three rows should get 1000 picks each. The spread of such a count is about 26, so 100 either
    // way is nearly four times that and chance hardly ever breaks it.
    for (int i = 0; i < 3000; ++i) {
        ASSERT_TRUE(palette.TryGetRandomEntry(VoicelineType::Hit, VoiceId::VisitorF1, entry));
        ++picks[entry->ClipName];
    }
    ASSERT_EQ(picks.size(), 3u);
    for (const auto& [name, count] : picks) EXPECT_NEAR(count, 1000, 100) << name;
    // A kind without rows must also clear entry, which still points at the last pick.
    EXPECT_FALSE(palette.TryGetRandomEntry(VoicelineType::Dancing, VoiceId::VisitorF1, entry));
    EXPECT_EQ(entry, nullptr);
    // A row added after the first picks is picked as well, and counted.
    palette._entries.push_back({.Type = VoicelineType::Dancing, .VoiceId = VoiceId::VisitorF1, .ClipName = "f1 d"});
    ASSERT_TRUE(palette.TryGetRandomEntry(VoicelineType::Dancing, VoiceId::VisitorF1, entry));
    EXPECT_EQ(entry->ClipName, "f1 d");
    // The new Dancing row belongs to the same voice but does not count as a Hit.
    EXPECT_EQ(palette.CountEntries(VoicelineType::Hit, VoiceId::VisitorF1), 3);
}

/// A scene with the gate, whose palette gives every voiced line one of the announcer's, and guests who may speak.
class Voices : public ActorBodyTest {
protected:
    // Settings for the manager follow the palette's entry in the JSON, so they begin with a comma
    // unless empty. For each of two voices Hit gets two lines and each other kind one, and the
    // tests on repetition depend on that.
    explicit Voices(std::string_view managerSettings = "") {
        std::string rows;
        for (const char* voice : {"VisitorM1", "VisitorM2"})
            for (const auto& [type, line] : {std::pair{"Hit", "spill"},
                                             {"Hit", "welcome"},
                                             {"Dancing", "spill"},
                                             {"Pooping", "spill"},
                                             {"Knockout", "welcome"},
                                             {"BossComeToMe1", "welcome"}})
                rows += fmt::format(R"({}{{"type": "{}", "voiceId": "{}", "sound": "voices/announcer#{}"}})",
                                    rows.empty() ? "" : ", ", type, voice, line);
        // Written before the gate is spawned, because the manager's palette refers to this file,
        // without its ending.
        WriteContent("config/test_voices.json", fmt::format(R"({{"entries": [{}]}})", rows));
        const SceneObject& gate = Spawn(fmt::format(R"({{"components": {{
            "VoicelineManager": {{"palette": "config/test_voices"{}}},
            "VoicelineManagerInstaller": {{"manager": ".:VoicelineManager"}}}}}})",
                                                    managerSettings));
        manager = gate.GetComponent<VoicelineManager>();
    }

    /// A man of the club, in the look that he came in.
    Actor& Speaker(Vec3 position, bool dressed = true) {
        // With a starting angle of 0 the shut jaw reads 0, so its turn is the opening itself.
        Actor& actor = NewGuest(position, R"("BodyReferencesModule": {"headPoint": "Body/**/Head"},
            "ActorSkinModule": {}, "MouthAnimator": {"jawBone": "Body/**/Jaw", "startingAngle": 0},
            "VoicelineModule": {})");
        RunFrames();
        // Without this the skin counts as still loading and the actor has no voice yet, which some
        // tests need.
        if (dressed) actor.GetModule<ActorSkinModule>()->KeepPresentLook();
        return actor;
    }

    // Asks the manager directly, past the actor's VoicelineModule and always as VisitorM1. A
    // refused line adds nothing to playing, so its indices follow the order of the lines that were
    // let through.
    bool Say(Actor& actor, VoicelineType type) {
        const VoicelineSoundEntry* entry = nullptr;
        PlayingSound sound;
        const bool said = manager->TryCreateVoiceOnActor(actor, type, VoiceId::VisitorM1, entry, sound);
        if (sound) playing.push_back(sound);
        return said;
    }

    Ref<VoicelineManager> manager;
    // Sounds that have stopped stay in the list, so an index keeps its meaning throughout a test.
    std::vector<PlayingSound> playing;
};

TEST_F(Voices, ALineIsSaidTwiceInFifteenSecondsAndNoMoreWhileTheOtherLinesGoOn) {
    Actor& a = Speaker({0, 0, 3});
    Actor& b = Speaker({1, 0, 3});
    std::map<std::string, int> heard;
    const auto say = [&](Actor& who, VoicelineType type, VoiceId voice) {
        const VoicelineSoundEntry* entry = nullptr;
        PlayingSound sound;
        const bool said = manager->TryCreateVoiceOnActor(who, type, voice, entry, sound);
        // Stopped at once, so that the limit on lines playing together never interferes and the
        // rate alone decides.
        if (sound) sound->Stop();
        if (said) ++heard[fmt::format("{} {}", EnumName(voice), entry->ClipName)];
        return said;
    };
    // Lines at 0, 1, 2 and 3 s from two speakers in turn. As each of the two lines may be said
    // twice, four successes must split two and two whatever the random order, and the count is
    // shared between the speakers.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(say(i % 2 ? a : b, VoicelineType::Hit, VoiceId::VisitorM1)) << i;
        RunSeconds(1);
    }
    ASSERT_EQ(heard.size(), 2u) << "each of the voice's two lines";
    for (const auto& [line, count] : heard) EXPECT_EQ(count, 2) << line;
    EXPECT_FALSE(say(a, VoicelineType::Hit, VoiceId::VisitorM1)) << "both lines twice in the window";
    EXPECT_TRUE(say(a, VoicelineType::Hit, VoiceId::VisitorM2)) << "another voice has lines of its own";
    EXPECT_TRUE(say(a, VoicelineType::Knockout, VoiceId::VisitorM1)) << "and so has another kind";
    // This makes 15.5 s since the start. The line from 0 s is out of the window but the one from 1
    // s is not, so exactly one more is let through.
    RunSeconds(11.5f);
    EXPECT_TRUE(say(b, VoicelineType::Hit, VoiceId::VisitorM1)) << "the first has left the window";
    EXPECT_FALSE(say(b, VoicelineType::Hit, VoiceId::VisitorM1));
}

TEST_F(Voices, ALineAskedForWhileTheSkinLoadsIsSaidOnceItIsOnButNotLongAfter) {
    struct Listener : Object {
    } listener;
    int early = 0, late = 0;
    Actor& first = Speaker({0, 0, 3}, false);
    auto& firstVoice = *first.GetModule<VoicelineModule>();
    firstVoice.OnVoicelineStarted.Add(&listener, [&] { ++early; });
    // Refused for now, but the request is kept: once the look is settled half a second later, the
    // line starts without being asked for again.
    EXPECT_FALSE(firstVoice.TryPlayVoiceline(VoicelineType::Hit));
    RunSeconds(0.5f);
    EXPECT_EQ(early, 0);
    first.GetModule<ActorSkinModule>()->KeepPresentLook();
    RunFrames(2);
    EXPECT_EQ(early, 1);
    EXPECT_TRUE(firstVoice.IsVoicelineActive());

    Actor& second = Speaker({1, 0, 3}, false);
    auto& secondVoice = *second.GetModule<VoicelineModule>();
    secondVoice.OnVoicelineStarted.Add(&listener, [&] { ++late; });
    EXPECT_FALSE(secondVoice.TryPlayVoiceline(VoicelineType::Knockout));
    // 2.5 s is too long a wait, so this request has lapsed by the time the skin is ready.
    RunSeconds(2.5f);
    second.GetModule<ActorSkinModule>()->KeepPresentLook();
    RunSeconds(1);
    EXPECT_EQ(late, 0) << "a line is not said seconds after its moment";

    Actor& third = Speaker({2, 0, 3}, false);
    auto& thirdVoice = *third.GetModule<VoicelineModule>();
    EXPECT_FALSE(thirdVoice.TryPlayVoiceline(VoicelineType::Knockout));
    // Nothing is playing yet; stopping must also drop the request that waits for the skin.
    thirdVoice.StopVoiceline();
    third.GetModule<ActorSkinModule>()->KeepPresentLook();
    RunSeconds(1);
    EXPECT_FALSE(thirdVoice.IsVoicelineActive()) << "nor one that was taken back";
}

TEST_F(Voices, OnlyFourLinesAtOnceNotFarOffAndTheBossIsExempt) {
    std::vector<Actor*> crowd;
    // The speakers stand at x from -2 to 2, so the fifth is as far from the middle as the first
    // and has no claim to push another out.
    for (int i = 0; i < 5; ++i) crowd.push_back(&Speaker({float(i) - 2, 0, 4}));
    const VoicelineType kinds[] = {VoicelineType::Hit, VoicelineType::Dancing, VoicelineType::Pooping,
                                   VoicelineType::Knockout, VoicelineType::Hit};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Say(*crowd[i], kinds[i])) << i;
    EXPECT_FALSE(Say(*crowd[4], kinds[4])) << "a fifth while four play";

    Actor& boss = Speaker({0, 0, 50});
    // Say still passes VisitorM1, so it is the kind of line that lifts the limits on distance and
    // number, not the boss's voice.
    EXPECT_TRUE(Say(boss, VoicelineType::BossComeToMe1)) << "the boss calls from 50 m over four lines";
    Actor& far = Speaker({0, 0, 10.5f});
    // A place is freed first, so the refusal that follows can only come from the distance. The
    // fifth speaker then takes that place, although five lines with the boss's would be playing.
    playing[0]->Stop();
    EXPECT_FALSE(Say(far, VoicelineType::Hit)) << "10.5 m is too far";
    EXPECT_TRUE(Say(*crowd[4], kinds[4])) << "one stopped, the boss not counted";
    EXPECT_FALSE(Say(*crowd[0], VoicelineType::Dancing)) << "four again";
}

TEST_F(Voices, WithFourPlayingAVoiceNearerThePlayerDrownsOutTheFarthest) {
    const VoicelineType kinds[] = {VoicelineType::Hit, VoicelineType::Dancing, VoicelineType::Pooping,
                                   VoicelineType::Knockout};
    const float distances[] = {4, 5, 6, 9};
    // Each speaker also stands a metre further to the side, so the fourth is about 9.5 m from the
    // origin. A line from 7.5 m is some 2 m nearer and is refused; one from 6.5 m, some 3 m
    // nearer, replaces it.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Say(Speaker({float(i), 0, distances[i]}), kinds[i])) << i;
    EXPECT_FALSE(Say(Speaker({0, 0, 7.5f}), VoicelineType::Hit)) << "not nearer by enough";
    EXPECT_TRUE(Say(Speaker({0, 0, 6.5f}), VoicelineType::Hit));
    EXPECT_FALSE(playing[3]->IsPlaying()) << "the one 9 m away stopped";
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(playing[i]->IsPlaying()) << i;
}

// Staff and guests alike can be hit, knocked out, aimed at, frightened, drawn into a fight and put under the frog's
// spell, so each voice that somebody of the club speaks in needs a line for each of those.
TEST_F(Voices, TheClubsEveryVoiceHasALineForEveryWayABodyIsTreated) {
    // The game's own palette, not the small one of the fixture.
    Asset<VoicelinePalette> palette = Assets::Load<VoicelinePalette>("config/voices");
    ASSERT_TRUE(palette);
    for (const VoiceId voice : {VoiceId::Boss, VoiceId::Stripper, VoiceId::Bartender, VoiceId::VisitorM1,
                                VoiceId::VisitorM2, VoiceId::VisitorF1, VoiceId::VisitorF2})
        for (const VoicelineType type :
             {VoicelineType::Hit, VoicelineType::Knockout, VoicelineType::GunAimed, VoicelineType::PanicRun,
              VoicelineType::PanicCrying, VoicelineType::Fighting, VoicelineType::Taunting, VoicelineType::Gyphno}) {
            const VoicelineSoundEntry* entry = nullptr;
            // One draw for each pair shows that a row exists and that the drawn row has a sound.
            // Where a pair has several rows, the others are not looked at.
            EXPECT_TRUE(palette->TryGetRandomEntry(type, voice, entry) && entry->Sound)
                << EnumName(type) << " in " << EnumName(voice);
        }
}

TEST_F(Voices, AMissingLineIsRefusedWithAWarning) {
    Actor& a = Speaker({0, 0, 3});
    const VoicelineSoundEntry* entry = nullptr;
    PlayingSound sound;
    // The fixture's palette has no Gyphno row, and None has none either. Both calls must leave the
    // sound empty.
    EXPECT_FALSE(manager->TryCreateVoiceOnActor(a, VoicelineType::Gyphno, VoiceId::VisitorM1, entry, sound));
    EXPECT_FALSE(manager->TryCreateVoiceOnActor(a, VoicelineType::None, VoiceId::VisitorM1, entry, sound));
    EXPECT_FALSE(sound);
}

TEST_F(Voices, TheJawFollowsTheLineThenClosesAndTheEventsComeInPairs) {
    Actor& actor = Speaker({0, 0, 3}, false);
    const Ref<SceneObject> jaw = actor.Owner().Find("Body/**/Jaw");
    auto& voice = *actor.GetModule<VoicelineModule>();
    // Each start adds a plus and each stop a minus, so the text shows the order of the events as
    // well as their number.
    std::string events;
    struct Listener : Object {
    } listener;
    voice.OnVoicelineStarted.Add(&listener, [&] { events += "+"; });
    voice.OnVoicelineStopped.Add(&listener, [&] { events += "-"; });
    // The jaw opens towards negative x. The angle is made signed first, because a small negative
    // turn may be given as nearly 360.
    const auto opening = [&] { return -SignedDegrees(ToEuler(jaw->LocalRotation()).x); };
    int warnings = 0;
    const LogListener log([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    EXPECT_FALSE(voice.TryPlayVoiceline(VoicelineType::Hit)) << "no voice until the skin tells the gender";
    EXPECT_EQ(voice.ResolveVoiceId(), VoiceId::None);
    EXPECT_EQ(warnings, 0) << "and that is no fault";
    actor.GetModule<ActorSkinModule>()->KeepPresentLook();
    // Either voice will do, but it is kept for the end of the test, where the actor must still
    // have the same one.
    const VoiceId man = voice.ResolveVoiceId();
    EXPECT_TRUE(man == VoiceId::VisitorM1 || man == VoiceId::VisitorM2);

    // No frame has run since the look was settled, so the line refused above may still be waiting.
    // It must not be said in addition: one pair of events is expected.
    ASSERT_TRUE(voice.TryPlayVoiceline(VoicelineType::Hit));
    float widest = 0;
    std::set<int> openings;
    // The time limit keeps the loop from running for ever should the line never end.
    while (voice.IsVoicelineActive() && Time::Now() < 10) {
        RunFrames();
        widest = Max(widest, opening());
        // Counted in whole degrees, so tiny tremors do not pass for speech: more than four
        // different openings are wanted within the 10 degrees the jaw has.
        openings.insert(RoundToInt(opening()));
    }
    EXPECT_GT(widest, 6) << "the mouth opens";
    EXPECT_LE(widest, 10.01f);
    EXPECT_GT(openings.size(), 4u) << "and moves with the words";
    EXPECT_NEAR(opening(), 0, 0.01f) << "and shuts at the end";
    EXPECT_EQ(events, "+-");

    ASSERT_TRUE(voice.TryPlayVoiceline(VoicelineType::Knockout));
    RunSeconds(0.5f);
    // Asked for while the Knockout line is half said. The old line's stop has to come before the
    // new one's start, so the pairs never overlap.
    EXPECT_TRUE(voice.TryPlayVoiceline(VoicelineType::Dancing));
    EXPECT_EQ(events, "+-+-+") << "a new line cuts the old one first";
    voice.StopVoiceline();
    EXPECT_EQ(events, "+-+-+-");
    for (int i = 0; i < 20; ++i) EXPECT_EQ(voice.ResolveVoiceId(), man) << "the voice stays";
}

TEST_F(Voices, LinesSaidAgainAllocateNothing) {
    Actor& actor = Speaker({0, 0, 3});
    auto& voice = *actor.GetModule<VoicelineModule>();
    // Each line twice, to its end: the rows, their sounds' handles, their streams and the rate's record of them.
    const auto sayEach = [&] {
        int said = 0;
        for (const VoicelineType type : {VoicelineType::Hit, VoicelineType::Knockout, VoicelineType::Hit}) {
            said += voice.TryPlayVoiceline(type);
            EXPECT_TRUE(RunUntil([&] { return !voice.IsVoicelineActive(); }));
        }
        return said;
    };
    // The first round may allocate while things are loaded and lists grow.
    ASSERT_EQ(sayEach(), 3);
    // Clears the 15 s window, as the lines would otherwise be refused in the second round. The
    // counter is made after the wait and so covers that round alone.
    RunSeconds(15);
    const test::AllocationCounter allocations;
    EXPECT_EQ(sayEach(), 3);
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST_F(Voices, ADancerKeepsTalkingAndAnEmbarrassedGuestWaitsForThePlayer) {
    Actor& dancer = Speaker({0, 0, 3});
    auto& dancing = *dancer.GetModule<VoicelineModule>();
    int lines = 0;
    struct Listener : Object {
    } listener;
    dancing.OnVoicelineStarted.Add(&listener, [&] { ++lines; });
    dancing.PlayManagedVoiceline(VoicelineType::Dancing);
    RunSeconds(30);
    // Two in any 15 s pass the gate; the rest are refused but the dancer keeps trying.
    EXPECT_GE(lines, 4);
    EXPECT_LE(lines, 6);
    dancing.StopManagedVoiceline();
    const int before = lines;
    RunSeconds(10);
    EXPECT_EQ(lines, before);

    Actor& pooper = Speaker({0, 0, 20});
    auto& pooping = *pooper.GetModule<VoicelineModule>();
    int said = 0;
    pooping.OnVoicelineStarted.Add(&listener, [&] { ++said; });
    pooping.PlayManagedVoiceline(VoicelineType::Pooping);
    RunSeconds(3);
    EXPECT_EQ(said, 0) << "20 m away";
    // This leaves 4.5 m between the player and the guest, who has been waiting since the managed
    // line was asked for.
    player->SetPosition({0, 0, 15.5f});
    RunSeconds(1);
    EXPECT_EQ(said, 1) << "within 5 m";
    player->SetPosition({0, 0, 17});
    // Long enough for the rate window to pass with the player still 3 m away, so the silence comes
    // from the line being said once, not from the gate.
    RunSeconds(20);
    EXPECT_EQ(said, 1) << "once only";
}

class Mouth : public ActorBodyTest {
protected:
    // No starting angle is given, and the tests below find the jaw shut at 60 degrees and fully
    // open at 50.
    Mouth() {
        actor = &NewGuest({0, 0, 3}, R"("MouthAnimator": {"jawBone": "Body/**/Jaw"})");
        RunFrames();
        mouth = actor->GetModule<MouthAnimator>();
        jaw = actor->Owner().Find("Body/**/Jaw");
    }
    float BoneAngle() const { return ToEuler(jaw->LocalRotation()).x; }

    Actor* actor = nullptr;
    Ref<MouthAnimator> mouth;
    Ref<SceneObject> jaw;
    // The handler that the animator passes out on Activate. The test calls it with loudness values
    // in place of a playing voice, and it is empty while nothing is connected.
    MouthAnimator::VoiceHandler feed;
};

TEST_F(Mouth, FollowsAVoiceAndShakesOnALongNote) {
    // The first function connects the animator to a source of loudness and the second disconnects
    // it, which here just stores and clears the handler.
    mouth->Activate([&](const auto& handler) { feed = handler; }, [&](const auto&) { feed = nullptr; });
    ASSERT_TRUE(feed);
    std::vector<float> angles;
    for (int i = 0; i < 60 * 3; ++i) {
        feed(0.1f);
        RunFrames();
        // The first two seconds are left out, so that the opening movement does not widen the
        // measured range.
        if (i > 120) angles.push_back(BoneAngle());
    }
    const auto [low, high] = std::ranges::minmax(angles);
    // Midway between the extremes the shake cancels out, which leaves the angle that the jaw is
    // held at.
    EXPECT_NEAR((low + high) / 2, 50, 1) << "a loud voice holds the jaw near 10 degrees open";
    EXPECT_GT(high - low, 0.5f) << "and a long note shakes it";
    EXPECT_LT(high - low, 3.01f);

    for (int i = 0; i < 120; ++i) {
        // Silence is still fed frame by frame, as a loudness of 0.
        feed(0);
        RunFrames();
    }
    EXPECT_NEAR(BoneAngle(), 60, 0.05f) << "silence closes it";
    mouth->Deactivate();
    EXPECT_FALSE(feed);
}

TEST_F(Mouth, AnOutsideDriveEasesInOverridesTheVoiceAndLetsGo) {
    // Half of the 10 degrees gives 55, reached by smoothing over 45 frames.
    mouth->SetOpenness(0.5f);
    RunFrames(45);
    EXPECT_NEAR(BoneAngle(), 55, 0.1f);
    mouth->ReleaseExternalDrive();
    // No frame runs after the release, so the jaw must be set at once and not eased shut.
    EXPECT_NEAR(BoneAngle(), 60, 0.01f) << "released with no voice, it shuts at once";

    mouth->Activate([&](const auto& handler) { feed = handler; }, [&](const auto&) { feed = nullptr; });
    mouth->SetOpenness(1);
    feed(0.2f);
    RunFrames();
    const float first = 60 - BoneAngle();
    // The smoothing closes a share of 1 - exp(-20 * dt) of the gap in each frame. At 60 frames a
    // second that is about 0.28, so 2.8 of the 10 degrees.
    EXPECT_NEAR(first, 10 * (1 - std::exp(-20 * Time::DeltaTime())), 0.2f) << "a step of the smoothing";
    RunFrames(45);
    EXPECT_NEAR(BoneAngle(), 50, 0.1f);
    mouth->ReleaseExternalDrive();
    // Here a voice is connected, so the release must not snap the jaw shut as it did above.
    EXPECT_NEAR(BoneAngle(), 50, 0.1f) << "the voice drive takes over from where it is";
    mouth->Deactivate();
}

}  // namespace
}  // namespace fernwick
