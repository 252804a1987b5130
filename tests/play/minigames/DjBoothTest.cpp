#include "engine/particles/ParticleSystem.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/ui/Text.h"
#include "game/actors/sensors/SensorModuleBase.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/club/dj/DJDesk.h"
#include "game/club/dj/DJDeskControllers.h"
#include "game/club/dj/DjBoothControls.h"
#include "game/minigames/dj/DjBoothEvent.h"
#include "game/minigames/dj/DjNoteController.h"
#include "game/minigames/dj/DjNoteView.h"
#include "game/player/pause/ExitWarningCanvas.h"
#include "game/progress/save/SaveService.h"
#include "game/publisher/Orsway.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The DJ booth game, started at the button by the booth, with the DJ and the crowd in.
class DjBooth : public PlayTest {
protected:
    explicit DjBooth(InputMode mode = InputMode::Touch) : PlayTest(mode, Crowd::In) {
        event = Player::Find("Stage/Dj/Event").GetComponent<DjBoothEvent>();
        track = Player::Find("Stage/Dj/Event").GetComponent<DjNoteController>();
    }

    static std::string Label(std::string_view name) {
        return Player::Find(fmt::format("Stage/Dj/Event/Panel/{}", name)).GetComponent<engine::Text>()->GetText();
    }
    static Actor& Dj() { return Guest("Guests/Dj"); }
    static DjKnobControl& Knob(std::string_view name) {
        return *Player::Find(fmt::format("Stage/DjDesk/Mixer/{}", name)).GetComponent<DjKnobControl>();
    }
    static bool Glows(std::string_view control) {
        return Player::Find(fmt::format("Stage/DjDesk/{}/Glow", control)).GetComponent<ParticleSystem>()->IsEmitting();
    }

    void Start() {
        player.PlaceAt({7.3f, 0, 3.6f}, 0);
        player.LookAt({5, 1.2f, 3});
        player.Wait(0.2f);
        player.LookAt(Player::Find("Stage/Dj/Button/Plate"));
        ASSERT_TRUE(player.WaitUntil(Orsway::IsRewardedShowing, 6)) << "the house card";
        ASSERT_TRUE(player.WaitUntil([&] { return event->IsPlaying(); }, 8));
        player.Wait(0.3f);
    }

    /// Drags a finger over a control of the desk, that many pixels to the right in steps of ten.
    void Drag(std::string_view control, float pixels) {
        player.HoldFinger(Player::Find(fmt::format("Stage/DjDesk/{}", control)));
        for (float moved = 0; moved < pixels; moved += 10) player.MoveFinger({10, 0});
        player.LiftFinger();
    }

    /// Waits for a request of that type to come into the green, so that the whole of its time there is still to
    /// come: one already in it when the wait begins may be about to leave it.
    bool AskedFor(DjControlType type, float seconds = 40) {
        bool away = track->HighlightType() != type;
        return player.WaitUntil(
            [&] {
                const bool asked = track->HighlightType() == type;
                if (asked && away) return true;
                away = !asked;
                return false;
            },
            seconds);
    }

    Ref<DjBoothEvent> event;
    Ref<DjNoteController> track;
};

