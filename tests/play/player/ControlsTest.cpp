/*
 * Plays the controls through simulated fingers, mouse, keys and window events, and checks what
 * reaches the game: the events of IPlayerInputFacade, the gaze, the body's position, the time
 * scale and the cursor capture. Controls runs its tests per input mode and reads the mode from
 * GetParam, TouchControls relies on PlayTest's default, and DesktopControls asks for keyboard and
 * mouse. Events posted to FakeInput are followed by frames before their effect is read. Turning
 * tests sample the heading first and compare it afterwards through DeltaAngle, so they don't
 * depend on where the player faced at the start.
 */
#include "engine/camera/VirtualCamera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Joystick.h"
#include "game/player/camera/CameraService.h"
#include "game/player/camera/CameraShakeService.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/input/IPlayerInputFacade.h"
#include "game/player/input/touch/CustomButton.h"
#include "game/player/movement/PlayerFootstepsAudio.h"
#include "game/player/movement/PlayerParticleService.h"
#include "game/player/pause/EventModePanel.h"
#include "game/player/pause/ExitWarningCanvas.h"
#include "game/player/pause/GamePauseService.h"
#include "play/support/PlayTest.h"
#include "support/input/FakeInput.h"

namespace fernwick::test {
namespace {

class Controls : public BothWaysTest {
protected:
    // Subscribes before the test body runs, so the log holds the whole test. Each event adds a
    // word ending in a space, with a slash for a release, and one string comparison then checks
    // order, count and absence together.
    Controls() {
        IPlayerInputFacade& input = Get<IPlayerInputFacade>();
        input.UsePressed.Add([this] { heard += "use "; });
        input.UseReleased.Add([this] { heard += "/use "; });
        input.HitPressed.Add([this] { heard += "hit "; });
        input.HitReleased.Add([this] { heard += "/hit "; });
        input.GrabPressed.Add([this] { heard += "grab "; });
        input.ThrowPressed.Add([this] { heard += "throw "; });
        input.WorldTapped.Add([this] { heard += "tap "; });
    }

