#include "soak/Bot.h"

#include "engine/navigation/Navigation.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scenes.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/player/movement/PlayerMovement.h"
#include "game/player/world/WorldButton.h"
#include "game/progress/income/IncomeLogic.h"
#include "game/publisher/Orsway.h"

namespace fernwick::soak {
namespace {

using test::Verb;

constexpr std::array Verbs{Verb::Use, Verb::Grab, Verb::Hit, Verb::Throw, Verb::Jump};
/// Metres from a thing at which the bot stops.
constexpr float Reach = 1.1f;

bool IsHolding() { return FindComponent<HandsGrabber>()->IsGrabbed(); }

}  // namespace

Bot::Bot(InputMode mode, RandomGenerator& random, Tally& tally) : _player(mode), _random(random), _tally(tally) {
    if (!_player.WaitUntil(Navigation::GetMesh)) throw std::runtime_error("The club has no navigation mesh");
    Scenes::Services().Resolve<IncomeLogic>()->OnCashedOut.Add(this, &Bot::OnCashedOut);
}

void Bot::DoSomething() {
    const float draw = _random.Value();
    if (draw < 0.65f) return Visit<Pickup>();
    if (draw < 0.72f) return Visit<WorldButton>();
    if (draw < 0.79f) return Visit<SocketBase>();
    if (draw < 0.95f) return Fidget();
    Pause();
}

bool Bot::PlayUntil(double evening) {
    return UnlessKnockedOut([&] {
        while (Time::Real() < evening && !_cashedOut) DoSomething();
    });
}

bool Bot::EndDay(double end) {
    return UnlessKnockedOut([&] {
        // With no way to the board, the evening goes on for a while before the next try, as it would for a player.
        constexpr double PlayOnSeconds = 60;
        while (!CashOut() && Time::Real() < end) {
            for (const double until = Min(end, Time::Real() + PlayOnSeconds); Time::Real() < until && !_cashedOut;)
                DoSomething();
        }
    });
}

template <class Play>
bool Bot::UnlessKnockedOut(Play&& play) {
    try {
        play();
        return true;
    } catch (const MissingReference&) {
        // A fault of its own, unless the player's body went with the club that the knockout unloaded.
        if (_player.HasBody()) throw;
    }
    ++_tally.knockouts;
    if (!_player.WaitUntil([] { return Scenes::ActiveName() == "MainScene" && FindComponent<PlayerMovement>(); }, 20)) {
        throw std::runtime_error("The club did not open again after the player was knocked out");
    }
    return false;
}

bool Bot::CashOut() {
    constexpr Vec3 BeforeTheBoard{5.6f, 0, -9.5f};
    // Booked by hand, since the bot cleans nothing and an empty board cannot be cashed out.
    Scenes::Services().Resolve<IncomeLogic>()->RegisterIncome(IncomeType::DirtCleanLower);
    bool pressed = _cashedOut;
    for (int attempt = 0; attempt < 8 && !_cashedOut; ++attempt) {
        if (IsHolding()) _player.Press(Verb::Throw);
        if (_player.WalkNear(BeforeTheBoard, Reach) && _player.WalkTo(BeforeTheBoard)) {
            _player.LookAt("Switch/CashOut");
            _player.Press(Verb::Grab);
            pressed = true;
        } else {
            CheckCanMove();
        }
    }
    if (!pressed) {
        ++_tally.stuck;
        Log::Warning("The player found no way to the board from {:.2f}", _player.Position());
        return false;
    }
    const Ref<SceneObject> body = _player.Body();
    if (!_player.WaitUntil([&] { return !body && Scenes::ActiveName() == "MainScene"; }, 20)) {
        throw std::runtime_error("The next day did not come");
    }
    return true;
}

template <class T>
void Bot::Visit() {
    const auto things = FindComponents<T>();
    if (things.empty()) return;

    // The nearest of a few, or the day would go on walking.
    Ref<SceneObject> thing = _random.Pick(things)->Owner();
    const auto distanceTo = [this](const SceneObject& object) {
        return Distance(object.Position(), _player.Position());
    };
    for (int draws = _random.Range(0, 12); draws > 0; --draws) {
        SceneObject& other = _random.Pick(things)->Owner();
        if (distanceTo(other) < distanceTo(*thing)) thing = other;
    }

    ++_tally.walks;
    if (_player.WalkNear(thing->Position(), Reach)) {
        ++_tally.arrivals;
    } else {
        CheckCanMove();
    }
    Handle(thing);
}

// A chair in the way is no fault; having no way out is. Every way round is tried, from a side drawn at random, so that
// a narrow gap is found: three guests standing at the bar can leave a player one way out as wide as a sixth of a turn.
void Bot::CheckCanMove() {
    const Vec3 start = _player.Position();
    const Vec2 first = _random.OnUnitCircle();
    for (int attempt = 0; attempt < 16; ++attempt) {
        // Eight sides walking, then the eight between them jumping.
        _player.Steer(Rotated(first, float(attempt % 8) * 45.0f + float(attempt / 8) * 22.5f));
        if (attempt >= 8) _player.Press(Verb::Jump);
        _player.Wait(0.5f);
        _player.Steer({0, 0});
        if (FlatDistance(start, _player.Position()) > 0.5f) return;
    }
    ++_tally.stuck;
    Log::Warning("The player is stuck at {:.2f}", start);
}

void Bot::Handle(const Ref<SceneObject>& thing) {
    if (!thing) return;
    _player.LookAt(*thing);
    if (!IsHolding() && _random.Chance(0.75f)) {
        _player.Press(Verb::Grab);
        _tally.grabs += IsHolding();
        _player.Wait(_random.Range(0.0f, 0.6f));
    }
    for (int presses = _random.Range(1, 4); presses > 0 && !_cashedOut; --presses) {
        if (_random.Chance(0.4f)) {
            _player.LookAt(_player.EyePosition() + _random.InsideCone(_player.Body().Forward(), 70));
        }
        const Verb verb = _random.Pick(Verbs);
        _player.Hold(verb);
        if (_random.Chance(0.3f)) _player.Wait(_random.Range(0.0f, 1.0f));
        _player.Release(verb);
        _player.Wait(_random.Range(0.0f, 0.6f));
    }
}

// Runs blindly into whatever is there, with two buttons down at once.
void Bot::Fidget() {
    _player.Turn({_random.Range(-170.0f, 170.0f), 0});
    _player.Steer(_random.OnUnitCircle());
    for (int rounds = _random.Range(2, 8); rounds > 0 && !_cashedOut; --rounds) {
        std::array verbs = Verbs;
        _random.Shuffle(verbs);
        _player.Hold(verbs[0]);
        _player.Press(verbs[1]);
        _player.Wait(_random.Range(0.0f, 0.4f));
        _player.Release(verbs[0]);
    }
    _player.Steer({0, 0});
}

void Bot::Pause() {
    _player.Press(_random.Pick(Verbs));
    // An advertisement that the bot started at the stand covers the settings button until it ends, as for a player.
    if (!_player.WaitUntil([] { return !Orsway::IsRewardedShowing() && !Orsway::IsInterstitialShowing(); }, 60)) {
        return Log::Error("An advertisement did not end");
    }
    if (_player.Mode() == InputMode::KeyboardAndMouse) _player.PressKey(Key::Escape);
    _player.Tap("Settings/Open");
    _player.Wait(_random.Range(0.4f, 1.5f));
    if (Time::Scale() != 0) return Log::Error("The settings did not pause the game");

    ++_tally.pauses;
    _player.Tap("Card/Back");
    _player.Wait(0.4f);
    if (Time::Scale() == 0) throw std::runtime_error("The game did not resume");
    if (_player.Mode() == InputMode::KeyboardAndMouse && !Input::IsCursorCaptured()) {
        _player.Tap(Vec2(Engine::Current().ScreenSize()) / 2.0f);
    }
}

}  // namespace fernwick::soak
