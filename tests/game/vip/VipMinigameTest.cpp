/*
 * Plays the VIP star game from session start to session end without a player, and checks the look
 * control and the score panel that go with it. The fixture loads a scene in its constructor; a
 * game test then calls Open first, because Aim and Run work on the game and the view it stores.
 * After that it begins a session, turns the view to a star, holds use and steps time by hand, so
 * that hits and power can be predicted to the tick. The tests of the look and the panel spawn
 * their own objects instead.
 */
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/vip/minigame/VipMinigameTarget.h"
#include "game/vip/minigame/VipTargetMinigame.h"
#include "game/vip/presentation/VipCameraRotator.h"
#include "game/vip/presentation/VipRoomCanvas.h"
#include "support/EngineTest.h"
#include "support/input/FakeInput.h"

namespace fernwick {
namespace {

/// Stars on the VIP game's own layer, a camera at the origin looking down +Z, and spawn points 5 m before it.
class VipMinigameTest : public engine::test::EngineTest {
protected:
    VipMinigameTest() {
        WriteContent("scenes/Test.json", R"({"children": {
            "Core": {"prefab": "scenes/main/core", "children": {"Records": null}}}})");
        Scenes::LoadNow("Test");
    }

    // The settings text is pasted in behind the last entry of the config, so it must start with a
    // comma or be empty. At least one spawn point is needed, because the list of points stands
    // before a comma in the children. Points lie 1.5 m apart: four of them are at x = 0, 1.5, 3
    // and 4.5.
    VipTargetMinigame& Open(int spawnPoints, std::string_view settings = "") {
        WriteContent("config/vip.json", fmt::format(R"({{"type": "VipMinigameConfig", "targetLayerMask": "Pickups",
            "respawnDelaySeconds": 0 {}}})",
                                                    settings));
        std::string points;
        for (int i = 0; i < spawnPoints; ++i)
            points += fmt::format(R"({}"P{}": {{"position": [{}, 0, 5]}})", i ? ", " : "", i, 1.5f * float(i));
        std::string names;
        for (int i = 0; i < spawnPoints; ++i) names += fmt::format(R"({}"P{}")", i ? ", " : "", i);
        SceneObject& game = Spawn(fmt::format(R"({{
            "components": {{"VipTargetMinigame": {{"config": "config/vip", "targets": ["T0", "T1", "T2"],
                "spawnPoints": [{}], "playerCamera": "Eyes:PlayerCamera"}}}},
            "children": {{{},
              "Eyes": {{"components": {{"Camera": {{}}, "CameraBrain": {{}}, "PlayerCamera": {{"brain": ".", "playerVcam": "../View"}}}}}},
              "View": {{"components": {{"VirtualCamera": {{}}}}}},
              "T0": {{"layer": "Pickups", "components": {{"SphereCollider": {{"radius": 0.2, "isTrigger": true}}, "VipMinigameTarget": {{}}}}}},
              "T1": {{"layer": "Pickups", "components": {{"SphereCollider": {{"radius": 0.2, "isTrigger": true}}, "VipMinigameTarget": {{}}}}}},
              "T2": {{"layer": "Pickups", "components": {{"SphereCollider": {{"radius": 0.2, "isTrigger": true}}, "VipMinigameTarget": {{}}}}}}}}}})",
                                              names, points));
        _game = game.GetComponent<VipTargetMinigame>();
        _view = game.Find("View");
        // The handlers count into the fixture, which GoogleTest makes anew for each test, so both
        // counters start at zero.
        _game->OnHit.Add([this] { ++hits; });
        _game->OnPowerDepleted.Add([this] { ++depleted; });
        return *_game;
    }

    /// Turns the camera to the star.
    void Aim(const VipMinigameTarget& target) {
        SceneObject& view = *_view;
        // The virtual camera is turned, not the camera itself; the frame after it lets the brain
        // carry the turn over.
        view.SetRotation(LookRotation(target.Owner().Position() - view.Position()));
        RunFrames();
    }
    void Run(float seconds) {
        // The small slack keeps rounding in the running sum from adding a step: 0.06 s gives steps
        // at 0, 0.02 and 0.04, three ticks and not four.
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) {
            _game->Tick(0.02f);
            RunFrames();
        }
    }

    int hits = 0;
    int depleted = 0;

private:
    Ref<VipTargetMinigame> _game;
    Ref<SceneObject> _view;
};

TEST_F(VipMinigameTest, UseHeldOnAStarFillsItInFourFifthsOfASecondScoresAndMovesItToTheFreePoint) {
    VipTargetMinigame& game = Open(4, R"(, "startPowerFill": 0.5)");
    game.BeginSession();
    ASSERT_EQ(std::ranges::count_if(game.Targets(), [](auto& t) { return t->IsActive(); }), 3);
    VipMinigameTarget& star = *game.Targets()[0];
    Aim(star);
    const int from = game.TargetSpawnIndex(0);
    Run(0.5f);
    EXPECT_EQ(star.Fill(), 0) << "not without use";
    game.SetUsing(true);
    // These 39 ticks stop one short of the 0.8 s a star needs, with the fill near 0.78 / 0.8 =
    // 0.975. The three ticks of the next Run cross the line.
    Run(0.78f);
    EXPECT_EQ(hits, 0);
    EXPECT_GT(star.Fill(), 0.9f);
    const float power = game.Power();
    Run(0.06f);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(game.Score(), 1);
    // The hit gives 0.15 back while three ticks drain 0.05 a second, so the power rises by 0.15 -
    // 0.003 = 0.147.
    EXPECT_NEAR(game.Power(), power + 0.15f - 0.06f * 0.05f, 0.01f) << "power given back";
    // Three different indices mean that no two stars share a point; with four points, the star
    // that was hit can only have gone to the one nobody held.
    std::set<int> taken{game.TargetSpawnIndex(0), game.TargetSpawnIndex(1), game.TargetSpawnIndex(2)};
    EXPECT_EQ(taken.size(), 3u);
    EXPECT_NE(game.TargetSpawnIndex(0), from) << "to the one free point";
    game.SetUsing(false);
    game.EndSession();
    EXPECT_TRUE(std::ranges::none_of(game.Targets(), [](auto& t) { return t->IsActive(); }));
}