    std::string heard;
};
PLAY_BOTH_WAYS(Controls);

TEST_P(Controls, EveryVerbArrives) {
    for (const char* use : {"Buttons/Use", "LeftButtons/Use"}) {
        Player::Find(use).GetComponent<CustomButton>()->SetInteractable(true);
    }
    for (const Verb verb : {Verb::Use, Verb::Grab, Verb::Hit, Verb::Throw}) player.Press(verb);
    // Grab and throw have no release subscribed, so they leave one word each. An event that came
    // twice or out of turn would change the string.
    EXPECT_EQ(heard, "use /use grab hit /hit throw ");
}

TEST_P(Controls, ADialogStopsTheWorldAndLeavesNothingStuck) {
    bool left = false;
    player.Steer({0, 1});
    player.Hold(Verb::Hit);
    // Any scale but 1 will do: the check after the answer can then tell restoring the earlier
    // scale from resetting it to 1.
    Time::SetScale(0.5f);
    // Records whether the pause is already gone when the callback runs, so left turns true only if
    // the dialog releases its pause before it reports the yes.
    Get<IExitConfirmation>().Request([&] { left = !Get<GamePauseService>().IsPaused(); });
    // Asked while the first question is open, this one must be dropped, and its callback fails the
    // test if it ever runs.
    Get<IExitConfirmation>().Request([] { ADD_FAILURE() << "the first question holds"; });

    const Vec3 place = player.Position();
    // The stick is still pushed forward here, so a world that kept running would carry the player
    // off the recorded place.
    player.Wait(0.3f);
    EXPECT_EQ(player.Position(), place);
    EXPECT_FALSE(player.Body().GetComponent<PlayerFootstepsAudio>()->Loop());
    EXPECT_FALSE(Input::IsCursorCaptured());
    player.TakePicture(fmt::format("exit_warning_{}", EnumName(GetParam())));

    player.Release(Verb::Hit);
    player.Steer({0, 0});
    // Pressed behind the open dialog, so no "grab " may turn up in the log below. Hit likewise has
    // to show a single release, although its hold spans the opening of the dialog.
    player.Press(Verb::Grab);
    player.Tap("ExitWarning/Card/Yes");
    player.Wait(0.3f);
    EXPECT_TRUE(left);
    EXPECT_EQ(heard, "hit /hit ");
    EXPECT_EQ(Time::Scale(), 0.5f);
    EXPECT_LT(FlatDistance(player.Position(), place), 0.001f);
    // The cursor is taken back with keyboard and mouse, while in the other mode it stays free.
    EXPECT_EQ(Input::IsCursorCaptured(), GetParam() == InputMode::KeyboardAndMouse);
}

TEST_P(Controls, SayingNoOrLosingTheDialogReleasesOnlyItsOwnPause) {
    GamePauseService& pause = Get<GamePauseService>();
    // A second holder of the pause beside the dialog. Answering no may take away the dialog's own
    // hold, but time runs again only once this one is released too.
    pause.Request("PopupService");
    Get<IExitConfirmation>().Request([] { ADD_FAILURE() << "the answer was no"; });
    RunFrames();
    player.Tap("ExitWarning/Card/No");
    EXPECT_TRUE(pause.IsPaused());
    pause.Release("PopupService");
    EXPECT_EQ(Time::Scale(), 1);

    Get<IExitConfirmation>().Request({});
    // The dialog goes without an answer. No frame runs before the check, so switching it off must
    // itself give up the pause.
    Player::Find("ExitWarning").SetActive(false);
    EXPECT_EQ(Time::Scale(), 1);

    // This request is not released by name: loading the scene has to clear it, or the new scene
    // would start frozen.
    pause.Request("PopupService");
    Scenes::LoadNow("MainScene");
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_P(Controls, LosingFocusEndsEveryPress) {
    player.Steer({0, 1});
    player.Hold(Verb::Hit);
    // Neither the stick nor Hit is let go by the test, so the "/hit " and the zero movement can
    // come only from the loss of focus.
    FakeInput::Post(FocusEvent{false});
    RunFrames();
    EXPECT_EQ(heard, "hit /hit ");
    EXPECT_EQ(Get<IPlayerInputFacade>().MovementInput(), Vec2(0));
}

class TouchControls : public PlayTest {};

TEST_F(TouchControls, ButtonsStayOnScreenAndApartFromFourByThreeToTwentyOneByNine) {
    for (const Vec2i& screen : {Vec2i(1024, 768), {1280, 720}, {2520, 1080}}) {
        FakeInput::Post(ResizeEvent{screen});
        RunFrames();
        // Each disc is kept as its centre in x and y and its radius in z.
        std::vector<Vec3> discs;
        for (const Ref<CustomButton>& button : Player::Find("Controls").GetComponentsInChildren<CustomButton>()) {
            const Rect disc = Canvas::ScreenRectOf(button->Owner());
            const Vec2 centre = disc.Center();
            const float radius = disc.Size().x / 2;
            // Shrinking the screen by the radius on each side turns "the whole disc is visible"
            // into a test of its centre: with a radius of 50 on 1280 by 720, the centre must lie
            // between 50 and 1230 across.
            EXPECT_TRUE(Rect::FromMinMax({0, 0}, screen).Padded(-radius).Contains(centre)) << button->Owner().Path();
            // Compares with the discs gathered so far, which covers each pair once and never a
            // disc with itself.
            for (const Vec3& other : discs) EXPECT_GT(Distance(centre, Vec2(other)), radius + other.z);
            discs.emplace_back(centre, radius);
        }
        // Without a count, a lookup that found no buttons would pass for every screen.
        EXPECT_EQ(discs.size(), 7u);
    }
}

// The stick's area reaches up behind the left Use button. A thumb on that button, lit or dimmed, is the button's.
TEST_F(TouchControls, TheLeftUseButtonKeepsItsThumbFromTheStick) {
    const Ref<Joystick> stick = Player::Find("Joystick").GetComponent<Joystick>();
    const SceneObject& base = Player::Find("Joystick/Base");
    const Ref<CustomButton> use = Player::Find("LeftButtons/Use").GetComponent<CustomButton>();
    std::string heard;
    Get<IPlayerInputFacade>().UsePressed.Add([&] { heard += "use "; });
    ASSERT_FALSE(use->Interactable()) << "holding nothing, the button is dimmed";

    // Dimmed comes first and lit second, with one log for both passes. The single "use " expected
    // at the end allows for one press in all, that of the lit button.
    for (const bool lit : {false, true}) {
        SCOPED_TRACE(lit ? "lit" : "dimmed");
        use->SetInteractable(lit);
        player.Wait(0.3f);
        const Vec3 rest = base.Position();
        const Vec3 place = player.Position();
        player.HoldFinger(use->Owner());
        // Long enough for a thumb taken by the stick to show as walking.
        player.Wait(0.5f);
        EXPECT_FALSE(stick->IsHeld());
        EXPECT_EQ(base.Position(), rest);
        EXPECT_LT(FlatDistance(player.Position(), place), 0.001f);
        player.LiftFinger();
    }
    EXPECT_EQ(heard, "use ");
}

TEST_F(TouchControls, AShakeRampsInAndOut) {
    const CameraNoise& noise = Get<PlayerCamera>().PlayerVcam().Noise();
    Get<CameraShakeService>().BeginShake(2, 3);
    player.Wait(0.1f);
    // Strictly between nothing and the 2 given to BeginShake, so a shake that jumped straight to
    // its full strength would fail.
    EXPECT_TRUE(noise.amplitudeGain > 0 && noise.amplitudeGain < 2);
    player.Wait(0.2f);
    EXPECT_GT(Abs(player.Gaze().y), 0.001f);
    Get<CameraShakeService>().EndShake();
    player.Wait(0.4f);
    // Nothing else tilts the view in this test, so a pitch left over here would be the shake's
    // own.
    EXPECT_NEAR(player.Gaze().y, 0, 0.001f);
}

TEST_F(TouchControls, ThePlayersOwnEffectsLoopUntilTheyAreStopped) {
    const auto drops = Assets::Load<PlayerParticleIdRecord>("config/player/particles/drops");
    const ParticleSystem& system = *Player::Find("Jaw/Drops").GetComponent<ParticleSystem>();
    // A freshly made record, not the loaded one, must not start the drops.
    Get<PlayerParticleService>().PlayParticle(std::make_shared<PlayerParticleIdRecord>(), true);
    EXPECT_FALSE(system.IsAlive());

    Get<PlayerParticleService>().PlayParticle(drops, true);
    player.Wait(2);
    Get<PlayerParticleService>().StopParticle(drops);
    // Stopping ends the emission but leaves the drops already in the air, so some still exist
    // right after the call and the system dies out within the next second.
    EXPECT_GT(system.ParticleCount(), 0);
    EXPECT_TRUE(player.WaitUntil([&] { return !system.IsAlive(); }, 1));
}

TEST_F(TouchControls, AFingerTurnsByHowFarItMovesAtAnyFrameRate) {
    const Vec2 start = Vec2(Engine::Current().ScreenSize()) * Vec2(0.55f, 0.6f);
    std::vector<float> turns;
    for (const int rate : {30, 60}) {
        Time::SetTargetFrameRate(rate);
        const float heading = player.Gaze().x;
        FakeInput::FingerDown(1, start);
        RunFrames();
        // The same 240 pixels in a fifth of a second, in fewer and longer steps at the lower rate.
        const int frames = rate / 5;
        for (int frame = 1; frame <= frames; ++frame) {
            // Measured from the start instead of added up, so both rates end at exactly 240: six
            // steps of 40 pixels at 30 frames a second, twelve of 20 at 60.
            FakeInput::FingerMove(1, start + Vec2(240.0f * frame / frames, 0));
            RunFrames();
        }
        FakeInput::FingerUp(1, start + Vec2(240, 0));
        RunFrames(2);
        turns.push_back(DeltaAngle(heading, player.Gaze().x));
    }
    // Two turns of zero would agree with each other too, so the first must be a real one.
    EXPECT_GT(turns[0], 10);
    EXPECT_NEAR(turns[0], turns[1], 0.01f);
}

// A tool's hint marker floating just where the thumb comes down: the drag still turns the view.
TEST_F(TouchControls, ADragThatStartsOnAHintMarkerTurnsTheView) {
    const Vec2 start = Vec2(Engine::Current().ScreenSize()) * Vec2(0.55f, 0.6f);
    const Ray ray = Camera::Main()->ScreenPointToRay(start);
    // The point is 1.5 along the ray through the finger, and the marker's origin goes 0.8 below
    // it, which brings the part 0.8 above the origin under the thumb.
    const Vec3 at = ray.origin + ray.direction * 1.5f - Vec3(0, 0.8f, 0);
    Spawn(fmt::format(R"({{"prefab": "prefabs/hud/hint_marker_tappable", "active": true, "position": [{}, {}, {}]}})",
                      at.x, at.y, at.z));
    RunFrames(2);
    const float heading = player.Gaze().x;
    FakeInput::FingerDown(1, start);
    RunFrames();
    for (int frame = 1; frame <= 10; ++frame) {
        FakeInput::FingerMove(1, start + Vec2(24.0f * frame, 0));
        RunFrames();
    }
    FakeInput::FingerUp(1, start + Vec2(240, 0));
    RunFrames(2);
    EXPECT_GT(DeltaAngle(heading, player.Gaze().x), 10);
}

TEST_F(TouchControls, ASwipeThatEndsInTheFrameOfItsLastMoveTurnsAsFarAndIsNoTap) {
    // At a low frame rate a quick swipe moves and lifts between two frames, or even goes down too.
    const Vec2 start = Vec2(Engine::Current().ScreenSize()) * Vec2(0.55f, 0.6f);
    int taps = 0;
    Get<IPlayerInputFacade>().WorldTapped.Add([&] { ++taps; });
    std::vector<float> turns;
    // With 12 and 3 the swipe spans several frames, with 1 the whole 240 pixels come in the frame
    // of the lift, and with 0 the finger goes down, moves and lifts in a single frame.
    for (const int moves : {12, 3, 1, 0}) {
        SCOPED_TRACE(moves);
        const float heading = player.Gaze().x;
        FakeInput::FingerDown(1, start);
        if (moves > 0) RunFrames();
        // Stops one short of the last move, which is posted below together with the lift. With 3
        // moves the finger is seen at 80 and 160, then at 240 as it lifts.
        for (int move = 1; move < moves; ++move) {
            FakeInput::FingerMove(1, start + Vec2(240.0f * move / moves, 0));
            RunFrames();
        }
        FakeInput::FingerMove(1, start + Vec2(240, 0));
        FakeInput::FingerUp(1, start + Vec2(240, 0));
        RunFrames(2);
        turns.push_back(DeltaAngle(heading, player.Gaze().x));
        EXPECT_EQ(taps, 0);
    }
    EXPECT_GT(turns[0], 10);
    for (const float turn : turns) EXPECT_NEAR(turn, turns[0], 0.01f);
}

TEST_F(TouchControls, ADragAcrossTheScreenTurnsAboutAsFarAsTheScreenShows) {
    // What lay under the finger where it began should lie about where it was lifted. Above the joystick's corner.
    const Vec2 screen(Engine::Current().ScreenSize());
    const Vec2 start = screen * Vec2(0.05f, 0.75f), end = screen * Vec2(0.95f, 0.75f);
    const PlayerCamera& camera = Get<PlayerCamera>();
    // The angle between the view rays through the two ends of the drag, taken before the camera
    // turns.
    const float shown = Angle(camera.ScreenPointToRay(start).direction, camera.ScreenPointToRay(end).direction);
    Time::SetTargetFrameRate(60);
    const float heading = player.Gaze().x;
    FakeInput::FingerDown(1, start);
    RunFrames();
    for (int step = 1; step <= 20; ++step) {
        FakeInput::FingerMove(1, start + (end - start) * (step / 20.0f));
        RunFrames();
    }
    FakeInput::FingerUp(1, end);
    RunFrames(2);
    // A tenth either way is allowed: if the drag spans 80 degrees of view, turns from 72 to 88
    // pass.
    EXPECT_NEAR(DeltaAngle(heading, player.Gaze().x), shown, shown * 0.1f);
}

TEST_F(TouchControls, AThumbThatHoldsUseOrHitAimsWithItButOneOnAnotherButtonOnlyPresses) {
    std::string heard;
    IPlayerInputFacade& input = Get<IPlayerInputFacade>();
    input.UsePressed.Add([&] { heard += "use "; });
    input.HitPressed.Add([&] { heard += "hit "; });
    input.GrabPressed.Add([&] { heard += "grab "; });
    struct Case {
        const char* button;
        const char* heard;
        bool turns;
    };
    for (const Case& test :
         {Case{"Buttons/Use", "use ", true}, Case{"Buttons/Hit", "hit ", true}, Case{"Buttons/Grab", "grab ", false}}) {
        SCOPED_TRACE(test.button);
        Player::Find(test.button).GetComponent<CustomButton>()->SetInteractable(true);
        // The log starts afresh for each button, so the comparison also shows that sliding off it
        // pressed nothing else.
        heard.clear();
        const Vec2 start = Canvas::LocalToScreen(Player::Find(test.button));
        const float heading = player.Gaze().x;
        FakeInput::FingerDown(1, start);
        RunFrames();
        for (int step = 1; step <= 10; ++step) {
            FakeInput::FingerMove(1, start - Vec2(24.0f * step, 0));
            RunFrames();
        }
        FakeInput::FingerUp(1, start - Vec2(240, 0));
        RunFrames(2);
        EXPECT_EQ(heard, test.heard);
        // The drag goes left, which makes the difference negative, hence Abs. For Grab the
        // comparison demands the opposite, a turn of no more than 10.
        EXPECT_EQ(Abs(DeltaAngle(heading, player.Gaze().x)) > 10, test.turns) << DeltaAngle(heading, player.Gaze().x);
    }
}

// Two thumbs at once, as on a phone: the left one walks or holds the left Use button while the right one turns the
// view, whichever of the two comes down first.
TEST_F(TouchControls, OneThumbWalksOrUsesWhileTheOtherTurnsTheView) {
    int uses = 0;
    Get<IPlayerInputFacade>().UsePressed.Add([&] { ++uses; });
    const Vec2 stick = Canvas::LocalToScreen(Player::Find("Joystick/Base"));
    const Vec2 use = Canvas::LocalToScreen(Player::Find("LeftButtons/Use"));
    const Vec2 look = Vec2(Engine::Current().ScreenSize()) * Vec2(0.6f, 0.6f);
    struct Case {
        const char* name;
        Vec2 left;
        Vec2 push;  ///< Of the left thumb, once down.
        bool lookFirst;
    };
    for (const Case& test :
         {Case{"stick, then look", stick, {0, 60}, false}, Case{"look, then stick", stick, {0, 60}, true},
          Case{"use, then look", use, {0, 0}, false}, Case{"look, then use", use, {0, 0}, true}}) {
        SCOPED_TRACE(test.name);
        // As with a tool in the hand.
        Player::Find("LeftButtons/Use").GetComponent<CustomButton>()->SetInteractable(true);
        player.Wait(0.3f);
        uses = 0;
        const Vec3 place = player.Position();
        const float heading = player.Gaze().x;
        // Finger 1 is the left thumb and finger 2 the looking one. The push is posted without a
        // frame of its own and arrives with whatever the other thumb does next.
        const auto leftDown = [&] {
            FakeInput::FingerDown(1, test.left);
            RunFrames();
            FakeInput::FingerMove(1, test.left + test.push);
        };
        if (!test.lookFirst) leftDown();
        FakeInput::FingerDown(2, look);
        RunFrames();
        if (test.lookFirst) leftDown();
        for (int step = 1; step <= 20; ++step) {
            FakeInput::FingerMove(2, look + Vec2(12.0f * step, 0));
            RunFrames();
        }
        player.Wait(0.5f);
        FakeInput::FingerUp(2, look + Vec2(240, 0));
        FakeInput::FingerUp(1, test.left + test.push);
        RunFrames(2);
        EXPECT_GT(DeltaAngle(heading, player.Gaze().x), 10);
        // The push tells the cases apart: with 60 up the player must walk and use nothing, with
        // none he must stay put and use once.
        const bool walks = test.push.y > 0;
        EXPECT_EQ(FlatDistance(player.Position(), place) > 0.3f, walks) << FlatDistance(player.Position(), place);
        EXPECT_EQ(uses, walks ? 0 : 1);
        // Back to the same place and heading, so that the walking of one case does not move the
        // start of the next.
        player.PlaceAt(place, heading);
        player.Wait(0.2f);
    }
}

class DesktopControls : public PlayTest {
protected:
    DesktopControls() : PlayTest(InputMode::KeyboardAndMouse) {}
};

TEST_F(DesktopControls, TheMouseTurnsAsFarAtAnyFrameRate) {
    for (const int rate : {30, 144}) {
        Time::SetTargetFrameRate(rate);
        const float heading = player.Gaze().x;
        FakeInput::Post(MouseMoveEvent{.delta = {250, 0}});
        RunFrames(3);
        // The 250 counts come in one event and must give 30 degrees, or 0.12 a count. A turn
        // scaled by the frame time would differ 4.8 times between the two rates.
        EXPECT_NEAR(DeltaAngle(heading, player.Gaze().x), 30, 0.01f) << rate;
    }
}

TEST_F(DesktopControls, EscapeFreesTheCursorAndAClickOnlyTakesItBack) {
    Get<IPlayerInputFacade>().UsePressed.Add([] { ADD_FAILURE() << "the click was used"; });
    Get<IPlayerInputFacade>().WorldTapped.Add([] { ADD_FAILURE() << "the click was a tap"; });
    EXPECT_TRUE(Input::IsCursorCaptured());
    player.PressKey(Key::Escape);
    EXPECT_FALSE(Input::IsCursorCaptured());

    // Moved while the cursor is free, the mouse must not tilt the view, which the last check of
    // the pitch confirms.
    player.Turn({0, 30});
    player.Tap(Vec2(640, 400));
    EXPECT_TRUE(Input::IsCursorCaptured());
    EXPECT_NEAR(player.Gaze().y, 0, 0.001f);
}

TEST_F(DesktopControls, AnEventCameraFreesTheCursorAndMutesMoveAndLook) {
    CameraService& cameras = Get<CameraService>();
    const Ref<VirtualCamera> view =
        Spawn(R"({"position": [0, 3, 0], "components": {"VirtualCamera": {"priority": 0}}})")
            .GetComponent<VirtualCamera>();
    // The name makes the panel's button reachable as "Game/Exit" below.
    EventModePanel& panel =
        *Spawn(R"({"name": "Game", "prefab": "prefabs/player/event_mode_panel"})").GetComponent<EventModePanel>();
    // The panel reports the click, and this handler is what turns it into leaving the event.
    panel.OnExitClicked.Add([&] { cameras.ExitEvent(view); });
    int exits = 0;
    cameras.EventExited.Add([&] { ++exits; });

    const Pose before = player.Body().WorldPose();
    cameras.EnterEvent(view);
    // Entering twice with the same view must count as once, since a single exit is expected to end
    // it.
    cameras.EnterEvent(view);
    panel.Show();
    // Held through the whole blend, so the muting has to last from the first frame of it until the
    // camera has arrived.
    player.Steer({0, 1});
    player.Turn({30, 0});
    EXPECT_TRUE(cameras.IsBlending());
    player.Wait(cameras.BlendDuration() + 0.1f);
    player.Steer({0, 0});
    EXPECT_TRUE(Near(player.EyePosition(), Vec3(0, 3, 0)));
    EXPECT_TRUE(Near(player.Position(), before.position));
    EXPECT_EQ(player.Body().Rotation(), before.rotation);

    player.Tap("Game/Exit");
    EXPECT_FALSE(Input::IsCursorCaptured());
    // With the direct call below, this makes three requests to leave, of which one may raise
    // EventExited. The cursor, still free after the first tap, is captured again by the end.
    player.Tap("Game/Exit");
    cameras.ExitEvent(view);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(Input::IsCursorCaptured());
}

TEST_F(DesktopControls, ARealFingerSwapsTheKeyCapsForTheJoystick) {
    EXPECT_TRUE(Player::Find("Buttons/Grab/Key").IsActive());
    EXPECT_FALSE(Player::Find("Controls/Joystick").IsActive());

    int taps = 0;
    Get<IPlayerInputFacade>().WorldTapped.Add([&] { ++taps; });
    // Posted as a finger, unlike player.Tap, which stands for a mouse click in this fixture. The
    // touch that swaps the controls must also count as a tap on the world.
    FakeInput::Tap({640, 400});
    RunFrames();
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(Player::Find("Buttons/Grab/Key").IsActive());
    EXPECT_TRUE(Player::Find("Controls/Joystick").IsActive());
    EXPECT_FALSE(Input::IsCursorCaptured());
}

}  // namespace
}  // namespace fernwick::test
