/*
 * Plays the DJ desk through a simulated player and checks what is heard against what its screen
 * shows. The helpers look up the playing audio and the screen objects afresh on each call, so a
 * reading taken after a skip belongs to the new song. Buttons work from the start, but the tests
 * that turn knobs and discs must call ArmTheBooth first. The desk starts its song about two
 * seconds after the scene opens, so tests wait for IsPlaying before acting on it.
 */
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/ui/Text.h"
#include "game/club/dj/DJDesk.h"
#include "game/club/dj/DjBoothControls.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/hud/hints/ZoneHintableTarget.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

constexpr Vec3 AtTheDesk{6.4f, 0, 6.6f};  ///< Behind it, where the DJ works.

class DjDesk : public PlayTest {
protected:
    // Gives an empty instance, which tests as false, when the stem is not playing. A paused stem
    // still has to be listed as playing for the position checks to read it.
    static AudioInstance Stem(std::string_view name) {
        const std::vector<AudioInstance> playing =
            Audio::Playing(AudioEventId::Of(fmt::format("sounds/stage#desk_{}", name)));
        return playing.empty() ? AudioInstance() : playing.front();
    }
    /// The three stems' lengths, which tell the songs apart.
    static std::array<int, 3> Lengths() {
        return {Stem("backing").LengthMs(), Stem("voice").LengthMs(), Stem("drums").LengthMs()};
    }
    static std::string SongName() {
        return Player::Find("Stage/DjDesk/Screen/Canvas/Name/Text").GetComponent<Text>()->GetText();
    }
    // Progress is shown by stretching the fill, so its horizontal scale serves as the reading.
    static float Bar() { return Player::Find("Stage/DjDesk/Screen/Canvas/Progress/Fill").LocalScale().x; }
    // Volume of the first playlist song found playing, or -1 if none is. The -1 keeps a stopped
    // playlist apart from one that plays on at volume 0, which is what the tests expect near the
    // desk.
    static float Playlist() {
        for (const std::string_view song : {"music/neon_mop", "music/last_orders", "music/wet_floor"}) {
            for (const AudioInstance& track : Audio::Playing(AudioEventId::Of(song))) return track.Volume();
        }
        return -1;
    }

    static std::string Reading(std::string_view name) {
        return Player::Find(fmt::format("Stage/DjDesk/Screen/Canvas/{}/Value", name)).GetComponent<Text>()->GetText();
    }
    // Empty once the scratch loop is no longer playing, which is how a test sees the disc fall
    // silent.
    static AudioInstance Scratch() {
        const std::vector<AudioInstance> playing = Audio::Playing(AudioEventId::Of("sounds/stage#scratch_loop"));
        return playing.empty() ? AudioInstance() : playing.front();
    }
    /// What the booth's game does as it begins: the knobs answer a finger and the discs turn under it.
    static void ArmTheBooth() {
        for (const std::string_view knob : {"Volume", "Pitch", "Speed"}) {
            Player::Find(fmt::format("Stage/DjDesk/Mixer/{}", knob)).GetComponent<DjKnobControl>()->SetArmed(true);
        }
        for (const std::string_view deck : {"LeftDeck", "RightDeck"}) {
            Player::Find(fmt::format("Stage/DjDesk/{}/Platter", deck))
                .GetComponent<DjScratchSurface>()
                ->SetEnabled(true);
        }
    }

    /// A finger dragged rightwards over a control, ten pixels a frame.
    void Drag(std::string_view control, float pixels, const std::function<void()>& eachFrame = {}) {
        // The control is brought into view before the finger goes down on it, because the finger
        // is aimed at the object's place on the screen.
        player.LookAt(Player::Find(fmt::format("Stage/DjDesk/{}", control)));
        player.Wait(0.1f);
        player.HoldFinger(Player::Find(fmt::format("Stage/DjDesk/{}", control)));
        // A drag of 150 pixels makes 15 moves and one of 1500 makes 150; the callback runs after
        // each move, while the finger is still down.
        for (float moved = 0; moved < pixels; moved += 10) {
            player.MoveFinger({10, 0});
            if (eachFrame) eachFrame();
        }
        player.LiftFinger();
    }