TEST_F(DjBooth, TheGlowingKnobClaimsItsRequestAndReallyChangesTheMusicWhileAnotherClaimsNothing) {
    const Vec3 booth = Player::Find("Stage/DjDesk").Position();
    // Outside the game the knobs stay put.
    const float pitchBefore = Knob("Pitch").Progress();
    Start();
    EXPECT_EQ(ActorStates(Machine(Dj()).CurrentStateID()), ActorStates::GoToTypePoint) << "the DJ steps away";
    const SensorModuleBase& eyes = *Dj().GetModule<SensorModuleBase>();
    EXPECT_FALSE(eyes.OnPlayerEnterArea.HasListeners() || eyes.OnPlayerExitArea.HasListeners())
        << "his dance at the desk has let go of his eyes for the player";
    EXPECT_EQ(Label("Card/Best"), "Best: 500");

    std::vector<std::pair<float, DjControlType>> requests;
    float last = -1;
    DjControlType lastType = DjControlType::None;
    float farthest = 0;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            farthest = std::max(farthest, Distance(Feet(Dj()), booth));
            for (const Ref<DjNoteView>& view : track->Pool().Views()) {
                if (view->Active() && view->Age() > 0 && view->Age() < 0.02f && Time::Now() - last > 0.5f) {
                    if (last >= 0) {
                        EXPECT_GE(Time::Now() - last, 1.55f);
                        EXPECT_LE(Time::Now() - last, 2.65f);
                    }
                    EXPECT_NE(view->RequestType(), lastType) << "twice running";
                    last = Time::Now();
                    lastType = view->RequestType();
                    requests.emplace_back(last, lastType);
                }
            }
            return requests.size() >= 5;
        },
        20));
    // He goes from one of the musicians' places to rest to another while the desk is the player's, drawn at random
    // each time, and on some evenings passes the booth again on his way.
    EXPECT_GT(farthest, 1.5f) << "the DJ has left the booth";
    EXPECT_EQ(ActorStates(Machine(Dj()).CurrentStateID()), ActorStates::GoToTypePoint) << "and dances at it no more";

    ASSERT_TRUE(AskedFor(DjControlType::Pitch));
    EXPECT_TRUE(Glows("Mixer/Pitch"));
    EXPECT_FALSE(Glows("Mixer/Speed"));
    player.Wait(0.2f);
    Player::TakePicture("dj_pitch_asked");
    Drag("Mixer/Speed", 60);
    EXPECT_EQ(track->Score(), 0) << "another control claims nothing";
    EXPECT_EQ(Label("Card/Score"), "Score: 0");
    Drag("Mixer/Pitch", 60);
    player.Wait(0.1f);
    EXPECT_EQ(track->Score(), 100);
    EXPECT_EQ(Label("Card/Score"), "Score: 100");
    const auto& pitch = *Player::Find("Stage/DjDesk").GetComponent<DJDeskPitchController>();
    const float knobbed = Knob("Pitch").Progress();
    EXPECT_GT(knobbed, pitchBefore);
    EXPECT_NEAR(pitch.CurrentPitch(), 0.5f + knobbed, 1e-4f) << "the desk's pitch follows the knob";

    player.Tap("Stage/Dj/Event/Panel/Exit");
    player.Wait(0.1f);
    player.Tap("ExitWarning/Card/Yes");
    player.Wait(0.2f);
    EXPECT_FALSE(event->IsPlaying());
    EXPECT_FALSE(Glows("Mixer/Pitch"));
    EXPECT_NEAR(pitch.CurrentPitch(), 0.5f + knobbed, 1e-4f) << "and keeps it";
    EXPECT_EQ(Knob("Pitch").Progress(), knobbed);
    player.Wait(1.5f);
    player.LookAt({3, 1.5f, 0});
    player.PlaceAt({5.5f, 0, 6.4f}, 180);
    player.Wait(0.2f);
    Drag("Mixer/Pitch", 60);
    EXPECT_EQ(Knob("Pitch").Progress(), knobbed) << "a knob dragged outside the game stays";
    EXPECT_EQ(Get<SaveService>().GetDjHighScore(), 0) << "100 is below the best";
}

