#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "Yardstick.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/core/Game.h"
#include "game/minigames/billiards/aim/BilliardAimController.h"
#include "game/minigames/billiards/game/BilliardEvent.h"
#include "game/minigames/bowling/BowlingAimArrow.h"
#include "game/minigames/bowling/BowlingEvent.h"
#include "game/minigames/bowling/ball/BowlingBall.h"
#include "play/support/FinishedTutorial.h"
#include "support/AllocationCounter.h"
#include "support/TemporaryFolder.h"
#include "support/input/FakeInput.h"

namespace fernwick {
namespace {

using namespace engine;

constexpr int ThrowFinger = 1;
constexpr int DragFinger = 2;

Vec2 MiddleOnScreen(const SceneObject& object) {
    return Canvas::LocalToScreen(object, RectTransform::RectOf(object).Center());
}

/// Plays the bowling game as a player would: the throw button held until the meter reads 0.8, which rolls in turbo
/// and blasts the rack, throw after throw.
struct Bowler {
    Bowler()
        : event(*Scenes::Find("Bowling/Event")->GetComponent<BowlingEvent>()),
          arrow(*Scenes::Find("Bowling/Event")->GetComponent<BowlingAimArrow>()) {}

    /// The arrow about to point straight down the lane, a frame ahead of it.
    bool DownTheLane() {
        const float now = arrow.Angle();
        const float lead = now + (now - lastAngle);
        lastAngle = now;
        return arrow.IsSweeping() && std::abs(lead) < 1.5f;
    }

    void Tick() {
        const SceneObject& button = *Scenes::Find("Bowling/Event/Panel/Throw");
        const bool straight = DownTheLane();
        if (!held && event.IsWaitingForThrow() && !event.IsCharging() && straight) {
            test::FakeInput::FingerDown(ThrowFinger, MiddleOnScreen(button));
            held = true;
        } else if (held && event.IsCharging() && event.Charge() >= 0.8f) {
            test::FakeInput::FingerUp(ThrowFinger, MiddleOnScreen(button));
            held = false;
            ++throws;
        }
    }

    BowlingEvent& event;
    BowlingAimArrow& arrow;
    float lastAngle = 0;
    bool held = false;
    int throws = 0;
};

/// Plays the pool table's game: a finger sweeps across the view the whole time, turning the aim whenever it may be
/// turned, and another holds the shoot button to full power and lets go, so that each shot is a break at full speed.
struct Shooter {
    Shooter()
        : event(*Scenes::Find("Billiards/Event")->GetComponent<BilliardEvent>()),
          aim(*Scenes::Find("Billiards/Event/Panel/Drag")->GetComponent<BilliardAimController>()) {}

    void Tick() {
        const Vec2 centre = MiddleOnScreen(*Scenes::Find("Billiards/Event/Panel/Drag"));
        if (!dragging) {
            test::FakeInput::FingerDown(DragFinger, centre);
            dragging = true;
            sweep = 0;
        } else {
            sweep += 1;
            const float offset = 120 * std::sin(sweep * 0.05f);
            test::FakeInput::FingerMove(DragFinger, centre + Vec2(offset, 0));
        }
        const SceneObject& button = *Scenes::Find("Billiards/Event/Panel/Shoot");
        if (!held && event.IsAiming()) {
            test::FakeInput::FingerDown(ThrowFinger, MiddleOnScreen(button));
            held = true;
            heldSince = Time::Now();
        } else if (held && Time::Now() - heldSince >= 1.3f) {
            test::FakeInput::FingerUp(ThrowFinger, MiddleOnScreen(button));
            held = false;
            ++shots;
        }
    }

    BilliardEvent& event;
    BilliardAimController& aim;
    bool dragging = false;
    bool held = false;
    float heldSince = 0;
    float sweep = 0;
    int shots = 0;
};

/// The club's frame, the hall's thirty guests about their evening, while the player plays a game in the games room:
/// `games:1` bowls turbo balls at the rack with a guest knocked down half way along the lane, `games:2` breaks at the
/// pool table at full speed while a finger drags the aim about. As the club frame, it is all of the frame but the main
/// camera's picture. `games:0` is the same frame with the player standing by the pool table, playing nothing.
void ClubFrameGamesRoom(benchmark::State& state) {
    const test::TemporaryFolder saves;
    test::SaveFinishedTutorial(saves.Path());
    Engine engine({.manualClock = true, .dataFolder = saves.Path()});
    Scenes::Start("MainScene");
    // A phone's touch screen, as the game's panels are played.
    Input::ForceTouchMode();
    const bool bowling = state.range(0) == 1;
    Scenes::Find("Player/Janitor")->SetPosition(bowling ? Vec3(-10.4f, 0, 14.4f) : Vec3(-2.4f, 0, 9.9f));
    while (Time::SinceSceneLoad() < 5) engine.Step();

    std::optional<Bowler> bowler;
    std::optional<Shooter> shooter;
    if (bowling) {
        bowler.emplace();
        bowler->event.Play();
    } else if (state.range(0) == 2) {
        shooter.emplace();
        shooter->event.Play();
    }
    const auto playing = [&] {
        return bowler ? bowler->event.IsPlaying() : shooter ? shooter->event.IsPlaying() : false;
    };
    const auto play = [&] {
        if (bowler) bowler->Tick();
        if (shooter) shooter->Tick();
    };
    // Into the game, the first throw or shot waiting.
    while (Time::SinceSceneLoad() < 8) engine.Step();
    if (bowling) {
        // The sailor, knocked down on the boards where the balls pass.
        Actor& sailor = *Scenes::Find("Actors/Sailor")->GetComponent<Actor>();
        sailor.MoveableTransform().SetPosition({-5, 0, 16.3f});
        for (int frame = 0; frame < 12; ++frame) engine.Step();
        sailor.GetModule<StateMachineModule>()->ChangeState(ActorStates::Knockout);
    }

    std::vector<double> seconds;
    seconds.reserve(static_cast<size_t>(state.max_iterations));
    size_t allocations = 0;
    constexpr int WarmUpFrames = 10;
    bench::MeasureInYardsticks(
        state,
        [&] {
            play();
            const test::AllocationCounter frameAllocations;
            const auto start = std::chrono::steady_clock::now();
            engine.Step();
            seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            allocations += frameAllocations.Count();
        },
        [&] {
            play();
            engine.Step();
        },
        WarmUpFrames);
    bench::ReportPercentile99(state, seconds);
    state.counters["allocationsPerFrame"] = static_cast<double>(allocations) / static_cast<double>(seconds.size());
    state.counters["stillPlaying"] = playing() ? 1 : 0;
    if (bowler) {
        state.counters["score"] = bowler->event.SessionScore();
        state.counters["throws"] = bowler->throws;
    }
    if (shooter) state.counters["shots"] = shooter->shots;
}
BENCHMARK(ClubFrameGamesRoom)
    ->ArgName("games")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1500);

}  // namespace
}  // namespace fernwick