    // Looks at the button and grabs, then waits 0.3 s so that the caller reads the desk after it
    // has reacted. Position checks must allow for that wait.
    void PressButton(std::string_view name) {
        player.LookAt(Player::Find(fmt::format("Stage/DjDesk/Mixer/{}", name)));
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.3f);
    }
};

TEST_F(DjDesk, PlaysItsSongsWhileTheButtonsPauseAndSkipThemAndThePlaylistGivesWay) {
    DJDesk& desk = Get<DJDesk>();
    EXPECT_FALSE(desk.IsPlaying());
    EXPECT_FALSE(Stem("backing"));
    player.PlaceAt(AtTheDesk, 180);
    // Just past the desk's two-second delay, so a start that comes noticeably late fails the next
    // check.
    player.Wait(2.3f);
    ASSERT_TRUE(desk.IsPlaying()) << "it starts by itself two seconds after the club opens";
    EXPECT_EQ(SongName(), "Song 1");
    const float bar = Bar();
    player.Wait(1.5f);
    EXPECT_GT(Bar(), bar);
    EXPECT_EQ(Playlist(), 0) << "before the stage the desk drowns it";
    player.TakePicture("stage_dj_desk_song_1");

    // The three stems of one song must be equally long, and the next song must differ in length,
    // so the lengths show that the audio changed and not only the name on the screen.
    const std::array<int, 3> first = Lengths();
    EXPECT_EQ(first[0], first[1]);
    EXPECT_EQ(first[0], first[2]);
    PressButton("Next");
    EXPECT_EQ(SongName(), "Song 2");
    const std::array<int, 3> second = Lengths();
    EXPECT_NE(second[0], first[0]) << "another song";
    EXPECT_EQ(second[0], second[1]);
    EXPECT_EQ(second[0], second[2]);

    PressButton("Stop");
    EXPECT_FALSE(desk.IsPlaying());
    // Taken after the press has settled. A second later both the backing and the drums must still
    // stand at exactly this position.
    const int held = Stem("backing").TimelinePositionMs();
    player.Wait(1);
    EXPECT_EQ(Stem("backing").TimelinePositionMs(), held);
    EXPECT_EQ(Stem("drums").TimelinePositionMs(), held) << "the stems stay together";
    EXPECT_EQ(Playlist(), 0) << "a paused desk still holds the playlist down";
    PressButton("Play");
    EXPECT_TRUE(desk.IsPlaying());
    EXPECT_EQ(SongName(), "Song 2");
    const int resumed = Stem("backing").TimelinePositionMs();
    EXPECT_GT(resumed, held);
    // PressButton lets about 300 ms play after the press, so 600 ms leaves room for that but not
    // for a restart elsewhere in the song.
    EXPECT_LT(resumed, held + 600) << "on from where it stopped";

    PressButton("Next");
    EXPECT_EQ(SongName(), "Song 3");
    // The third song is followed by the first, so the list wraps round; the lengths below confirm
    // that it is the same audio again.
    PressButton("Next");
    EXPECT_EQ(SongName(), "Song 1");
    EXPECT_EQ(Lengths(), first);

    player.PlaceAt({4.4f, 0, -11.6f}, 45);  // The janitor's room.
    player.Wait(0.5f);
    EXPECT_GT(Playlist(), 0.05f) << "the far rooms keep the playlist";
}