TEST_F(VipMinigameTest, WithNoHitsThePowerIsGoneInAboutThirteenSecondsAndTheGameStopsOnce) {
    VipTargetMinigame& game = Open(3);
    game.BeginSession();
    float gone = 0;
    // The limit of 20 s ends the loop even if the game keeps running, so that the check below
    // fails instead of the test hanging.
    for (float t = 0; t < 20 && game.IsRunning(); t += 0.02f) {
        game.Tick(0.02f);
        gone = t + 0.02f;
    }
    EXPECT_NEAR(gone, 12.9f, 0.2f);
    EXPECT_EQ(depleted, 1);
    // A tick after the stop must not raise the event a second time.
    game.Tick(1);
    EXPECT_EQ(depleted, 1);
}

TEST_F(VipMinigameTest, OnlyAsManyStarsAsTheFewerOfStarsAndPointsAndOneWithNoOtherPointComesBackToItsOwn) {
    // Five stars are asked for, but there are three stars and two points, so two appear.
    VipTargetMinigame& game = Open(2, R"(, "concurrentTargetCount": 5)");
    game.BeginSession();
    EXPECT_EQ(std::ranges::count_if(game.Targets(), [](auto& t) { return t->IsActive(); }), 2);
    VipMinigameTarget& star = *game.Targets()[0];
    const int from = game.TargetSpawnIndex(0);
    Aim(star);
    game.SetUsing(true);
    // Long enough for one fill of 0.8 s and too short for a second, so exactly one hit is due.
    // Both points are taken by then, and the star can only return to its own.
    Run(0.9f);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(game.TargetSpawnIndex(0), from);
}

TEST_F(VipMinigameTest, TheLookTurnsWithTheFingerWithinItsLimitsAndGoesBackWhereItStarted) {
    // Angles above 180 have 360 taken off, as 190 becomes -170; an angle below -180 is not folded
    // back up.
    EXPECT_FLOAT_EQ(VipCameraRotator::NormalizeAngle(350), -10);
    EXPECT_FLOAT_EQ(VipCameraRotator::NormalizeAngle(190), -170);
    EXPECT_FLOAT_EQ(VipCameraRotator::NormalizeAngle(-190), -190) << "left as it is";
    // The seat starts at 30 degrees so that the limits show as measured from the start and not
    // from zero: the furthest turn sideways ends at 120.
    SceneObject& seat = Spawn(R"({"rotation": [0, 30, 0], "components": {"VipCameraRotator": {}}})");
    VipCameraRotator& look = *seat.GetComponent<VipCameraRotator>();
    const Quat start = seat.LocalRotation();
    look.SetActive(true);
    engine::test::FakeInput::FingerDown(0, {100, 100});
    for (int frame = 0; frame < 100; ++frame) {
        engine::test::FakeInput::FingerMove(0, {100 + 20.0f * float(frame + 1), 100 - 10.0f * float(frame + 1)});
        RunFrames();
    }
    const Vec3 turned = ToEuler(seat.LocalRotation());
    EXPECT_NEAR(VipCameraRotator::NormalizeAngle(turned.y) - 30, 90, 0.01f) << "never beyond 90 sideways";
    EXPECT_NEAR(VipCameraRotator::NormalizeAngle(turned.x), 60, 0.01f) << "a finger dragged down tilts the view down";
    // The finger is lifted exactly where the last move left it, 100 + 20 * 100 and 100 - 10 * 100,
    // so that lifting adds no turn of its own.
    engine::test::FakeInput::FingerUp(0, {2100, -900});
    RunFrames();
    look.SetActive(false);
    EXPECT_LT(Angle(seat.LocalRotation(), start), 1e-3f);
}

TEST_F(VipMinigameTest, ThePanelShowsScoreBestAndAPowerBarThatNeverOverfills) {
    SceneObject& panel = Spawn(R"({"prefab": "ui/screen", "components": {"CanvasGroup": {},
        "VipRoomCanvas": {"canvasGroup": ".", "powerBar": "Bar:Image", "scoreText": "Score:Text", "bestText": "Best:Text"}},
        "children": {"Bar": {"components": {"Image": {}}}, "Score": {"components": {"Text": {}}},
                     "Best": {"components": {"Text": {}}}}})");
    VipRoomCanvas& canvas = *panel.GetComponent<VipRoomCanvas>();
    const Image& bar = *panel.Find("Bar")->GetComponent<Image>();
    canvas.SetScore(7);
    canvas.SetBestScore(12);
    EXPECT_EQ(panel.Find("Score")->GetComponent<Text>()->GetText(), "Score: 7");
    EXPECT_EQ(panel.Find("Best")->GetComponent<Text>()->GetText(), "Best: 12");
    // One value above the range, one below and one inside it: the first two are clamped to 1 and
    // 0, the last passes unchanged.
    for (const auto& [power, shown] : {std::pair{1.3f, 1.0f}, {-0.2f, 0.0f}, {0.4f, 0.4f}}) {
        canvas.SetPower(power);
        EXPECT_FLOAT_EQ(bar.FillAmount(), shown) << power;
    }
}

}  // namespace
}  // namespace fernwick
