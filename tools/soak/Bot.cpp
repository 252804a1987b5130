#include "soak/Bot.h"

#include "engine/navigation/Navigation.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/render/pipeline/Rendering.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scenes.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/player/movement/PlayerMovement.h"
#include "game/progress/income/IncomeLogic.h"
#include "soak/Dialogs.h"
#include "soak/Walking.h"
#include "soak/Wandering.h"

namespace fernwick::soak {
namespace {

using test::Verb;

/// Something in the hand, or a knocked-out guest carried by a limb. Asked while a knockout has unloaded the club, it
/// throws the `MissingReference` by which the bot knows that the club has gone.
bool IsHolding() { return OfTheClub<IHeldItemProvider>().IsHoldingAnything(); }

int Count(const std::map<std::string, int>& counts, const std::string& name) {
    const auto found = counts.find(name);
    return found == counts.end() ? 0 : found->second;
}

}  // namespace

Bot::Bot(InputMode mode, RandomGenerator& random, Tally& tally) : _player(mode), _random(random), _tally(tally) {
    if (!_player.WaitUntil(Navigation::GetMesh)) throw std::runtime_error("The club has no navigation mesh");
    OfTheClub<IncomeLogic>().OnCashedOut.Add(this, &Bot::OnCashedOut);
    FrameLoop::Insert(Phase::EndRender, "Soak.Look", this, &Bot::Look);
}

// The club is played without a window, but a player sees it as he goes, and the graphics driver builds what each thing
// is drawn with, and keeps it, the first time that it is drawn: a small picture of the view now and then has it do so
// here when it would in the game, and not all at once when something first takes a picture, as the instant camera does.
void Bot::Look() {
    constexpr double Seconds = 5;
    if (Time::Real() < _nextLook) return;
    _nextLook = Time::Real() + Seconds;
    if (const Ref<Camera> camera = Camera::Main()) static_cast<void>(Rendering::Picture(*camera, {160, 90}));
}

void Bot::DoSomething() {
    TakeShownPay(_player, _random);
    const std::span<const PurposeKind> kinds = PurposeKinds();
    // While some purpose has never been done, most of the time goes to purposes, so that a short run reaches them all.
    const bool undone =
        std::ranges::any_of(kinds, [&](const PurposeKind& kind) { return !_tally.done.contains(kind.name); });
    if (!kinds.empty() && _random.Chance(undone ? 0.9f : 0.5f)) return PursueSomething(kinds);
    Wander(*this);
}

void Bot::PursueSomething(std::span<const PurposeKind> kinds) {
    if (PursueNearestUndone(kinds)) return;
    // One that has nothing to do it with now gives way to another.
    PurposeDraw draw(kinds, _tally.done, _tally.givenUp);
    while (const PurposeKind* kind = draw.Next(_random)) {
        if (!IsRestingAfterGivingUp(*kind) && Pursue(*kind)) return;
    }
}

// A player who has just given something up tries something else before he goes back to it, even where it lies at his
// feet and every other thing lies across the club.
bool Bot::IsRestingAfterGivingUp(const PurposeKind& kind) const {
    constexpr double RestSeconds = 60;
    const auto at = _givenUpAt.find(kind.name);
    return at != _givenUpAt.end() && Time::Real() - at->second < RestSeconds;
}

float Bot::WayTo(std::optional<Vec3> place) const {
    // One that needs no walk, as the settings, would otherwise always come first, and leaving for the title screen
    // would end the first minute of every run: it waits its turn as if it lay across a room.
    constexpr float AcrossARoom = 12;
    if (!place) return AcrossARoom;
    const Vec3 feet = _player.Position();
    const NavPath way = Navigation::FindPath(feet, *place);
    // A gadget on a shelf lies off the ground, a step or so from where the way ends.
    if (way.Failed()) return 2 * Distance(feet, *place);
    return way.Length() + Distance(way.points.back(), *place);
}

// A player with a list of things to try goes to the nearest first, not to one at the far end of the club and back.
// One given up waits a minute while others are tried, and is then put off as if it lay twice as far for each time.
bool Bot::PursueNearestUndone(std::span<const PurposeKind> kinds) {
    // Added to every walk, so that one given up that lies where the player stands is still put off behind another a
    // few steps away.
    constexpr float Start = 3;
    constexpr int MostPuttingsOff = 10;
    const PurposeKind* nearestKind = nullptr;
    std::unique_ptr<Purpose> nearest;
    float nearestWay = 0;
    for (const PurposeKind& kind : kinds) {
        if (Count(_tally.done, kind.name) > 0 || IsRestingAfterGivingUp(kind)) continue;
        std::unique_ptr<Purpose> purpose = kind.make();
        if (!purpose->Choose(*this)) continue;
        const float way = (Start + WayTo(purpose->Where())) *
                          std::ldexp(1.0f, Min(Count(_tally.givenUp, kind.name), MostPuttingsOff));
        if (nearest && way >= nearestWay) continue;
        nearestKind = &kind;
        nearest = std::move(purpose);
        nearestWay = way;
    }
    if (!nearest) return false;
    Carry(*nearestKind, *nearest);
    return true;
}

bool Bot::Pursue(const PurposeKind& kind) {
    const std::unique_ptr<Purpose> purpose = kind.make();
    if (!purpose->Choose(*this)) return false;
    Carry(kind, *purpose);
    return true;
}

void Bot::Carry(const PurposeKind& kind, Purpose& purpose) {
    // A second walk that found no way there, each after several tries round whoever stood in it: the way is shut for
    // now, and another purpose is better than a third.
    constexpr int MostFailedWalks = 2;
    // Steps that found nothing to do, not even to walk or wait, such as taking a bottle when none lies within reach:
    // the game's time stands still meanwhile, and the purpose's patience would never run out.
    constexpr int MostIdleSteps = 3;
    _failedWalks = 0;
    int idleSteps = 0;
    const double patience = Time::Real() + purpose.Patience();
    while (!IsCutShort()) {
        TakeShownPay(_player, _random);
        const double start = Time::Real();
        const Progress progress = purpose.Step(*this);
        if (Time::Real() - start > _tally.longestStep) {
            _tally.longestStep = Time::Real() - start;
            _tally.longestStepOf = kind.name;
        }
        idleSteps = Time::Real() == start ? idleSteps + 1 : 0;
        // One that quits is counted once the game has started again with what it saw.
        if (_quitting) return;
        if (progress == Progress::Done) {
            ++_tally.done[kind.name];
            return;
        }
        if (progress == Progress::GivenUp || Time::Real() >= patience || _failedWalks >= MostFailedWalks ||
            idleSteps >= MostIdleSteps) {
            ++_tally.givenUp[kind.name];
            _givenUpAt[kind.name] = Time::Real();
            static_cast<void>(LeaveSetPiece(_player));
            return;
        }
    }
    // Cut short by the end of the run: a game that it was playing lets the player go first.
    static_cast<void>(LeaveSetPiece(_player));
}

Ending Bot::PlayUntil(double evening, double end) {
    return UnlessKnockedOut([&] {
        _until = evening;
        _end = Max(evening, end);
        while (!IsOver()) DoSomething();
    });
}

Ending Bot::EndDay(double end) {
    return UnlessKnockedOut([&] {
        // With no way to the board, the evening goes on for a while before the next try, as it would for a player.
        constexpr double PlayOnSeconds = 60;
        // A purpose played on meanwhile may have left for the title screen, where there is no board to walk to.
        _end = end;
        while (!_quitting && !CashOut() && Time::Real() < end) {
            _until = Min(end, Time::Real() + PlayOnSeconds);
            while (!IsOver()) DoSomething();
        }
    });
}

template <class Play>
Ending Bot::UnlessKnockedOut(Play&& play) {
    try {
        play();
        return _quitting ? Ending::Quit : Ending::Evening;
    } catch (const MissingReference&) {
        // A fault of its own, unless the player's body went with the club that the knockout unloaded.
        if (_player.HasBody() || _quitting) throw;
    }
    ++_tally.knockouts;
    if (!_player.WaitUntil([] { return Scenes::ActiveName() == "MainScene" && FindComponent<PlayerMovement>(); }, 20)) {
        throw std::runtime_error("The club did not open again after the player was knocked out");
    }
    return Ending::KnockedOut;
}

// Thrown rather than let go with a grab, which presses whatever button is under the crosshair instead, and would leave
// a carried body in the hand, hanging through the walls, for whatever the bot does next. A throw takes a moment to
// leave the hand, and what is pressed meanwhile goes to what is still in it, as the mop takes the use meant for a
// basin's tap: a player sees the hand empty before he goes on.
void Bot::EmptyHand() {
    if (!IsHolding()) return;
    _player.Press(Verb::Throw);
    static_cast<void>(_player.WaitUntil([] { return !IsHolding(); }, 1));
}

void Bot::Quit(Kept kept) {
    _kept = kept;
    _quitting = true;
}

void Bot::FinishFirstNight() {
    for (const PurposeKind& kind : PurposeKinds()) {
        if (!kind.firstNightOnly || _cashedOut || _quitting) continue;
        _until = Time::Real() + 600;
        Pursue(kind);
    }
}

bool Bot::EarnSomething() {
    const PurposeKind* clean = nullptr;
    for (const PurposeKind& kind : PurposeKinds()) {
        if (kind.name == "clean") clean = &kind;
    }
    const Ref<IncomeLogic> income = Scenes::Services().TryResolve<IncomeLogic>();
    for (int tries = 0; clean && tries < 3 && income->TotalPendingIncome() == 0 && !_quitting; ++tries) {
        _until = Time::Real() + 180;
        Pursue(*clean);
    }
    return income->TotalPendingIncome() > 0;
}

bool Bot::CashOut() {
    constexpr Vec3 BeforeTheBoard{5.6f, 0, -9.5f};
    constexpr float Reach = 1.1f;
    // On the first night CASH OUT waits for the boss's last quest, which may itself be the cash-out.
    FinishFirstNight();
    // An empty board cannot be cashed out: the night's pay is earned first.
    if (!_cashedOut && !EarnSomething()) {
        Log::Warning("Nothing to cash out: no mess that the player could clean paid");
        return false;
    }
    bool pressed = _cashedOut;
    for (int attempt = 0; attempt < 8 && !_cashedOut; ++attempt) {
        EmptyHand();
        if (_player.WalkNear(BeforeTheBoard, Reach) && _player.WalkTo(BeforeTheBoard)) {
            _player.LookAt("Switch/CashOut");
            _player.Press(Verb::Grab);
            pressed = true;
        } else {
            CheckCanMove(*this);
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

}  // namespace fernwick::soak