// A mess's badge far across the club would stand, on the screen, over the desk's Next button in the crosshair. It
// gives way to the crosshair on the button, and the tap skips the song.
TEST_F(DjDesk, TheBadgeOfAMessFarBeyondNextGivesWayAndATapOnItSkipsTheSong) {
    DJDesk& desk = Get<DJDesk>();
    player.PlaceAt(AtTheDesk, 180);
    // The song must be running before the tap, so that the automatic start cannot be mistaken for
    // a skip.
    ASSERT_TRUE(player.WaitUntil([&] { return desk.IsPlaying(); }, 3));
    const SceneObject& next = Player::Find("Stage/DjDesk/Mixer/Next");
    player.LookAt(next);
    player.Wait(0.2f);

    const SceneObject& eye = Camera::Main()->Owner();
    // Direction from the eye through the button. Both the placing of the badge and the ray below
    // use it, so they test the same line of sight.
    const Vec3 along = Normalized(next.Position() - eye.Position());
    SceneObject& far = Spawn(R"({"components": {"ZoneHintableTarget": {}}})");
    ZoneHintableTarget& mess = *far.GetComponent<ZoneHintableTarget>();
    const Ref<HintTarget> marker = Get<HintTargeter>().CreateHintFor(HintSpawnData::For(mess), true, HintType::Auto);
    ASSERT_TRUE(marker);
    const SceneObject& center = *marker->Owner().Find("**/Center");
    // Placed twice: the badge's size follows its distance, and its round then lies where it was measured.
    for (int pass = 0; pass < 2; ++pass) {
        const float ring = 0.8f * center.LocalScale().x;
        // Puts the hint 6 m along the line of sight and then lowers it by the ring's size, so that
        // the line crosses the badge above its centre. Taking off HintOffset makes the hint itself
        // land there, not the object that carries it.
        far.SetPosition(eye.Position() + along * 6.0f - eye.Up() * ring - mess.HintOffset());
        player.Wait(0.5f);
    }
    // These two hold the setup to its purpose: a badge off the screen, or one the player counts as
    // having approached, would not test a far badge in the way.
    ASSERT_TRUE(marker->IsInScreen());
    ASSERT_FALSE(marker->IsApproached());
    // Only the hint buttons' layer is tested, so the desk's own colliders cannot hide the result.
    // A hit on some other hint passes; only this marker's collider fails.
    const std::optional<RaycastHit> under =
        Physics::Raycast({eye.Position(), along}, Infinity, LayerMask::Of({"HintButtons"}));
    EXPECT_FALSE(under && under->collider->Owner().IsChildOf(marker->Owner())) << "the badge's round is over Next";
    player.TakePicture("stage_dj_desk_next_under_a_far_badge");

    // Confirms that nothing has skipped the song yet, so the change to the second one comes from
    // the tap.
    ASSERT_EQ(SongName(), "Song 1");
    player.Tap(next);
    player.Wait(0.3f);
    EXPECT_EQ(SongName(), "Song 2");
    Get<HintTargeter>().ReleaseHint(marker);
}

