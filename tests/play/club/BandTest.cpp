#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/club/dj/DJDesk.h"
#include "game/club/microphone/MicrophoneLogic.h"
#include "game/grab/pickups/Pickup.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/guests/staff/ActorSingerIdleState.h"
#include "game/guests/staff/IdleDrummerState.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class Band : public PlayTest {
protected:
    Band() : PlayTest(InputMode::Touch, Crowd::In) {}

    static ActorStates StateOf(std::string_view name) {
        return static_cast<ActorStates>(Machine(Guest(fmt::format("Guests/{}", name))).CurrentStateID());
    }
    static IdleDrummerState& Drumming() {
        return *Player::Find("Guests/Drummer").GetComponentInChildren<IdleDrummerState>();
    }
    static ActorSingerIdleState& Singing() {
        return *Player::Find("Guests/Singer").GetComponentInChildren<ActorSingerIdleState>();
    }
    /// Degrees that the singer's jaw stands open.
    static float JawOpening() {
        const SceneObject& jaw = *Player::Find("Guests/Singer").Find("**/Jaw");
        return std::abs(ToEuler(jaw.LocalRotation()).x);
    }
};

TEST_F(Band, TheDjStartsTheSongsTheDrummerBeatsToTheirDrumsAndBothStepBackAtASongsEnd) {
    DJDesk& desk = Get<DJDesk>();
    player.PlaceAt({0, 0, 1.5f}, 0);
    ASSERT_TRUE(player.WaitUntil([&] { return desk.IsPlaying(); }, 4));
    EXPECT_EQ(StateOf("Dj"), ActorStates::IdleDJDance);
    EXPECT_TRUE(desk.IsControlledByActor());
    ASSERT_EQ(StateOf("Drummer"), ActorStates::IdleDrummer);
    EXPECT_EQ(desk.ActorDrumVolume(), 1) << "the drums are heard while he plays";
    EXPECT_TRUE(player.WaitUntil([] { return Drumming().IsDrumming(); }, 5)) << "he beats along to the drum stem";
    player.LookAt(Player::Find("Stage/DrumKit").Position() + Vec3(0, 0.5f, 0));
    player.Wait(0.3f);
    player.TakePicture("stage_band_playing");
    // The DJ at his desk, seen from the hall.
    player.PlaceAt({5.2f, 0, 3.4f}, 20);
    player.LookAt(desk.Owner().Position() + Vec3(0.3f, 1.1f, 0.4f));
    player.Wait(0.3f);
    player.TakePicture("stage_dj_at_his_desk");

    // Through to the song's end: both wind down and then take up the next song.
    int completed = 0;
    desk.OnClipCompleted.Add([&] { ++completed; });
    ASSERT_TRUE(player.WaitUntil([&] { return completed > 0; }, 130));
    EXPECT_FALSE(Drumming().IsDrumming()) << "he sits back as the song ends";
    const AnimatorModule& dj = *Guest("Guests/Dj").GetModule<AnimatorModule>();
    EXPECT_TRUE(player.WaitUntil([&] { return dj.IsState(ActorAnimatorFields::States::STRAFE); }, 0.5f))
        << "and the DJ steps back from his desk";
    player.Wait(2);
    EXPECT_EQ(StateOf("Drummer"), ActorStates::IdleDrummer) << "and plays the next one";
    EXPECT_EQ(StateOf("Dj"), ActorStates::IdleDJDance);
    EXPECT_EQ(desk.SongIndex(), 1);
}