TEST_F(DjBooth, AKnobTakesAFingerThatLandsBesideItsCapNearerToItThanToTheNextKnob) {
    // From behind the desk a knob's cap is a few millimetres across on a phone, narrower than a fingertip: a finger
    // that comes down on the desk beside it, nearer to it than to its neighbour, still turns it.
    Start();
    const SceneObject& seat = Player::Find("Stage/Dj/Camera");
    ASSERT_TRUE(
        player.WaitUntil([&] { return Distance(Camera::Main()->Owner().Position(), seat.Position()) < 0.01f; }, 3))
        << "the view settles behind the desk";
    ASSERT_TRUE(AskedFor(DjControlType::Pitch));
    const Vec3 pitch = Player::Find("Stage/DjDesk/Mixer/Pitch").Position();
    const Vec3 speed = Player::Find("Stage/DjDesk/Mixer/Speed").Position();
    const float speedBefore = Knob("Speed").Progress();
    // Five centimetres from the pitch knob's middle, seven from the speed knob's.
    player.HoldFinger(Camera::Main()->WorldToScreenPoint(Lerp(pitch, speed, 0.4f)));
    for (int moved = 0; moved < 60; moved += 10) player.MoveFinger({10, 0});
    player.LiftFinger();
    player.Wait(0.1f);
    EXPECT_EQ(track->Score(), 100) << "the pitch knob took the finger";
    EXPECT_EQ(Knob("Speed").Progress(), speedBefore) << "and its neighbour did not";
    Player::TakePicture("dj_knob_beside_its_cap");
}

TEST_F(DjBooth, ARequestToScratchLeftIsClaimedBySpinningTheLeftDisc) {
    Start();
    ASSERT_TRUE(AskedFor(DjControlType::ScratchLeft));
    EXPECT_TRUE(Glows("LeftDeck"));
    SceneObject& disc = Player::Find("Stage/DjDesk/LeftDeck/Platter");
    const Quat before = disc.LocalRotation();
    Drag("LeftDeck/Platter", 80);
    EXPECT_NEAR(Angle(before, disc.LocalRotation()), 20, 0.5f) << "a degree for every 4 pixels";
    EXPECT_EQ(track->Score(), 100);
    Player::TakePicture("dj_scratch_left");
}

TEST_F(DjBooth, TheDesksPlayStopAndNextAnswerATapInTheGameAsOutsideIt) {
    DJDesk& desk = *Player::Find("Stage/DjDesk").GetComponent<DJDesk>();
    // One song on: a tap that reached the button twice would skip two.
    const auto next = [&] {
        const int before = desk.SongIndex();
        player.Tap("Stage/DjDesk/Mixer/Next");
        player.Wait(0.3f);
        return desk.SongIndex() == (before + 1) % 3;
    };
    player.PlaceAt({6.4f, 0, 4.3f}, 0);
    player.LookAt(Player::Find("Stage/DjDesk/Mixer/Next"));
    player.Wait(0.2f);
    EXPECT_TRUE(next()) << "outside the game, by the desk";

    Start();
    const SceneObject& booth = Player::Find("Stage/Dj/Camera");
    ASSERT_TRUE(
        player.WaitUntil([&] { return Distance(Camera::Main()->Owner().Position(), booth.Position()) < 0.01f; }, 3))
        << "the view settles behind the desk";
    EXPECT_TRUE(next()) << "from behind the desk in the game";
    player.Tap("Stage/DjDesk/Mixer/Stop");
    player.Wait(0.3f);
    EXPECT_FALSE(desk.IsPlaying());
    player.Tap("Stage/DjDesk/Mixer/Play");
    player.Wait(0.3f);
    EXPECT_TRUE(desk.IsPlaying());
    EXPECT_EQ(track->Score(), 0) << "the track asks for no button";
    Player::TakePicture("dj_buttons");
}

/// The same game played with keyboard and mouse.
class DjBoothByMouse : public DjBooth {
protected:
    DjBoothByMouse() : DjBooth(InputMode::KeyboardAndMouse) {}
};

// A drag with the mouse over the glowing knob claims its request as a finger's does.
TEST_F(DjBoothByMouse, ADragOverTheGlowingKnobClaimsItsRequest) {
    Start();
    ASSERT_TRUE(AskedFor(DjControlType::Pitch));
    const float before = Knob("Pitch").Progress();
    Drag("Mixer/Pitch", 60);
    player.Wait(0.1f);
    EXPECT_EQ(track->Score(), 100);
    EXPECT_GT(Knob("Pitch").Progress(), before);
}

}  // namespace
}  // namespace fernwick::test