TEST_F(DjDesk, ArmedKnobsAndDiscsPitchBoostBendAndScratchEveryStem) {
    DJDesk& desk = Get<DJDesk>();
    player.PlaceAt({5.5f, 0, 6.4f}, 180);
    ASSERT_TRUE(player.WaitUntil([&] { return desk.IsPlaying(); }, 3));
    ArmTheBooth();
    constexpr std::array<std::string_view, 3> Stems{"backing", "voice", "drums"};

    Drag("Mixer/Pitch", 150);  // From the middle past its end.
    // The pitch knob stops at 1.5, and each stem must follow it exactly or the three would drift
    // apart.
    for (const std::string_view stem : Stems) EXPECT_FLOAT_EQ(Stem(stem).Pitch(), 1.5f) << stem;
    EXPECT_EQ(Reading("Pitch"), "x1.5");
    Drag("Mixer/Speed", 150);
    player.Wait(0.1f);
    // The knob named Speed drives the reading named Bass: at its end it shows 100% and gives every
    // stem a 10 dB low boost below 200 Hz.
    EXPECT_EQ(Reading("Bass"), "100%");
    for (const std::string_view stem : Stems) {
        const AudioEffects effects = Stem(stem).Effects();
        ASSERT_TRUE(effects.equaliser) << stem;
        EXPECT_FLOAT_EQ(effects.equaliser->lowDb, 10) << stem;
        EXPECT_FLOAT_EQ(effects.equaliser->lowCrossoverHz, 200) << stem;
    }
    player.LookAt({6.4f, 0.95f, 5.6f});
    player.Wait(0.2f);
    player.TakePicture("stage_dj_desk_knobs_at_their_ends");

    // The left disc, spun on for more than a whole turn so that it passes the half turn: the pitch bends one way
    // only, without a jump where the angle goes round.
    float lowest = 1.5f, highest = 1.5f, biggestStep = 0, last = 1.5f;
    int frames = 0;
    // The pitch knob was left at 1.5, so that is the resting value from which the lowest, highest
    // and last pitch all start.
    Drag("LeftDeck/Platter", 1500, [&] {
        const float pitch = Stem("backing").Pitch();
        lowest = std::min(lowest, pitch);
        highest = std::max(highest, pitch);
        // The first 40 moves are left out because the pitch is still bending away from rest then.
        // The last pitch is stored on every move, so the first step counted runs from move 40 to
        // move 41.
        if (++frames > 40) biggestStep = std::max(biggestStep, std::abs(pitch - last));
        last = pitch;
    });
    // Either direction is accepted, but the bend must be large. A range of 1.0 to 1.5 passes this
    // and the next check; 1.0 to 2.0 passes here and fails the next, having gone both ways.
    EXPECT_TRUE(lowest < 1.1f || highest > 1.9f) << lowest << " " << highest;
    EXPECT_TRUE(lowest > 1.49f || highest < 1.51f) << "bent both ways: " << lowest << " " << highest;
    EXPECT_LT(biggestStep, 0.05f) << "a jump as the disc passed half a turn";
    for (const std::string_view stem : Stems) EXPECT_FLOAT_EQ(Stem(stem).Pitch(), Stem("backing").Pitch()) << stem;
    player.Wait(0.1f);
    EXPECT_GT(std::abs(Stem("backing").Pitch() - 1.5f), 0.1f) << "it glides back, not at once";
    // An exact comparison: the glide has to land on the knob's value and not merely come near it.
    EXPECT_TRUE(player.WaitUntil([&] { return Stem("backing").Pitch() == 1.5f; }, 1.5f));

    // The right disc scratches as loud as it turns, and past half a turn no louder.
    float loudest = 0;
    Drag("RightDeck/Platter", 1500, [&] { loudest = std::max(loudest, Scratch().Volume()); });
    EXPECT_GT(loudest, 0.1f);
    EXPECT_LT(loudest, 0.4f) << "a full-volume scratch as the disc passed half a turn";
    const float rested = Time::Now();
    // The scratch must still sound when the finger lifts, otherwise the wait below would end at
    // once and measure no fade.
    EXPECT_TRUE(Scratch());
    ASSERT_TRUE(player.WaitUntil([&] { return !Scratch(); }, 1));
    EXPECT_NEAR(Time::Now() - rested, 0.25f, 0.06f) << "silent a quarter of a second after the disc rests";
}

// The screen's three readings stand in the knobs' order, each over the knob that sets it, so that a knob turned changes
// the figure above it.
TEST_F(DjDesk, EachReadingStandsOverTheKnobThatSetsIt) {
    // Each pair gives a knob and the reading it sets. Speed goes with Bass, so matching by name
    // alone would not do.
    constexpr std::array<std::pair<std::string_view, std::string_view>, 3> KnobAndReading{
        {{"Volume", "Volume"}, {"Pitch", "Pitch"}, {"Speed", "Bass"}}};
    // Compares positions along world x only, so the height and depth between screen and mixer do
    // not count.
    const auto across = [](std::string_view path) { return Player::Find(path).Position().x; };
    for (const auto& [knob, reading] : KnobAndReading) {
        const float over = across(fmt::format("Stage/DjDesk/Screen/Canvas/{}/Label", reading));
        std::string_view nearest;
        float best = std::numeric_limits<float>::max();
        // Finds the knob with the smallest sideways gap to the label. Were two knobs swapped, the
        // nearest one would carry the wrong name and the check below would fail.
        for (const auto& other : KnobAndReading) {
            const float gap = std::abs(across(fmt::format("Stage/DjDesk/Mixer/{}", other.first)) - over);
            if (gap < best) {
                best = gap;
                nearest = other.first;
            }
        }
        EXPECT_EQ(nearest, knob) << reading << " stands over the " << nearest << " knob";
    }
}

}  // namespace
}  // namespace fernwick::test