TEST_F(Band, TheSingerTakesTheMicrophoneAndHerJawAndHerDancesFollowTheVoice) {
    DJDesk& desk = Get<DJDesk>();
    MicrophoneLogic& microphone = Get<MicrophoneLogic>();
    const Ref<Pickup> stand = microphone.MicrophoneItem().GetComponentInParent<Pickup>();
    player.PlaceAt({0, 0, 2.2f}, 0);
    ASSERT_TRUE(player.WaitUntil([&] { return desk.IsPlaying() && Singing().IsHoldingMicrophone(); }, 6));
    EXPECT_EQ(StateOf("Singer"), ActorStates::IdleSinger);
    EXPECT_EQ(desk.ActorVoiceVolume(), 1) << "her voice is heard while she sings";
    EXPECT_FALSE(stand->IsGrabbable()) << "nobody takes the microphone from her";

    // Through the song's first lines: the jaw opens while the voice sounds and shuts in the gaps; she dances to it
    // and is back at an idle move half a second into a pause.
    float voice = 0;
    float silentFor = 0;
    desk.OnUpdateAudioVoice.Add([&](float level) { voice = level; });
    // The song opens without her.
    ASSERT_TRUE(player.WaitUntil([&] { return voice > 0; }, 60));
    float widestWhileSinging = 0;
    float widestInAGap = 0;
    int dancingFrames = 0;
    int dancingLateInAGap = 0;
    float nearest = 1;
    // The pole's foot sits on a ball joint 6 cm up in its stand: her pull bends the pole there, and lifts it out of
    // nothing.
    const SceneObject& pole = Player::Find("Stage/Microphone/Pole");
    const Vec3 socket = Player::Find("Stage/Microphone").TransformPoint({0, 0.06f, 0});
    float outOfItsStand = 0;
    for (float time = 0; time < 14; time += Time::DeltaTime()) {
        voice = 0;
        player.Wait(1.0f / Time::TargetFrameRate());
        silentFor = voice > 0 ? 0 : silentFor + Time::DeltaTime();
        if (voice > 0) widestWhileSinging = Max(widestWhileSinging, JawOpening());
        if (silentFor > 0.8f) widestInAGap = Max(widestInAGap, JawOpening());
        if (Singing().IsDancing()) ++dancingFrames;
        if (silentFor > 0.6f && Singing().IsDancing()) ++dancingLateInAGap;
        const Vec3 hand = Player::Find("Guests/Singer").Find("**/RightHold")->Position();
        nearest = Min(nearest, Length(microphone.MicrophoneItem().Position() - hand));
        outOfItsStand = Max(outOfItsStand, Length(pole.Position() - socket));
    }
    EXPECT_GT(widestWhileSinging, 6) << "her mouth opens with the phrases";
    EXPECT_LT(widestWhileSinging, 13) << "a singer's ten degrees and a tremble, short of a guest's eighteen";
    EXPECT_LT(widestInAGap, 1.5f) << "and shuts between them";
    EXPECT_GT(dancingFrames, 0);
    EXPECT_EQ(dancingLateInAGap, 0);
    EXPECT_LT(nearest, 0.16f) << "the microphone's head is in her hand";
    EXPECT_LT(outOfItsStand, 0.004f) << "the pole stays in its stand";
    player.LookAt(Player::Find("Guests/Singer").Position() + Vec3(0, 1.6f, 0));
    player.Wait(0.2f);
    player.TakePicture("stage_singer_singing");

    // At the song's end she winds down, lets the microphone go, and takes it up again for the next song.
    bool completed = false;
    desk.OnClipCompleted.Add([&] { completed = true; });
    ASSERT_TRUE(player.WaitUntil([&] { return completed; }, 130));
    EXPECT_FALSE(Singing().IsDancing());
    EXPECT_TRUE(player.WaitUntil([&] { return !Singing().IsHoldingMicrophone(); }, 3)) << "she lets the microphone go";
    EXPECT_TRUE(player.WaitUntil([&] { return Singing().IsHoldingMicrophone(); }, 6)) << "and sings the next song";
    EXPECT_FALSE(stand->IsGrabbable());
}

TEST_F(Band, WithHerPlaceAtTheMicrophoneTakenTheSingerGoesOnWithHerEvening) {
    DJDesk& desk = Get<DJDesk>();
    ActorWorldPoints& points = Get<ActorWorldPoints>();
    Actor& singer = Guest("Guests/Singer");
    player.PlaceAt({0, 0, 2.2f}, 0);
    ASSERT_TRUE(player.WaitUntil([&] { return desk.IsPlaying() && Singing().IsHoldingMicrophone(); }, 6));
    const Ref<SceneObject> spot = points.HeldPoint(singer);
    ASSERT_TRUE(spot);
    // The drummer takes her place at the microphone as she starts her next song.
    points.ReleasePoint(singer);
    Actor& drummer = Guest("Guests/Drummer");
    ASSERT_EQ(points.TakePoint(drummer, spot), spot);
    Machine(singer).ChangeState(ActorStates::IdleSinger);
    player.Wait(0.5f);
    EXPECT_NE(points.HeldPoint(singer), spot);
    EXPECT_FALSE(Singing().IsHoldingMicrophone());
    EXPECT_EQ(points.HeldPoint(drummer), spot);
    // Her evening is only the microphone, so she comes back to it as soon as it is free.
    points.ReleasePoint(drummer);
    EXPECT_TRUE(player.WaitUntil([&] { return Singing().IsHoldingMicrophone(); }, 6));
    EXPECT_EQ(points.HeldPoint(singer), spot);
}

TEST_F(Band, HerPhrasesStillReadAtTheHallsFarWallAndFallTrulySilentBetweenThem) {
    DJDesk& desk = Get<DJDesk>();
    // By the entrance, as far from the stage as the hall goes: the desk's meter reads after its fall with distance.
    player.PlaceAt({0, 0, -6.8f}, 0);
    float voice = 0;
    desk.OnUpdateAudioVoice.Add([&](float level) { voice = level; });
    ASSERT_TRUE(player.WaitUntil([&] { return desk.IsPlaying() && desk.ActorVoiceVolume() == 1; }, 6));
    ASSERT_TRUE(player.WaitUntil([&] { return voice > 0; }, 60)) << "the song opens without her";
    float loudest = 0;
    float silentFor = 0;
    float longestSilence = 0;
    for (float time = 0; time < 14; time += Time::DeltaTime()) {
        player.Wait(1.0f / Time::TargetFrameRate());
        loudest = Max(loudest, voice);
        silentFor = voice > 0 ? 0 : silentFor + Time::DeltaTime();
        longestSilence = Max(longestSilence, silentFor);
    }
    EXPECT_GE(loudest, 0.08f) << "loud enough to move her jaw from the back of the hall";
    EXPECT_GT(longestSilence, 0.5f) << "the voice stem falls to nothing between phrases";
    player.LookAt(Player::Find("Guests/Singer").Position() + Vec3(0, 1.4f, 0));
    player.Wait(0.2f);
    player.TakePicture("stage_singer_from_the_far_wall");
}

}  // namespace
}  // namespace fernwick::test
